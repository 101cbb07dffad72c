#pragma once

#include "core/models/focussession.h"
#include "core/services/focus/focusengine.h"
#include "tests/support/manualtimers.h"
#include "tests/support/servicesfixture.h"

#include <memory>

// An engine on the services' store and clock and on timers of its own, with its sounds recorded.
class FocusEngineFixture : public ServicesFixture {
protected:
    using Mode = FocusEngine::Mode;
    using Phase = FocusEngine::Phase;

    FocusEngineFixture();

    [[nodiscard]] FocusEngine &focus() const { return *m_focus; }
    // Replaces the engine with a new one, as a relaunch makes it, on the same defaults and store.
    void relaunch();
    // Moves the clock on and gives the engine the tick that would follow.
    void runFor(double seconds);
    // The stored sessions, in the order they were stored.
    [[nodiscard]] QList<FocusSession *> sessions() const;

    QList<Mode> m_sounds;
    // The engine's tick.
    ManualTimers m_focusTimers;

private:
    std::unique_ptr<FocusEngine> m_focus;
};
