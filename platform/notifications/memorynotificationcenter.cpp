/*
 * Sorts requests into two lists: those with a fire date or a repeating time wait, the rest count
 * as delivered at once.
 */
#include "platform/notifications/memorynotificationcenter.h"

#include <QTimer>

void MemoryNotificationCenter::add(const NotificationRequest &request)
{
    if (!request.fireDate && !request.repeats) {
        m_delivered.append(request);
        return;
    }
    // A replaced request loses its place and moves to the end.
    m_pending.removeIf([&request](const NotificationRequest &r) { return r.identifier == request.identifier; });
    m_pending.append(request);
}

// The list is read when the timer fires, so changes made in between show.
void MemoryNotificationCenter::pendingRequests(PendingCompletion completion)
{
    // Answered on a later turn of the event loop, like a daemon's reply.
    QTimer::singleShot(0, this, [this, completion = std::move(completion)] { completion(m_pending); });
}

void MemoryNotificationCenter::removePendingRequests(const QStringList &identifiers)
{
    m_pending.removeIf([&identifiers](const NotificationRequest &r) { return identifiers.contains(r.identifier); });
}
