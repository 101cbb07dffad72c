/*
 * Lists the identifiers in the order shown, with repeats, since the last clear().
 */
#include "tests/support/fakenotificationpresenter.h"

QStringList FakeNotificationPresenter::shownIdentifiers() const
{
    QStringList identifiers;
    for (const Shown &shown : m_shown)
        identifiers.append(shown.request.identifier);
    return identifiers;
}
