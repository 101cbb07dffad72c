/*
 * Fills in one habit that the builder owns until make() or insertInto() hands it on. The setters
 * write straight to that habit and return the builder, so calls chain. Both endings leave the
 * builder empty, so one of them comes last and only once: a setter after it would go through a
 * null pointer.
 */
#include "tests/support/habitbuilder.h"

#include "core/models/habit.h"
#include "platform/store/modelcontext.h"

HabitBuilder::HabitBuilder(const QString &name)
    : m_habit(std::make_unique<Habit>(name))
{
}

// Defined here, where Habit is a complete type, as unique_ptr needs that to delete it.
HabitBuilder::~HabitBuilder() = default;

HabitBuilder &HabitBuilder::createdAt(const QDateTime &date)
{
    m_habit->setCreatedAt(date);
    return *this;
}

HabitBuilder &HabitBuilder::checkedIn(const QList<QDateTime> &checkIns)
{
    m_habit->setCheckInDays(checkIns);
    return *this;
}

HabitBuilder &HabitBuilder::target(int dailyTarget)
{
    m_habit->setDailyTarget(dailyTarget);
    return *this;
}

HabitBuilder &HabitBuilder::onWeekdays(const QList<int> &weekdays)
{
    m_habit->setScheduledWeekdays(weekdays);
    return *this;
}

HabitBuilder &HabitBuilder::weeklyGoal(std::optional<int> days)
{
    m_habit->setWeeklyGoalDays(days);
    return *this;
}

HabitBuilder &HabitBuilder::reminders(const QList<int> &minutes)
{
    m_habit->setReminderMinutes(minutes);
    return *this;
}

HabitBuilder &HabitBuilder::sortOrder(double sortOrder)
{
    m_habit->setSortOrder(sortOrder);
    return *this;
}

HabitBuilder &HabitBuilder::archived(bool archived)
{
    m_habit->setIsArchived(archived);
    return *this;
}

HabitBuilder &HabitBuilder::shared(bool shared)
{
    m_habit->setIsShared(shared);
    return *this;
}

std::unique_ptr<Habit> HabitBuilder::make()
{
    return std::move(m_habit);
}

Habit *HabitBuilder::insertInto(ModelContext &context)
{
    // Released, not just read: the context owns the habit from here, and the builder must not
    // delete it too.
    Habit *habit = m_habit.release();
    context.insert(habit);
    (void)context.save();
    return habit;
}
