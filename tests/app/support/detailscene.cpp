/*
 * Builds tasks with fixed wording in a given context, for showing in a detail view. The rich task
 * is assembled in order of need: accounts are looked up, the list, tags and blocking tasks are
 * created, then the task that refers to them, and finally the subtasks, comments and history that
 * refer to the task.
 */
#include "tests/app/support/detailscene.h"

#include "core/models/activityevent.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"
#include "tests/support/taskbuilder.h"

using namespace Qt::StringLiterals;

namespace {
// Returns the first match in fetch order, or null if there is none or the fetch fails. richTask
// copes with null by leaving out the assignee or author.
UserAccount *accountWhere(ModelContext &context, bool isMe)
{
    for (UserAccount *account : context.fetch<UserAccount>().valueOr({})) {
        if (account->isMe() == isMe)
            return account;
    }
    return nullptr;
}
} // namespace

TaskItem *DetailScene::simpleTask(ModelContext &context)
{
    return TaskBuilder(context).titled(u"Water the plants"_s).build();
}

TaskItem *DetailScene::richTask(ModelContext &context, const Size &size)
{
    const QDateTime now = Clock::now();
    const UserAccount *me = accountWhere(context, true);
    const UserAccount *partner = accountWhere(context, false);
    auto *home = context.insert(new TaskList(u"Home"_s, u"35C759"_s, u"house"_s, 5));
    auto *move = context.insert(new Tag(u"move"_s, u"AF52DE"_s));
    auto *urgent = context.insert(new Tag(u"urgent"_s, u"E03131"_s));
    TaskItem *lease = TaskBuilder(context).titled(u"Sign the lease"_s).in(home).build();
    TaskItem *quotes = TaskBuilder(context).titled(u"Get moving quotes"_s).in(home).completed().build();

    TaskItem *task = TaskBuilder(context)
                         .titled(u"Move to the new flat"_s)
                         .notes(u"Keys from the agent on Friday; the van is booked for the morning."_s)
                         .in(home)
                         .priority(2)
                         .tagged(move)
                         .tagged(urgent)
                         .due(now.addDays(3), true)
                         .reminders({ 3600 })
                         .duration(120)
                         .build();
    task->setEstimatedPomos(3);
    // The blockers are built first because their ids are needed here. One is open and one
    // completed, so both states show.
    task->setDependencyIDs({ lease->id(), quotes->id() });
    if (me)
        task->setAssigneeID(me->id());
    for (int i = 0; i < size.subtasks; ++i) {
        TaskBuilder subtask(context);
        subtask.titled(i == 0 ? u"Pack the books"_s : u"Pack box %1"_s.arg(i + 1)).subtaskOf(task).sortOrder(i);
        // Even indexes are completed: of the default four subtasks, the first and third.
        if (i % 2 == 0)
            subtask.completed();
        subtask.build();
    }
    for (int i = 0; i < size.comments; ++i) {
        // The partner writes first and the two then take turns.
        const UserAccount *author = i % 2 == 0 ? partner : me;
        auto *comment = context.insert(
            new TaskComment(i == 0 ? u"The van can only come after ten."_s : u"Noted, thanks (%1)."_s.arg(i),
                            author ? std::optional(author->id()) : std::nullopt, task));
        // Seven minutes apart, oldest first: three comments are 21, 14 and 7 minutes old.
        comment->setCreatedAt(now.addSecs(-60L * (size.comments - i) * 7));
    }
    for (int i = 0; i < size.historyEntries; ++i) {
        auto *event = context.insert(new ActivityEvent(
            u"task"_s, task->id(), task->title(), i == 0 ? u"created"_s : u"edited"_s,
            i == 0 ? QString() : u"priority → Medium"_s, me ? std::optional(me->id()) : std::nullopt));
        // An hour apart: with six entries, "created" is six hours old and the last edit one hour.
        event->setCreatedAt(now.addSecs(-3600L * (size.historyEntries - i)));
    }
    return task;
}
