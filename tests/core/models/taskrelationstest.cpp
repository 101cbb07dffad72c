/*
 * Checks what happens to related records when one of them is removed from the context, along with
 * the defaults of new records and the count of active tasks in a list. Removing a list takes its
 * tasks and their comments along, while removing a folder or a tag only clears the links to it.
 */
#include "core/models/listgroup.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using TaskRelationsTest = ServicesFixture;

TEST_F(TaskRelationsTest, DeletingAListTakesItsTasksSubtasksAndCommentsButNotTags)
{
    auto *list = context().insert(new TaskList(u"Home"_s));
    auto *tag = context().insert(new Tag(u"errand"_s));
    auto *task = context().insert(new TaskItem(u"Groceries"_s, {}, {}, false, 0, list));
    task->addTag(tag);
    for (const QString &title : { u"Milk"_s, u"Eggs"_s }) {
        auto *subtask = context().insert(new TaskItem(title, {}, {}, false, 0, list));
        subtask->setParentTask(task);
    }
    context().insert(new TaskComment(u"Don't forget"_s, std::nullopt, task));
    // Saved first, so the removal below works on stored records and not on pending inserts.
    ASSERT_TRUE(context().save().isOk());

    context().remove(list);
    // The counts are read before the next save, so they must already reflect the removal. The save
    // at the end shows that the remaining changes can be stored.
    EXPECT_EQ(context().fetchCount<TaskItem>().takeValue(), 0);
    EXPECT_EQ(context().fetchCount<TaskComment>().takeValue(), 0);
    EXPECT_EQ(context().fetchCount<Tag>().takeValue(), 1);
    EXPECT_TRUE(tag->tasks().isEmpty());
    EXPECT_TRUE(context().save().isOk());
}

TEST_F(TaskRelationsTest, DeletingAFolderOrTagLeavesListsAndTasks)
{
    auto *folder = context().insert(new ListGroup(u"Work"_s));
    auto *list = context().insert(new TaskList(u"Projects"_s));
    list->setGroup(folder);
    auto *tag = context().insert(new Tag(u"urgent"_s));
    auto *task = context().insert(new TaskItem(u"Report"_s, {}, {}, false, 0, list));
    task->addTag(tag);

    context().remove(folder);
    // Nothing was saved in this test, so remove() itself has to clear the links on both sides.
    EXPECT_FALSE(list->isDeleted());
    EXPECT_EQ(list->group(), nullptr);
    context().remove(tag);
    EXPECT_FALSE(task->isDeleted());
    EXPECT_TRUE(task->tags().isEmpty());
}

TEST_F(TaskRelationsTest, NewRecordsHaveTheirDefaults)
{
    const ListGroup folder(u"f"_s);
    EXPECT_TRUE(folder.isExpanded());
    const TaskList list(u"l"_s);
    EXPECT_FALSE(list.isShared());
    EXPECT_FALSE(list.isInbox());
    EXPECT_EQ(list.group(), nullptr);
    EXPECT_EQ(list.colorHex(), u"4772FA"_s);
    EXPECT_EQ(list.icon(), u"list.bullet"_s);
    EXPECT_EQ(Tag(u"t"_s).colorHex(), u"35C759"_s);
}

TEST_F(TaskRelationsTest, ActiveTaskCountSkipsCompletedTrashedAndSubtasks)
{
    auto *list = context().insert(new TaskList(u"l"_s));
    // All four tasks name the list, the subtask included, yet only this one counts: the others are
    // completed, trashed or have a parent.
    auto *open = context().insert(new TaskItem(u"open"_s, {}, {}, false, 0, list));
    context().insert(new TaskItem(u"done"_s, {}, {}, false, 0, list))->setIsCompleted(true);
    context().insert(new TaskItem(u"trashed"_s, {}, {}, false, 0, list))->setIsInTrash(true);
    context().insert(new TaskItem(u"sub"_s, {}, {}, false, 0, list))->setParentTask(open);
    EXPECT_EQ(list->activeTaskCount(), 1);
}

// A tag's name is no key, so inserting it twice neither merges nor replaces.
TEST_F(TaskRelationsTest, TagsWithTheSameNameStayTwoRecords)
{
    context().insert(new Tag(u"home"_s));
    context().insert(new Tag(u"home"_s));
    EXPECT_EQ(context().fetchCount<Tag>().takeValue(), 2);
}
