/*
 * Checks when a record becomes part of the store: only through insert, never by being built or by
 * being linked to a stored neighbour. A record made with plain new belongs to the test until it is
 * inserted; from then on it is a child of the context. The tests link inserted and loose records,
 * save, and look both at the live objects and at the reopened file, since a stray link can show in
 * either. Reopening destroys the container, so records have to be fetched anew afterwards.
 */
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/listgroup.h"
#include "core/models/quorvaleschema.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "platform/store/sqlitedatabase.h"
#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// A store in a temporary file that a test can close and open again.
class RecordInsertionTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    void open()
    {
        // The old container is closed before the same file is opened again, so what the new one
        // holds was loaded from disk.
        m_container.reset();
        auto result = ModelContainer::open(QuorvaleSchema::current(), m_dir.filePath(u"default.store"_s));
        ASSERT_TRUE(result.isOk()) << result.error().toStdString();
        m_container = result.takeValue();
        // With autosave off, the file changes only where a test calls save().
        context().setAutosaveEnabled(false);
    }
    // Record pointers taken before this call must not be used after it, because their context goes
    // with the old container.
    void saveAndReopen()
    {
        ASSERT_TRUE(context().save().isOk());
        open();
    }
    ModelContext &context() { return m_container->mainContext(); }

    // A failed fetch gives -1, so it can't pass for an empty table.
    template<typename T> [[nodiscard]] qsizetype count() { return context().fetchCount<T>().valueOr(-1); }
    // Returns null when there is no such record, and the first when there are several; either way
    // the size check has already failed the test.
    template<typename T> [[nodiscard]] T *only()
    {
        const QList<T *> all = context().fetch<T>().valueOr({});
        EXPECT_EQ(all.size(), 1);
        return all.value(0);
    }

    // Rows of the join table of tasks and tags, read from the file itself.
    [[nodiscard]] qint64 taskTagRows()
    {
        // A second connection sees only what has been committed, so this counts saved rows without
        // going through the loaded records.
        auto opened = SqliteDatabase::open(m_dir.filePath(u"default.store"_s));
        EXPECT_TRUE(opened.isOk()) << opened.error().toStdString();
        if (!opened.isOk())
            return -1;
        QString error;
        auto statement = opened.value()->prepare(u"SELECT count(*) FROM TaskItem_tags"_s, &error);
        EXPECT_TRUE(statement && statement->next(&error)) << error.toStdString();
        return statement ? statement->columnInt64(0) : -1;
    }

    const ZonedCalendar m_calendar { "Europe/Berlin" };
    const FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    // The folder is declared before the container, so the container is destroyed first and the
    // file is closed by the time the folder is deleted.
    QTemporaryDir m_dir;
    std::unique_ptr<ModelContainer> m_container;
};
} // namespace

