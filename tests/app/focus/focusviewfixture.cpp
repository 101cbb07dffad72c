/*
 * Connects the focus engine to the store and steps it by hand.
 */
#include "tests/app/focus/focusviewfixture.h"

FocusViewFixture::FocusViewFixture()
{
    m_focus.setContainer(&m_store.container());
}

void FocusViewFixture::runFor(int seconds)
{
    m_clock.advance(seconds);
    (void)m_focus.tick();
}
