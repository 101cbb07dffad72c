/*
 * Changes the check-ins of one habit on one day and reports each change. A gesture enters through
 * adjust, which reduces the date to the start of its day, turns away future days and picks adding,
 * removing or clearing by comparing the day's count with the target. Those three edit a copy of
 * the habit's list, write it back and hand over to recordMutation, which saves and then logs. When
 * there is nothing to remove they end early, without a save or a log entry.
 */
#include "core/services/habits/habitcheckins.h"

#include "core/models/habit.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/habits/habitmetrics.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"

using namespace Qt::StringLiterals;

namespace {
// The changed list must already be set on the habit, because the count for the detail is read back
// from it. The second check-in of a target of 3 gives "2 of 3, " and the day label; a target below
// 2 gives the label alone.
void recordMutation(Habit &habit, const QDateTime &day, const QString &action, ModelContext &context)
{
    saveOrKeepPending(context);
    const int count = HabitMetrics::checkInCount(habit, day);
    const QString dayLabel = DateHelpers::taskDueLabel(day, false);
    const QString detail =
        habit.dailyTarget() < 2 ? dayLabel : u"%1 of %2, %3"_s.arg(count).arg(habit.dailyTarget()).arg(dayLabel);
    HabitCheckIns::recordActivity(habit.id(), habit.name(), habit.isShared(), action, detail, context);
}
} // namespace

void HabitCheckIns::adjust(Habit &habit, const QDateTime &day, HabitDayAdjust action, ModelContext &context)
{
    const Calendar calendar = Calendar::current();
    const QDateTime dayStart = calendar.startOfDay(day);
    // Dates are compared, not times, so a moment later today is still accepted.
    if (!dayStart.isValid() || calendar.dateOf(day) > calendar.dateOf(Clock::now()))
        return;
    // With a target of 3, taps at counts 0, 1 and 2 add and a tap at 3 clears. A count already
    // above the target, as after the target was lowered, clears as well.
    const bool belowTarget = HabitMetrics::checkInCount(habit, dayStart) < HabitMetrics::effectiveTarget(habit);
    switch (action) {
    case HabitDayAdjust::Tap:
        if (belowTarget)
            addCheckIn(habit, dayStart, context);
        else
            clearDay(habit, dayStart, context);
        return;
    case HabitDayAdjust::Increment:
        if (belowTarget)
            addCheckIn(habit, dayStart, context);
        return;
    case HabitDayAdjust::Decrement:
        removeOneCheckIn(habit, dayStart, context);
        return;
    case HabitDayAdjust::Clear:
        clearDay(habit, dayStart, context);
        return;
    }
}

// Appends the moment as given and checks neither the target nor the date; adjust has done both by
// the time it calls this.
void HabitCheckIns::addCheckIn(Habit &habit, const QDateTime &day, ModelContext &context)
{
    QList<QDateTime> checkIns = habit.checkInDays();
    checkIns.append(day);
    habit.setCheckInDays(checkIns);
    recordMutation(habit, day, ActivityLogger::Action::checkedIn, context);
}

void HabitCheckIns::removeOneCheckIn(Habit &habit, const QDateTime &day, ModelContext &context)
{
    const LocalDates localDates(Calendar::current());
    const QDate date = localDates.dateOf(day);
    QList<QDateTime> checkIns = habit.checkInDays();
    // Removing shifts the later indexes, which does no harm here because the loop ends with the
    // first match.
    for (qsizetype index = checkIns.size() - 1; index >= 0; --index) {
        if (checkIns[index].isValid() && localDates.dateOf(checkIns[index]) == date) {
            checkIns.removeAt(index);
            habit.setCheckInDays(checkIns);
            recordMutation(habit, day, ActivityLogger::Action::uncompleted, context);
            return;
        }
    }
}

void HabitCheckIns::clearDay(Habit &habit, const QDateTime &day, ModelContext &context)
{
    const LocalDates localDates(Calendar::current());
    const QDate date = localDates.dateOf(day);
    QList<QDateTime> checkIns = habit.checkInDays();
    // Invalid entries belong to no day, so they stay in the list.
    const qsizetype removed = checkIns.removeIf(
        [&](const QDateTime &checkIn) { return checkIn.isValid() && localDates.dateOf(checkIn) == date; });
    if (removed == 0)
        return;
    habit.setCheckInDays(checkIns);
    recordMutation(habit, day, ActivityLogger::Action::uncompleted, context);
}

void HabitCheckIns::recordActivity(const QUuid &habitID, const QString &name, bool isShared, const QString &action,
                                   const QString &detail, ModelContext &context)
{
    ActivityLogger::log(u"habit"_s, habitID, name, action, detail, isShared, context);
}
