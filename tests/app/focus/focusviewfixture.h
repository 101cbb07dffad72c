#pragma once

#include "core/services/focus/focusengine.h"
#include "core/services/focus/groverewarder.h"
#include "core/support/theme/thememanager.h"
#include "tests/support/servicesfixture.h"

// The focus timer's services for its controllers: the engine and the reward step on the
// services' store, and a theme.
class FocusViewFixture : public ServicesFixture {
protected:
    FocusViewFixture();

    // Moves the clock on and gives the engine the tick that would follow.
    void runFor(int seconds);

    ThemeManager m_theme { m_defaults };
    FocusEngine m_focus { m_settings, m_timers };
    GroveRewarder m_rewarder { m_focus, m_settings, m_timers };
};