TEST_F(RecordInsertionTest, InitialisersNeverInsertEvenWithAnInsertedNeighbour)
{
    auto *list = context().insert(new TaskList(u"Home"_s));
    auto *task = context().insert(new TaskItem(u"Rent"_s));
    auto *account = context().insert(new CalendarAccount(u"google"_s, u"Work"_s));
    auto *calendar = context().insert(new ExternalCalendar(u"cal"_s, u"Work"_s));
    calendar->setAccount(account);
    ASSERT_TRUE(context().save().isOk());

    struct Case {
        const char *name;
        std::function<PersistentModel *()> build;
    };
    const Case cases[] = {
        { "task in a list", [&] { return new TaskItem(u"Milk"_s, {}, {}, false, 0, list); } },
        { "comment on a task", [&] { return new TaskComment(u"Paid"_s, std::nullopt, task); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The record is in no context and has no parent, so the test owns it and must free it. The
        // counts stay at the one task inserted above.
        const std::unique_ptr<PersistentModel> record(c.build());
        EXPECT_FALSE(record->isInserted());
        EXPECT_EQ(record->parent(), nullptr);
        EXPECT_EQ(count<TaskItem>(), 1);
        EXPECT_EQ(count<TaskComment>(), 0);
    }
    // The same goes for relating a new record later.
    const std::unique_ptr<ExternalEvent> event(new ExternalEvent(u"e1"_s, u"Standup"_s, {}, {}, false));
    event->setCalendar(calendar);
    EXPECT_FALSE(event->isInserted());
    // The link still shows from the calendar's side, although the event is not in the store.
    EXPECT_EQ(calendar->events().size(), 1);
}

TEST_F(RecordInsertionTest, ACancelledEditorLeavesNothingBehind)
{
    auto *folder = context().insert(new ListGroup(u"Life"_s));
    auto *list = context().insert(new TaskList(u"Home"_s));
    list->setGroup(folder);
    auto *tag = context().insert(new Tag(u"errand"_s));
    auto *parent = context().insert(new TaskItem(u"Groceries"_s, {}, {}, false, 0, list));
    ASSERT_TRUE(context().save().isOk());

    {
        // An editor builds a subtask with everything a task can point at, then is cancelled.
        TaskItem draft(u"Eggs"_s, {}, {}, false, 0, list);
        draft.setParentTask(parent);
        draft.addTag(tag);
        auto newTag = std::make_unique<Tag>(u"new"_s);
        parent->addTag(newTag.get()); // the stored task holds a link to a tag never inserted
        TaskComment comment(u"free range"_s, std::nullopt, &draft);
        EXPECT_EQ(list->tasks().size(), 2); // the draft shows on its neighbours while it lives
        // Saving while the loose records are still linked is the hard case: neither the draft nor
        // the link to the new tag may reach the file.
        ASSERT_TRUE(context().save().isOk());
    }

    EXPECT_EQ(list->tasks(), QList<TaskItem *> { parent });
    EXPECT_TRUE(parent->subtasks().isEmpty());
    EXPECT_TRUE(parent->tags().isEmpty());
    EXPECT_EQ(tag->tasks(), QList<TaskItem *> {});
    EXPECT_EQ(count<TaskItem>(), 1);
    EXPECT_EQ(count<TaskComment>(), 0);
    EXPECT_EQ(count<Tag>(), 1);

    saveAndReopen();
    EXPECT_EQ(count<TaskItem>(), 1);
    EXPECT_EQ(count<TaskComment>(), 0);
    EXPECT_EQ(count<Tag>(), 1);
    EXPECT_TRUE(only<TaskItem>()->tags().isEmpty());
    EXPECT_EQ(only<TaskList>()->tasks().size(), 1);
    // Both tag links ended at a record that was never inserted, the draft on one side and the new
    // tag on the other, so no join row may be left.
    EXPECT_EQ(taskTagRows(), 0);
}

TEST_F(RecordInsertionTest, InsertingTakesAlongNewRecordsAndKeepsLinksSavedBeforeTheyHadAKey)
{
    auto *task = context().insert(new TaskItem(u"Rent"_s));
    auto *tag = new Tag(u"money"_s);
    task->addTag(tag);
    auto *list = new TaskList(u"Bills"_s);
    task->setList(list);
    // Saved while the tag and the list are not in the store: their links have nothing to name yet.
    ASSERT_TRUE(context().save().isOk());

    auto *draft = new TaskItem(u"Receipt"_s);
    draft->addComment(new TaskComment(u"scan it"_s));
    // Inserting the draft brings its comment along, with no insert call for the comment.
    context().insert(draft);
    ASSERT_FALSE(draft->comments().isEmpty());
    EXPECT_TRUE(draft->comments().constFirst()->isInserted());
    // The task was saved before these two were inserted, so the next save must write its links
    // too, although the task itself has not been touched since. After reopening, one join row and
    // one listed task prove it.
    context().insert(tag);
    context().insert(list);

    saveAndReopen();
    EXPECT_EQ(count<TaskItem>(), 2);
    EXPECT_EQ(count<TaskComment>(), 1);
    TaskList *bills = only<TaskList>();
    ASSERT_NE(bills, nullptr);
    ASSERT_EQ(bills->tasks().size(), 1);
    const TaskItem *rent = bills->tasks().constFirst();
    EXPECT_EQ(rent->title(), u"Rent"_s);
    ASSERT_EQ(rent->tags().size(), 1);
    EXPECT_EQ(rent->tags().constFirst()->name(), u"money"_s);
    EXPECT_EQ(taskTagRows(), 1);
}

TEST_F(RecordInsertionTest, InsertedAndLoadedRecordsAreChildrenOfTheirContext)
{
    auto *list = context().insert(new TaskList(u"Home"_s));
    EXPECT_EQ(list->parent(), &context());
    saveAndReopen();
    EXPECT_EQ(only<TaskList>()->parent(), &context());
    // Loading fills the fields without marking them as edited; otherwise each opened store would
    // have something to save.
    EXPECT_FALSE(only<TaskList>()->hasChanges());
    EXPECT_FALSE(context().hasChanges());
}
