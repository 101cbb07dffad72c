/*
 * Builds the engine under test on the fixture's settings, timers and store, and moves the clock by
 * hand so that tests decide when time passes.
 */
#include "tests/core/services/focus/focusenginefixture.h"

FocusEngineFixture::FocusEngineFixture()
{
    relaunch();
}

void FocusEngineFixture::relaunch()
{
    // The new engine is built before the old one is destroyed. Sounds already recorded stay in
    // m_sounds.
    m_focus = std::make_unique<FocusEngine>(m_settings, m_focusTimers);
    m_focus->setContainer(&m_store.container());
    m_focus->setSoundPlayer([this](Mode ended) { m_sounds.append(ended); });
}

void FocusEngineFixture::runFor(double seconds)
{
    m_clock.set(m_clock.now().addMSecs(qint64(seconds * 1000)));
    (void)m_focus->tick();
}

QList<FocusSession *> FocusEngineFixture::sessions() const
{
    return context().fetch<FocusSession>().valueOr({});
}
