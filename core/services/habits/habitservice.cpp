/*
 * Carries out whole-habit edits against a model context and a reminder scheduler that the caller
 * owns. Each edit follows the same path: change the record, save or keep the change pending, then
 * write the activity entry. Reminders are rebuilt after the save when a habit is edited or
 * archived, because the scheduler plans from the habit's state at that moment. For a deletion they
 * are cancelled first, by id alone.
 */
#include "core/services/habits/habitservice.h"

#include "core/models/habit.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/habits/habitcheckins.h"
#include "core/services/habits/habitdraft.h"
#include "core/services/habits/habitreminderscheduler.h"
#include "core/support/sorteddistinct.h"
#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"

#include <algorithm>

using namespace Qt::StringLiterals;

double HabitService::nextSortOrder(const QList<Habit *> &habits)
{
    if (habits.isEmpty())
        return 1;
    // The empty list has returned above, so the iterator found here can be dereferenced. Sort
    // orders 1, 4 and 2.5 give 5.
    const auto last = std::max_element(habits.cbegin(), habits.cend(),
                                       [](const Habit *a, const Habit *b) { return a->sortOrder() < b->sortOrder(); });
    return (*last)->sortOrder() + 1;
}

Habit *HabitService::save(const HabitDraft &draft, Habit *existing, double nextSortOrder, bool hasPartner,
                          ModelContext &context, HabitReminderScheduler &reminders)
{
    // Checked before anything is inserted, so a refused draft leaves the context untouched.
    if (!draft.canSave())
        return nullptr;
    const bool shared = hasPartner && draft.isShared;
    Habit *habit = existing;
    if (!habit)
        habit = context.insert(new Habit(draft.trimmedName(), draft.icon, draft.colorHex, nextSortOrder));
    // Must be read before setIsShared() below, since habit and existing are the same object when
    // editing.
    const bool wasShared = existing && existing->isShared();

    habit->setName(draft.trimmedName());
    habit->setIcon(draft.icon);
    habit->setColorHex(draft.colorHex);
    // Sorted without repeats, so { 6, 2, 2 } is stored as { 2, 6 }.
    habit->setScheduledWeekdays(sortedDistinct(draft.weekdays));
    // A target of 0 or less is stored as 1.
    habit->setDailyTarget(std::max(draft.dailyTarget, 1));
    // A goal below 1 means no weekly goal, stored as an absent value rather than 0.
    habit->setWeeklyGoalDays(draft.weeklyGoal >= 1 ? std::optional(draft.weeklyGoal) : std::nullopt);
    habit->setReminderMinutes(sortedDistinct(draft.reminderMinutes));
    habit->setIsShared(shared);
    saveOrKeepPending(context);
    reminders.reschedule(*habit);

    const QString action = existing ? ActivityLogger::Action::edited : ActivityLogger::Action::created;
    // An edit that ends sharing still counts as shared here, because the old state is included.
    HabitCheckIns::recordActivity(habit->id(), habit->name(), shared || wasShared, action, {}, context);
    // A change of sharing gets an entry of its own. A new shared habit therefore records two,
    // created and then shared, as wasShared is false without an existing habit.
    if (shared != wasShared) {
        HabitCheckIns::recordActivity(habit->id(), habit->name(), true,
                                      shared ? ActivityLogger::Action::shared : ActivityLogger::Action::unshared, {},
                                      context);
    }
    return habit;
}

void HabitService::setArchived(Habit &habit, bool archived, ModelContext &context, HabitReminderScheduler &reminders)
{
    habit.setIsArchived(archived);
    saveOrKeepPending(context);
    // Runs for both directions: archiving leaves nothing to schedule, and restoring brings the
    // reminders back from the stored times.
    reminders.reschedule(habit);
    HabitCheckIns::recordActivity(habit.id(), habit.name(), habit.isShared(), ActivityLogger::Action::edited,
                                  archived ? u"Archived"_s : u"Unarchived"_s, context);
}

void HabitService::remove(Habit &habit, ModelContext &context, HabitReminderScheduler &reminders)
{
    // Read before the record goes.
    const QUuid id = habit.id();
    const QString name = habit.name();
    const bool shared = habit.isShared();
    reminders.cancel(id);
    context.remove(&habit);
    saveOrKeepPending(context);
    HabitCheckIns::recordActivity(id, name, shared, ActivityLogger::Action::deleted, {}, context);
}
