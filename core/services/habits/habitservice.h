#pragma once

#include <QList>

class Habit;
class HabitReminderScheduler;
class ModelContext;
struct HabitDraft;

// The edits of whole habits from the Habits section: saving the editor, archiving, restoring and
// deleting. Each saves, keeps the habit's reminders in step through the scheduler it is given,
// writes its activity entry and queues its sync changes; failed saves are logged and the
// in-memory change stays.
namespace HabitService {
// The sort order a new habit gets: one past the largest, archived habits included; 1 when none.
[[nodiscard]] double nextSortOrder(const QList<Habit *> &habits);

// Creates a habit (existing is null) or updates one from the draft; the shared flag is kept only
// while a partner is connected. Returns the habit, or null when the draft's name is blank.
Habit *save(const HabitDraft &draft, Habit *existing, double nextSortOrder, bool hasPartner, ModelContext &context,
            HabitReminderScheduler &reminders);

void setArchived(Habit &habit, bool archived, ModelContext &context, HabitReminderScheduler &reminders);
// Cancels the habit's reminders and deletes it with its check-ins.
void remove(Habit &habit, ModelContext &context, HabitReminderScheduler &reminders);
} // namespace HabitService
