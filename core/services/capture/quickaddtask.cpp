/*
 * Carries a quick-add line from text to a saved TaskItem. The line is parsed against the current
 * clock and calendar, the title is derived from the parse and the raw line, and create stores the
 * task with its tags, rule and reminder. List names and the Inbox are looked up in the
 * ModelContext, where a failed fetch counts as no lists.
 */
#include "core/services/capture/quickaddtask.h"

#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/capture/quickaddparser.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/tagresolver.h"
#include "core/services/tasks/taskindex.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"
#include "platform/textbounds.h"

#include <algorithm>

namespace {
// A line of tokens alone, such as "#bills tomorrow", leaves no title, so its full text serves as
// one.
QString uncutTitle(const ParsedQuickAdd &parsed, const QString &line)
{
    return parsed.title.isEmpty() ? line.trimmed() : parsed.title;
}
} // namespace

ParsedQuickAdd QuickAddTask::parse(const QString &line, QuickAddTokens kept, ModelContext &context)
{
    ParsedQuickAdd parsed = QuickAddParser::parse(line, Clock::now(), Calendar::current(), kept);
    if (!parsed.listName || listNamed(*parsed.listName, context))
        return parsed;
    // The line is parsed again from the start because the list token has already been cut from the
    // first title. With no list called "bob", "Call @bob" ends up with that whole text as its
    // title and no list name. The set was passed by value, so the caller's copy doesn't change.
    kept.insert({ QuickAddToken::Kind::List, {} });
    return QuickAddParser::parse(line, Clock::now(), Calendar::current(), kept);
}

QString QuickAddTask::titleOf(const ParsedQuickAdd &parsed, const QString &line)
{
    return TextBounds::name(uncutTitle(parsed, line));
}

bool QuickAddTask::cutsTitle(const ParsedQuickAdd &parsed, const QString &line)
{
    // Measures the same uncut title that titleOf shortens, in UTF-16 units; the two must keep
    // sharing uncutTitle to agree.
    return uncutTitle(parsed, line).size() > TextBounds::nameLength;
}

void QuickAddTask::applyDefaultReminder(TaskItem &task, const SettingsStore &settings)
{
    if (task.hasDueTime() && settings.defaultReminderOffset() >= 0)
        task.setReminderOffsets({ settings.defaultReminderOffset() });
}

TaskList *QuickAddTask::listNamed(const QString &name, ModelContext &context)
{
    const QList<TaskList *> lists = context.fetch<TaskList>().valueOr({});
    const auto found = std::find_if(lists.cbegin(), lists.cend(), [&name](const TaskList *list) {
        return list->name().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == lists.cend() ? nullptr : *found;
}

TaskList *QuickAddTask::inbox(ModelContext &context)
{
    FetchDescriptor<TaskList> fetch;
    fetch.predicate = [](const TaskList &list) { return list.isInbox(); };
    const QList<TaskList *> inboxes = context.fetch(fetch).valueOr({});
    return inboxes.isEmpty() ? nullptr : inboxes.first();
}

// List and due date come from the placement alone; those in the parse are not read here, so the
// caller must carry them over.
TaskItem *QuickAddTask::create(const QString &title, const ParsedQuickAdd &parsed, const Placement &placement,
                               const SettingsStore &settings, ModelContext &context, TaskIndex &index)
{
    // Asked for before the insert, so the new task can't count among those it has to stand above.
    const double sortOrder = index.aboveAll();
    auto *task = context.insert(new TaskItem(title, QString(), placement.dueDate, placement.hasDueTime, parsed.priority,
                                             placement.list, sortOrder));
    task->setTags(TagResolver::resolve(parsed.tagNames, context.fetch<Tag>().valueOr({}), context));
    task->setRecurrenceRule(parsed.recurrence);
    if (parsed.durationMinutes)
        task->setDurationMinutes(int(*parsed.durationMinutes));
    // Has to follow the insert above, since it reads the due time from the task itself.
    applyDefaultReminder(*task, settings);
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcStore, "saving a quick-added task failed: %s", qUtf8Printable(saved.error()));
    ActivityLogger::logTask(*task, ActivityLogger::Action::created, QString(), context);
    NotificationService::reschedule(*task);
    return task;
}
