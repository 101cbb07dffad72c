#pragma once

#include "appstate.h"
#include "servicesfixture.h"
#include "thememanager.h"

// The services of the task views beside the store's: navigation state and the theme.
class TaskViewsFixture : public ServicesFixture {
protected:
    ThemeManager m_theme { m_defaults };
    AppState m_appState { m_settings };
};
