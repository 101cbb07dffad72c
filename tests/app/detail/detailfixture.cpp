/*
 * Makes accounts for the detail panel's tests and reads back what an edit left in the activity
 * log, the pending notifications and the outbox. The readers of notifications and outbox run
 * queued work first, so a test can call them straight after an edit.
 */
#include "tests/app/detail/detailfixture.h"

#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "core/services/tasks/notificationservice.h"

using namespace Qt::StringLiterals;

// The address is the name in lower case, so accounts with distinct names get distinct addresses
// unless the names differ only in case.
UserAccount *DetailFixture::account(const QString &name, bool isMe)
{
    const QString email = name.toLower() + u"@example.com"_s;
    return context().insert(new UserAccount(email, name, u"E03131"_s, isMe));
}

QStringList DetailFixture::activities() const
{
    FetchDescriptor<ActivityEvent> oldestFirst;
    oldestFirst.sortBy = { SortDescriptor<ActivityEvent>::by(&ActivityEvent::createdAt) };
    QStringList lines;
    // A fetch that fails reads as an empty log.
    for (const ActivityEvent *event : context().fetch(oldestFirst).valueOr({}))
        lines.append(event->action() + u": "_s + event->detail());
    return lines;
}

void DetailFixture::scheduleReminders(const TaskItem *task)
{
    NotificationService::reschedule(*task);
}

QStringList DetailFixture::pendingReminders() const
{
    settle();
    QStringList identifiers;
    for (const NotificationRequest &request : m_notifications.pending())
        identifiers.append(request.identifier);
    return identifiers;
}

QList<SyncChangeRecorder::Change> DetailFixture::settledOutbox() const
{
    // Queued work may still change records, so it runs before publishing; the second settle runs
    // what publishing queued in turn.
    settle();
    context().publishChanges();
    settle();
    return outbox();
}
