#pragma once

#include "app/tray/traypanelcontroller.h"
#include "core/services/focus/focusengine.h"
#include "tests/app/tasks/taskviewsfixture.h"

// The tray panel's controllers over the services of the task views, open, with a main window
// that only counts how often it was brought forward.
class TrayFixture : public TaskViewsFixture {
protected:
    TrayFixture() { m_panel.setActive(true); }

    FocusEngine m_focusEngine { m_settings, m_timers };
    int m_windowsBroughtForward = 0;
    TrayPanelController m_panel { { context(), m_appState, m_settings, m_theme, m_defaults, m_focusEngine, m_taskIndex,
                                    m_timers },
                                  [this] { ++m_windowsBroughtForward; } };
};
