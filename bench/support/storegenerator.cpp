#include "bench/support/storegenerator.h"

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
#include <random>

using namespace Qt::StringLiterals;

void StoreGenerator::populate(ModelContext &context, int taskCount)
{
    std::mt19937 random(20261212);
    auto below = [&random](int bound) { return int(random() % unsigned(bound)); };

    QList<ListGroup *> folders;
    for (int i = 0; i < 8; ++i)
        folders.append(context.insert(new ListGroup(u"Folder %1"_s.arg(i), i)));
    QList<TaskList *> lists;
    for (int i = 0; i < 50; ++i) {
        auto *list = context.insert(
            new TaskList(i == 0 ? u"Inbox"_s : u"List %1"_s.arg(i), u"4772FA"_s, u"list.bullet"_s, i, i == 0));
        if (i > 0)
            list->setGroup(folders[i % folders.size()]);
        lists.append(list);
    }
    QList<Tag *> tags;
    for (int i = 0; i < 200; ++i)
        tags.append(context.insert(new Tag(u"tag%1"_s.arg(i))));

    const QDateTime now = Clock::now();
    QList<TaskItem *> parents;
    for (int i = 0; i < taskCount; ++i) {
        const bool isSubtask = !parents.isEmpty() && below(5) == 0;
        std::optional<QDateTime> due;
        if (below(4) != 0)
            due = now.addSecs(qint64(below(365 * 24) - 182 * 24) * 3600);
        auto *task = new TaskItem(u"Task %1 %2"_s.arg(i).arg(below(1000)), below(3) == 0 ? u"Some notes"_s : QString(),
                                  due, due && below(3) == 0, below(4), nullptr, i);
        if (isSubtask) {
            TaskItem *parent = parents[below(int(parents.size()))];
            task->setParentTask(parent);
            task->setList(parent->list());
        } else {
            task->setList(lists[below(int(lists.size()))]);
            parents.append(task);
        }
        context.insert(task);
        if (below(3) == 0) {
            const int tagCount = 1 + below(3);
            for (int t = 0; t < tagCount; ++t)
                task->addTag(tags[below(int(tags.size()))]);
        }
        if (below(10) == 0)
            context.insert(new TaskComment(u"A comment"_s, std::nullopt, task));
        if (below(5) == 0) {
            task->setIsCompleted(true);
            task->setCompletedAt(now);
        }
    }
}

QString StoreGenerator::generatedFile(int taskCount)
{
    static QTemporaryDir dir;
    static std::map<int, QString> paths;
    if (const auto it = paths.find(taskCount); it != paths.end())
        return it->second;
    const QString path = dir.filePath(u"generated-%1.store"_s.arg(taskCount));
    auto container = ModelContainer::open(QuorvaleSchema::current(), path).takeValue();
    populate(container->mainContext(), taskCount);
    (void)container->mainContext().save();
    container.reset();
    return paths[taskCount] = path;
}
