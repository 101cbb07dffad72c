/*
 * Turns the plain data of generatePlanner into model objects in a store. populate inserts folders,
 * lists and tags before the tasks that refer to them, and keeps each kind in a list with the
 * planner's own order, so that an index in the generated data finds its object. generatedFile
 * wraps this in a file per task count and remembers the path.
 */
#include "bench/support/storegenerator.h"

#include "bench/support/generatedplanner.h"
#include "core/models/listgroup.h"
#include "core/models/quorvaleschema.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/clock.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QTemporaryDir>
#include <map>

using namespace Qt::StringLiterals;

void StoreGenerator::populate(ModelContext &context, int taskCount)
{
    const GeneratedPlanner planner = generatePlanner(taskCount, Clock::now());

    QList<ListGroup *> folders;
    for (int i = 0; i < planner.folders.size(); ++i)
        folders.append(context.insert(new ListGroup(planner.folders[i], i)));
    QList<TaskList *> lists;
    for (int i = 0; i < planner.lists.size(); ++i) {
        const GeneratedList &generated = planner.lists[i];
        // The last argument is true for list 0 alone, the planner's Inbox.
        auto *list = context.insert(new TaskList(generated.name, u"4772FA"_s, u"list.bullet"_s, i, i == 0));
        if (generated.folder >= 0)
            list->setGroup(folders[generated.folder]);
        lists.append(list);
    }
    QList<Tag *> tags;
    for (const QString &name : planner.tags)
        tags.append(context.insert(new Tag(name)));

    QList<TaskItem *> tasks;
    tasks.reserve(planner.tasks.size());
    for (int i = 0; i < planner.tasks.size(); ++i) {
        const GeneratedTask &generated = planner.tasks[i];
        auto *task = new TaskItem(generated.title, generated.notes, generated.due, generated.hasDueTime,
                                  generated.priority, nullptr, i);
        // A parent has a smaller index than its subtasks, so its object is already in `tasks`.
        if (generated.parent >= 0)
            task->setParentTask(tasks[generated.parent]);
        task->setList(lists[generated.list]);
        context.insert(task);
        for (const int tag : generated.tags)
            task->addTag(tags[tag]);
        if (!generated.comment.isEmpty())
            context.insert(new TaskComment(generated.comment, std::nullopt, task));
        if (generated.completed) {
            task->setIsCompleted(true);
            task->setCompletedAt(planner.now);
        }
        // Every task is appended, top-level or not; leaving one out would shift the parent indexes
        // of those after it.
        tasks.append(task);
    }
}

QString StoreGenerator::generatedFile(int taskCount)
{
    // Static, so the folder and its files last until the process ends.
    static QTemporaryDir dir;
    static std::map<int, QString> paths;
    // Callers asking for the same count share one file, so what one writes to it the next one
    // finds.
    if (const auto it = paths.find(taskCount); it != paths.end())
        return it->second;
    const QString path = dir.filePath(u"generated-%1.store"_s.arg(taskCount));
    auto container = ModelContainer::open(QuorvaleSchema::current(), path).takeValue();
    populate(container->mainContext(), taskCount);
    (void)container->mainContext().save();
    // Lets go of the container before the path is handed out, so that the caller's is not opened
    // beside it.
    container.reset();
    return paths[taskCount] = path;
}
