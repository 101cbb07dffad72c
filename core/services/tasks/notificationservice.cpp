/*
 * Turns a task's reminder offsets into notification requests and swaps them for the ones pending.
 * momentsOf keeps the offsets whose moment still lies ahead, requestFor writes the text for each,
 * and replaceReminders does the removing and adding in one callback. Cancelling is the same swap
 * with nothing to add. Identifiers begin with the task's UUID text, which is how requests from
 * earlier calls are found again.
 */
#include "core/services/tasks/notificationservice.h"

#include "core/models/taskitem.h"
#include "core/support/datehelpers.h"
#include "core/support/graphemes.h"
#include "platform/clock.h"
#include "platform/notifications/notificationcenter.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr qsizetype bodyLength = 120;
// Far beyond any calendar, and well inside what milliseconds in 64 bits can hold.
constexpr double maxOffsetSeconds = 1e12;

QString bodyOf(const TaskItem &task, double offset)
{
    if (!task.notes().isEmpty())
        return Graphemes::leading(task.notes(), bodyLength);
    // A positive offset fires ahead of the due date, so the body can say when the task is due. The
    // task must have a due date here, which momentsOf ensures for the moments it returns.
    if (offset > 0)
        return QCoreApplication::translate("NotificationService", "Due %1")
            .arg(DateHelpers::taskDueLabel(*task.dueDate(), task.hasDueTime()));
    return {};
}

// The reminders the task should have now; offsets that can't name a request are left out.
QList<NotificationService::ReminderMoment> momentsOf(const TaskItem &task)
{
    if (task.reminderOffsets().isEmpty() || !task.dueDate() || task.isCompleted() || task.isInTrash())
        return {};
    const QString prefix = UuidText::format(task.id()) + u'-';
    QList<NotificationService::ReminderMoment> moments;
    for (double offset : task.reminderOffsets()) {
        // NaN and infinity have no integer value, and the bound keeps offset * 1000 within 1e15,
        // so the rounding below can't overflow.
        if (!std::isfinite(offset) || std::abs(offset) > maxOffsetSeconds)
            continue;
        // The offset is subtracted: 900 fires 15 minutes before the due date and -900 fires 15
        // minutes after it.
        const QDateTime fireDate = task.dueDate()->addMSecs(-qint64(std::llround(offset * 1000)));
        if (fireDate <= Clock::now())
            continue;
        // The name drops the fraction while the date keeps it: 90.7 gives a name ending in "-90"
        // that fires 90.7 seconds ahead.
        moments.append({ prefix + QString::number(qint64(std::trunc(offset))), fireDate, offset });
    }
    return moments;
}

QList<NotificationRequest> remindersOf(const TaskItem &task)
{
    QList<NotificationRequest> requests;
    for (const NotificationService::ReminderMoment &moment : momentsOf(task))
        requests.append(NotificationService::requestFor(task, moment));
    return requests;
}

// Removes the task's pending requests, then adds the new ones, so the removal never takes away
// a request this call adds (identifiers repeat from one call to the next).
void replaceReminders(const QUuid &taskID, const QList<NotificationRequest> &requests)
{
    NotificationCenter &center = NotificationCenter::current();
    const QString prefix = UuidText::format(taskID);
    // The callback can run after this function has returned, so it holds its own copies of the
    // prefix and the requests and no reference to the task.
    center.pendingRequests([&center, prefix, requests](const QList<NotificationRequest> &pending) {
        QStringList stale;
        for (const NotificationRequest &request : pending) {
            if (request.identifier.startsWith(prefix))
                stale.append(request.identifier);
        }
        if (!stale.isEmpty())
            center.removePendingRequests(stale);
        for (const NotificationRequest &request : requests)
            center.add(request);
    });
}
} // namespace

void NotificationService::reschedule(const TaskItem &task)
{
    // The requests are built here, before the swap is asked for, so they reflect the task as it is
    // at this call; call it after the task's fields are set.
    replaceReminders(task.id(), remindersOf(task));
}

void NotificationService::cancelReminders(const TaskItem &task)
{
    replaceReminders(task.id(), {});
}

QList<NotificationRequest> NotificationService::requestsFor(const TaskItem &task)
{
    return remindersOf(task);
}

QList<NotificationService::ReminderMoment> NotificationService::momentsFor(const TaskItem &task)
{
    return momentsOf(task);
}

NotificationRequest NotificationService::requestFor(const TaskItem &task, const ReminderMoment &moment)
{
    const QString title =
        task.title().isEmpty() ? QCoreApplication::translate("NotificationService", "Task reminder") : task.title();
    return { moment.identifier, title, bodyOf(task, moment.offset), true, moment.fireDate };
}
