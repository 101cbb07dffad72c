/*
 * Drives a review of tasks that are overdue or due today: candidates picks them, choices builds
 * the menu for one task, and decide carries out the chosen entry and returns a short confirmation.
 * Moving, handing over and dropping go through TaskActions, while shortening edits, saves and logs
 * the task here. The menu labels and the moves take their target days from the same helpers, so
 * they agree as long as the date doesn't change between them.
 */
#include "core/services/tasks/recoveryreview.h"

#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/tasks/dayload.h"
#include "core/services/tasks/taskactions.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
QDate today()
{
    return Calendar::current().dateOf(Clock::now());
}

int shortened(int minutes)
{
    // Rounds down, so 45 becomes 22. The menu label and the edit both use this, which keeps the
    // number offered and the number set the same.
    return minutes / 2;
}

QString shorten(TaskItem &task, int from, ModelContext &context)
{
    const int minutes = shortened(from);
    task.setDurationMinutes(minutes);
    task.setModifiedAt(Clock::now());
    // A failed save goes to the log and does not stop the activity entry or the returned text.
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcStore, "saving a shortened task failed: %s", qUtf8Printable(saved.error()));
    ActivityLogger::logTask(task, ActivityLogger::Action::edited, u"duration \u2192 %1 min"_s.arg(minutes), context);
    return QCoreApplication::translate("RecoveryReview", "Now %1 min").arg(minutes);
}
} // namespace

QList<TaskItem *> RecoveryReview::candidates(const QList<TaskItem *> &allTasks)
{
    const Calendar calendar = Calendar::current();
    // An exclusive bound at the start of tomorrow takes in whatever is overdue and whatever is due
    // today, even at an hour still to come.
    const QDateTime tomorrow = calendar.startOfDay(today().addDays(1));
    QList<TaskItem *> kept;
    for (TaskItem *task : allTasks) {
        const auto due = task->dueDate();
        if (due && !task->isCompleted() && !task->isInTrash() && !task->parentTask() && *due < tomorrow)
            kept.append(task);
    }
    // Each kept task passed the due date check above, so the comparison may dereference it. Tasks
    // due at the same moment stay in the order of allTasks.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const TaskItem *a, const TaskItem *b) { return *a->dueDate() < *b->dueDate(); });
    return kept;
}

QDate RecoveryReview::nextWeekday(int weekday)
{
    const QDate start = today();
    // Counting from 1 leaves today out: asked for Saturday on a Saturday, it returns the one a
    // week later. Seven days in a row hold each weekday once, so the return after the loop serves
    // only a number outside 1 to 7.
    for (int days = 1; days <= 7; ++days) {
        if (Calendar::weekday(start.addDays(days)) == weekday)
            return start.addDays(days);
    }
    return start.addDays(7);
}

QString RecoveryReview::planned(QDate day, const QList<TaskItem *> &allTasks)
{
    const Calendar calendar = Calendar::current();
    QList<TaskItem *> onDay;
    for (TaskItem *task : allTasks) {
        const auto due = task->dueDate();
        // Subtasks are left out, so their lengths don't add to the parent's. Completed and trashed
        // tasks may pass, since DayLoad gives them no length.
        if (due && !task->parentTask() && calendar.dateOf(*due) == day)
            onDay.append(task);
    }
    // In the sheet the load follows the day's name as a word of its own: "Free", "1h planned".
    QString label = DayLoad::label(DayLoad::minutes(day, onDay, {}, {}));
    // Only the first character changes: "free" becomes "Free", while a label such as "1h planned"
    // starts with a digit and stays as it is.
    label[0] = label[0].toUpper();
    return label;
}

QString RecoveryReview::progressLine(qsizetype handled, qsizetype reviewed)
{
    if (handled > 0)
        return QCoreApplication::translate("RecoveryReview", "%1 of %2 handled").arg(handled).arg(reviewed);
    return QCoreApplication::translate("RecoveryReview", "%1 to review").arg(reviewed);
}

QList<RecoveryReview::Choice> RecoveryReview::choices(const TaskItem &task, const QList<TaskItem *> &allTasks,
                                                      const QList<UserAccount *> &others)
{
    // The day entries are there for any task, and two of them can name one day: on a Friday,
    // Tomorrow and This Weekend are both Saturday, and on a Sunday, Tomorrow and Next Week are
    // both Monday.
    QList<Choice> menu {
        { Decision::Tomorrow,
          QCoreApplication::translate("RecoveryReview", "Tomorrow · %1").arg(planned(today().addDays(1), allTasks)),
          u"arrow.turn.down.right"_s },
        { Decision::Weekend,
          QCoreApplication::translate("RecoveryReview", "This Weekend · %1").arg(planned(nextWeekday(7), allTasks)),
          u"sun.haze"_s },
        { Decision::NextWeek,
          QCoreApplication::translate("RecoveryReview", "Next Week · %1").arg(planned(nextWeekday(2), allTasks)),
          u"calendar"_s },
    };
    // Starting at 30 means the halved length is never below 15 minutes.
    if (const auto minutes = task.durationMinutes(); minutes && *minutes >= 30)
        menu.append({ Decision::Shorten,
                      QCoreApplication::translate("RecoveryReview", "Shorten to %1 min").arg(shortened(*minutes)),
                      u"timer"_s });
    if (task.isSharedWithPartner()) {
        // One entry per account. The entry only points to the account, which must therefore live
        // as long as the menu does.
        for (const UserAccount *account : others)
            menu.append({ Decision::HandOver,
                          QCoreApplication::translate("RecoveryReview", "Hand Over to %1").arg(account->displayName()),
                          u"person.2"_s, account });
    }
    menu.append(
        { Decision::Keep, QCoreApplication::translate("RecoveryReview", "Keep for Today"), u"checkmark.circle"_s });
    menu.append({ Decision::Drop, QCoreApplication::translate("RecoveryReview", "Drop"), u"wind"_s });
    return menu;
}

QString RecoveryReview::decide(TaskItem &task, const Choice &choice, ModelContext &context,
                               const QList<TaskItem *> &allTasks, const NotificationPresentation &notices)
{
    switch (choice.decision) {
    case Decision::Tomorrow:
        TaskActions::setDueDay(task, today().addDays(1), context);
        return QCoreApplication::translate("RecoveryReview", "Moved to tomorrow");
    case Decision::Weekend:
        TaskActions::setDueDay(task, nextWeekday(7), context);
        return QCoreApplication::translate("RecoveryReview", "Moved to the weekend");
    case Decision::NextWeek:
        TaskActions::setDueDay(task, nextWeekday(2), context);
        return QCoreApplication::translate("RecoveryReview", "Moved to next week");
    case Decision::Shorten:
        // The duration is read again here, so the halving works from the task's present length and
        // not from the menu's text.
        return shorten(task, task.durationMinutes().value_or(0), context);
    case Decision::HandOver:
        // Without an account this clears the assignee, and the name in the text is empty.
        TaskActions::assign(task, choice.account, context);
        return QCoreApplication::translate("RecoveryReview", "Handed to %1")
            .arg(choice.account ? choice.account->displayName() : QString());
    case Decision::Keep:
        // The task isn't touched, so its due date stays and an overdue task remains overdue.
        return QCoreApplication::translate("RecoveryReview", "Kept for today");
    case Decision::Drop:
        TaskActions::markWontDo(task, context, allTasks, notices);
        return QCoreApplication::translate("RecoveryReview", "Dropped");
    }
    return {};
}
