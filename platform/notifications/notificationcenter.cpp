/*
 * Holds the installed centre in one slot for the process and implements bulk adding and the
 * category lookup on top of the single add() and the registered categories.
 */
#include "platform/notifications/notificationcenter.h"

#include "platform/serviceslot.h"

namespace {
constinit ServiceSlot<NotificationCenter> installedCenter("NotificationCenter::current");
} // namespace

NotificationCenter &NotificationCenter::current()
{
    return installedCenter.get();
}

NotificationCenter *NotificationCenter::setCurrent(NotificationCenter *center)
{
    return installedCenter.install(center);
}

void NotificationCenter::add(const QList<NotificationRequest> &requests)
{
    for (const NotificationRequest &request : requests)
        add(request);
}

QList<NotificationAction> NotificationCenter::actionsOf(const QString &categoryIdentifier) const
{
    // The first category with the identifier wins; an empty identifier matches none, even a
    // category whose own is empty.
    for (const NotificationCategory &category : m_categories) {
        if (!categoryIdentifier.isEmpty() && category.identifier == categoryIdentifier)
            return category.actions;
    }
    return {};
}
