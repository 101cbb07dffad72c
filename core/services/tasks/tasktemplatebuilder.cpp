/*
 * Turns a task into a template payload and a template back into a task. Due dates cross over as a
 * number of days from today, with the time as minutes after midnight, so payload() and dueFrom()
 * must count alike. Tags cross over as names that TagResolver turns back into tags. instantiate()
 * inserts the task, fills it in, adds the subtasks and saves, and only then reschedules reminders
 * and logs.
 */
#include "core/services/tasks/tasktemplatebuilder.h"

#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasktemplate.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/tagresolver.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

namespace {
// No date means the payload has no due day; hasTime is set only along with a date.
struct Due {
    std::optional<QDateTime> date;
    bool hasTime = false;
};

Due dueFrom(const TemplatePayload &payload, const Calendar &calendar)
{
    if (!payload.dueInDays)
        return {};
    // A task due in 3 days gives a template whose tasks fall due 3 days after they are made: made
    // on the 10th, due on the 13th.
    const QDate day = calendar.dateOf(Clock::now()).addDays(*payload.dueInDays);
    if (payload.hasDueTime && payload.dueTimeMinutes) {
        const auto minutes = *payload.dueTimeMinutes;
        // 870 minutes give 14 and 30, so 14:30.
        return { calendar.instant(day, QTime(int(minutes / 60), int(minutes % 60))), true };
    }
    return { calendar.startOfDay(day), false };
}
} // namespace

TemplatePayload TaskTemplateBuilder::payload(const TaskItem &task)
{
    const Calendar calendar = Calendar::current();
    TemplatePayload payload;
    payload.title = task.title();
    payload.notes = task.notes();
    payload.priority = task.priority();
    for (const Tag *tag : task.tags())
        payload.tagNames.append(tag->name());
    for (const TaskItem *subtask : task.sortedSubtasks()) {
        // Trashed subtasks stay out. Of the others only the title is kept, in sorted order, which
        // instantiate() numbers from 0.
        if (!subtask->isInTrash())
            payload.subtaskTitles.append(subtask->title());
    }
    if (const auto minutes = task.durationMinutes())
        payload.durationMinutes = *minutes;
    if (const auto due = task.dueDate()) {
        // Counted between calendar days and not in hours: seen at 23:00, a task due at 01:00 the
        // next day is 1 day away. A past due date gives a negative number.
        payload.dueInDays = calendar.dateOf(Clock::now()).daysTo(calendar.dateOf(*due));
        if (task.hasDueTime()) {
            const QTime time = calendar.timeOf(*due);
            payload.hasDueTime = true;
            payload.dueTimeMinutes = time.hour() * 60 + time.minute();
        }
    }
    payload.reminderOffsets = task.reminderOffsets();
    return payload;
}

TaskItem *TaskTemplateBuilder::instantiate(const TaskTemplate &from, ModelContext &context,
                                           const QList<Tag *> &existingTags, TaskList *list, double sortOrder)
{
    const TemplatePayload payload = from.payload();
    const Due due = dueFrom(payload, Calendar::current());
    // A payload without a title falls back to the template's name.
    const QString title = payload.title.isEmpty() ? from.name() : payload.title;
    auto *task = context.insert(
        new TaskItem(title, payload.notes, due.date, due.hasTime, int(payload.priority), list, sortOrder));
    if (payload.durationMinutes)
        task->setDurationMinutes(int(*payload.durationMinutes));
    task->setReminderOffsets(payload.reminderOffsets);
    task->setTags(TagResolver::resolve(payload.tagNames, existingTags, context));
    for (qsizetype i = 0; i < payload.subtaskTitles.size(); ++i) {
        auto *subtask = new TaskItem(payload.subtaskTitles[i], QString(), std::nullopt, false, 0, list, double(i));
        subtask->setParentTask(task);
        context.insert(subtask);
    }
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcStore, "saving a task from a template failed: %s", qUtf8Printable(saved.error()));
    // Waits until the due date and the reminder offsets are both set.
    NotificationService::reschedule(*task);
    ActivityLogger::logTask(*task, ActivityLogger::Action::created,
                            u"from template \u201C"_s + from.name() + u"\u201D"_s, context);
    return task;
}
