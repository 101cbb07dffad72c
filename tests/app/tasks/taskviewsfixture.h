#pragma once

#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskindex.h"
#include "core/support/theme/thememanager.h"
#include "tests/support/servicesfixture.h"

// The services of the task views beside the store's: navigation state, the theme and the index
// the edit paths read.
class TaskViewsFixture : public ServicesFixture {
protected:
    ThemeManager m_theme { m_defaults };
    AppState m_appState { m_settings };
    TaskIndex m_taskIndex { context() };
};
