/*
 * Exercises what a user does from the sidebar: creating, editing, moving, sharing, leaving and
 * deleting lists, folders, tags and filters, and dropping tasks on them. An operation gets the
 * store's context; those that delete or leave also get the app state, whose selection they may
 * have to reset. The tests look at the records, at the outbox of changes waiting to sync and at
 * the activity log. Where the outbox is checked, startFromEmptyOutbox() comes between setup and
 * operation, so that changes queued by the setup cannot satisfy the check.
 */
#include "core/services/sidebar/sidebaroperations.h"

#include "core/models/activityevent.h"
#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/taskdragpayload.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;

class SidebarOperationsTest : public ServicesFixture {
protected:
    [[nodiscard]] QList<ActivityEvent *> activity() const
    {
        return context().fetch(FetchDescriptor<ActivityEvent> {}).valueOr({});
    }
    TaskComment *comment(TaskItem *task)
    {
        auto *comment = context().insert(new TaskComment(u"note"_s));
        comment->setTask(task);
        return comment;
    }
    // Settles before reading the outbox, so callers need not. The check is for presence: order
    // does not matter, and further queued changes do not fail it.
    void expectQueued(const QList<Change> &changes)
    {
        settle();
        const QList<Change> queued = outbox();
        for (const Change &change : changes)
            EXPECT_TRUE(queued.contains(change)) << "missing " << ::testing::PrintToString(change);
    }

    AppState m_state { m_settings };
};
} // namespace

TEST_F(SidebarOperationsTest, DeletingAListTakesItsTasksAlongEverywhere)
{
    auto *list = context().insert(new TaskList(u"Groceries"_s));
    TaskItem *milk = task(u"milk"_s).in(list).due(day(1, 9), true).reminders({ 0 }).build();
    // Not put in the list itself: it is reached through its parent, so its removal shows that
    // deleting a list goes down to subtasks.
    TaskItem *oat = task(u"oat milk"_s).subtaskOf(milk).due(day(1, 8), true).reminders({ 0 }).build();
    TaskComment *note = comment(milk);
    // The control: same due time and reminder as milk but no list, so it and its notification must
    // survive.
    TaskItem *elsewhere = task(u"elsewhere"_s).due(day(1, 9), true).reminders({ 0 }).build();
    for (TaskItem *t : { milk, oat, elsewhere })
        NotificationService::reschedule(*t);
    settle();
    // One pending notification for each of the three tasks, from its single reminder.
    ASSERT_EQ(m_notifications.pending().size(), 3);
    m_state.setSidebarSelection(SidebarItem::list(list->id()));
    m_state.setSelectedTaskID(milk->id());
    // Built while the records still exist, since their ids are needed after the deletion.
    const Change removed[] = { { u"list"_s, list->id(), u"delete"_s },
                               { u"task"_s, milk->id(), u"delete"_s },
                               { u"task"_s, oat->id(), u"delete"_s },
                               { u"comment"_s, note->id(), u"delete"_s } };
    startFromEmptyOutbox();

    SidebarOperations::deleteList(*list, m_state, context());
    settle();

    EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::today());
    // Milk was the selected task, so deleting it has to clear that selection too.
    EXPECT_FALSE(m_state.selectedTaskID());
    EXPECT_EQ(titlesOf(allTasks()), QStringList { u"elsewhere"_s });
    ASSERT_EQ(m_notifications.pending().size(), 1);
    // A notification's identifier starts with its task's id, which shows whose notification is
    // left.
    EXPECT_TRUE(m_notifications.pending()[0].identifier.startsWith(UuidText::format(elsewhere->id())));
    expectQueued({ std::begin(removed), std::end(removed) });
    EXPECT_TRUE(activity().isEmpty());
}

TEST_F(SidebarOperationsTest, DeletingAnotherRecordLeavesTheSelection)
{
    auto *list = context().insert(new TaskList(u"A"_s));
    auto *tag = context().insert(new Tag(u"t"_s));
    auto *filter = context().insert(new SavedFilter(u"f"_s));
    auto *selected = context().insert(new TaskList(u"B"_s));
    // The selected task carries the tag that is deleted below: it loses the tag but stays
    // selected.
    TaskItem *tagged = task(u"tagged"_s).tagged(tag).build();
    m_state.setSidebarSelection(SidebarItem::list(selected->id()));
    m_state.setSelectedTaskID(tagged->id());

    SidebarOperations::deleteList(*list, m_state, context());
    SidebarOperations::deleteTag(*tag, m_state, context());
    SidebarOperations::deleteFilter(*filter, m_state, context());

    EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::list(selected->id()));
    EXPECT_EQ(m_state.selectedTaskID(), std::optional(tagged->id()));
    EXPECT_TRUE(tagged->tags().isEmpty());
}

TEST_F(SidebarOperationsTest, DeletingTheSelectedTagOrFilterFallsBackToToday)
{
    auto *tag = context().insert(new Tag(u"t"_s));
    auto *filter = context().insert(new SavedFilter(u"f"_s));
    TaskItem *tagged = task(u"tagged"_s).tagged(tag).build();
    startFromEmptyOutbox();

    m_state.setSidebarSelection(SidebarItem::tag(tag->id()));
    // The id is copied before the deletion, because the record is not to be read afterwards.
    const QUuid tagID = tag->id();
    SidebarOperations::deleteTag(*tag, m_state, context());
    EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::today());
    // Deleting a tag takes it off its tasks and leaves the tasks in the store, unlike deleting a
    // list.
    EXPECT_EQ(titlesOf(allTasks()), QStringList { u"tagged"_s });
    EXPECT_TRUE(tagged->tags().isEmpty());

    m_state.setSidebarSelection(SidebarItem::filter(filter->id()));
    const QUuid filterID = filter->id();
    SidebarOperations::deleteFilter(*filter, m_state, context());
    EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::today());
    expectQueued({ { u"tag"_s, tagID, u"delete"_s }, { u"filter"_s, filterID, u"delete"_s } });
}

TEST_F(SidebarOperationsTest, FoldersCreatedMovedRenamedAndDeletedAreQueued)
{
    // The fractional order shows how a new folder is placed: highest order plus one, 5.5 + 1 =
    // 6.5, and not a count of the folders.
    auto *existing = context().insert(new ListGroup(u"Old"_s, 5.5));
    ListGroup *created = SidebarOperations::addGroup(context());
    EXPECT_EQ(created->name(), u"New Folder"_s);
    EXPECT_EQ(created->sortOrder(), 6.5);
    EXPECT_TRUE(created->isExpanded());
    auto *a = context().insert(new TaskList(u"A"_s));
    auto *b = context().insert(new TaskList(u"B"_s));
    startFromEmptyOutbox();

    SidebarOperations::moveList(*a, existing, context());
    SidebarOperations::moveList(*b, existing, context());
    // A name of blanks and line breaks is empty once trimmed, so the call returns false and the
    // folder keeps its name.
    EXPECT_FALSE(SidebarOperations::renameGroup(*created, u"  \n "_s, context()));
    EXPECT_EQ(created->name(), u"New Folder"_s);
    EXPECT_TRUE(SidebarOperations::renameGroup(*created, u"  Home stuff "_s, context()));
    EXPECT_EQ(created->name(), u"Home stuff"_s);
    const QUuid existingID = existing->id();
    // Deleting a folder keeps its lists and clears their group, so a and b end up outside a
    // folder.
    SidebarOperations::deleteGroup(*existing, context());

    EXPECT_EQ(a->group(), nullptr);
    EXPECT_EQ(b->group(), nullptr);
    expectQueued({ { u"list"_s, a->id(), u"upsert"_s },
                   { u"list"_s, b->id(), u"upsert"_s },
                   { u"group"_s, created->id(), u"upsert"_s },
                   { u"group"_s, existingID, u"delete"_s } });
}

TEST_F(SidebarOperationsTest, FirstFolderGetsSortOrderOne)
{
    // With no folder in the store the highest order counts as 0, which gives 0 + 1.
    EXPECT_EQ(SidebarOperations::addGroup(context())->sortOrder(), 1);
}

TEST_F(SidebarOperationsTest, ListEditorTrimsRefusesEmptyNamesAndPlacesNewListsLast)
{
    EXPECT_EQ(SidebarOperations::nextListSortOrder(context()), 1);
    auto *folder = context().insert(new ListGroup(u"F"_s, 1));
    context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, 3, true));
    context().insert(new TaskList(u"Zero"_s, u"4772FA"_s, u"list.bullet"_s, 0, false));
    // The highest order decides, not the last list added: Inbox has 3 and Zero has 0, so the next
    // is 4. The Inbox is counted like other lists.
    EXPECT_EQ(SidebarOperations::nextListSortOrder(context()), 4);

    // Null as the first argument asks for a new list. A name that is empty once trimmed gives null
    // back, which callers have to expect.
    EXPECT_EQ(
        SidebarOperations::saveList(nullptr, { u" \t\n"_s, u"4772FA"_s, u"list.bullet"_s, nullptr }, 4, context()),
        nullptr);
    startFromEmptyOutbox();
    TaskList *created =
        SidebarOperations::saveList(nullptr, { u"  Big plans  "_s, u"E03131"_s, u"star"_s, folder }, 4, context());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->name(), u"Big plans"_s);
    EXPECT_EQ(created->sortOrder(), 4);
    EXPECT_EQ(created->group(), folder);
    EXPECT_FALSE(created->isInbox());

    // Editing keeps sortOrder and sharing; no folder takes it out of one.
    created->setIsShared(true);
    // An existing list is edited in place. The order argument applies to new lists, so 99 must
    // have no effect and the list stays at 4.
    SidebarOperations::saveList(created, { u"Plans"_s, u"35C759"_s, u"book"_s, nullptr }, 99, context());
    EXPECT_EQ(created->name(), u"Plans"_s);
    EXPECT_EQ(created->colorHex(), u"35C759"_s);
    EXPECT_EQ(created->icon(), u"book"_s);
    EXPECT_EQ(created->sortOrder(), 4);
    EXPECT_EQ(created->group(), nullptr);
    EXPECT_TRUE(created->isShared());
    expectQueued({ { u"list"_s, created->id(), u"upsert"_s } });

    // A partner's shared list takes the user's name, colour and icon, and goes out to the partner;
    // its sharing stays the partner's, and the folder the user's own.
    auto *theirs = context().insert(new TaskList(u"Household"_s, u"4772FA"_s, u"house"_s, 5, false));
    theirs->setIsShared(true);
    theirs->setReceivedFromPartner(true);
    startFromEmptyOutbox();
    EXPECT_EQ(SidebarOperations::saveList(theirs, { u"Home"_s, u"E03131"_s, u"star"_s, folder }, 99, context()),
              theirs);
    EXPECT_EQ(theirs->name(), u"Home"_s);
    EXPECT_EQ(theirs->colorHex(), u"E03131"_s);
    EXPECT_EQ(theirs->icon(), u"star"_s);
    EXPECT_EQ(theirs->group(), folder);
    EXPECT_EQ(theirs->sortOrder(), 5);
    EXPECT_TRUE(theirs->isShared());
    EXPECT_TRUE(theirs->receivedFromPartner());
    expectQueued({ { u"list"_s, theirs->id(), u"upsert"_s } });
}

TEST_F(SidebarOperationsTest, TagEditorTrimsAndRefusesEmptyNames)
{
    EXPECT_EQ(SidebarOperations::saveTag(nullptr, u"   "_s, u"35C759"_s, context()), nullptr);
    startFromEmptyOutbox();
    // As with lists, null creates a tag and an existing tag is edited in place, so the second call
    // returns the same pointer.
    Tag *tag = SidebarOperations::saveTag(nullptr, u" errands "_s, u"35C759"_s, context());
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->name(), u"errands"_s);
    Tag *same = SidebarOperations::saveTag(tag, u"chores"_s, u"E03131"_s, context());
    EXPECT_EQ(same, tag);
    EXPECT_EQ(tag->name(), u"chores"_s);
    EXPECT_EQ(tag->colorHex(), u"E03131"_s);
    expectQueued({ { u"tag"_s, tag->id(), u"upsert"_s } });
}

TEST_F(SidebarOperationsTest, SharingAListLogsItAndQueuesItsTasksComments)
{
    auto *list = context().insert(new TaskList(u"Home"_s));
    TaskItem *first = task(u"one"_s).in(list).build();
    TaskItem *second = task(u"two"_s).in(list).build();
    // Two comments on one task and one on another, so that the queueing has to go through both
    // tasks and through more than one comment of a task.
    const QList<TaskComment *> comments { comment(first), comment(first), comment(second) };
    startFromEmptyOutbox();

    // The first toggle shares the list, the second stops sharing it; both have to log an event and
    // queue the comments.
    for (const bool sharing : { true, false }) {
        SCOPED_TRACE(sharing);
        SidebarOperations::toggleShare(*list, context());
        EXPECT_EQ(list->isShared(), sharing);
        ASSERT_FALSE(activity().isEmpty());
        const ActivityEvent *entry = activity().constLast();
        EXPECT_EQ(entry->entityKind(), u"list"_s);
        EXPECT_EQ(entry->action(), sharing ? u"shared"_s : u"unshared"_s);
        // The event is marked shared in both directions, even for the unsharing, when the list
        // itself no longer is.
        EXPECT_TRUE(entry->isShared());
        QList<Change> expected { { u"list"_s, list->id(), u"upsert"_s }, { u"activity"_s, entry->id(), u"upsert"_s } };
        for (const TaskComment *c : comments)
            expected.append({ u"comment"_s, c->id(), u"upsert"_s });
        expectQueued(expected);
    }
    EXPECT_EQ(activity().size(), 2);
}

TEST_F(SidebarOperationsTest, TheInboxIsNeverShared)
{
    auto *inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, 0, true));
    // On the Inbox the toggle has no effect: the flag stays false and no event is logged.
    SidebarOperations::toggleShare(*inbox, context());
    EXPECT_FALSE(inbox->isShared());
    EXPECT_TRUE(activity().isEmpty());
}

// A list a partner shares is theirs: the user may leave it, which takes it and the partner's tasks
// from the user's devices and sends the user's own tasks in it to the Inbox, but never share it,
// stop sharing it or delete it for the partner.
TEST_F(SidebarOperationsTest, APartnersListCanBeLeftButNotUnshared)
{
    auto *household = context().insert(new TaskList(u"Household"_s));
    household->setIsShared(true);
    household->setReceivedFromPartner(true);
    TaskItem *sink = task(u"Fix sink"_s).in(household).build();
    // The sink came from the partner, while the washer is the user's own. Leaving the list removes
    // the first and keeps the second.
    sink->setReceivedFromPartner(true);
    TaskItem *washer = task(u"Buy a washer"_s).in(household).build();
    startFromEmptyOutbox();

    // On a received list the toggle changes nothing and logs nothing.
    SidebarOperations::toggleShare(*household, context());
    EXPECT_TRUE(household->isShared());
    EXPECT_EQ(SidebarOperations::deleteListMessage(*household),
              u"“Household” and its tasks will be removed from your devices. The person who shared it keeps the "
              u"list and every task in it; tasks you added move to your Inbox."_s);

    // Leaving deletes the list and the sink, so both ids are copied first.
    const QUuid householdID = household->id();
    const QUuid sinkID = sink->id();
    SidebarOperations::leaveList(*household, m_state, context());
    settle();
    EXPECT_EQ(titlesOf(allTasks()), QStringList { u"Buy a washer"_s });
    // Having no list puts a task in the Inbox. The washer lives on with a changed list, hence an
    // upsert where the sink gets a delete.
    EXPECT_EQ(washer->list(), nullptr);
    expectQueued({ { u"list"_s, householdID, u"delete"_s },
                   { u"task"_s, sinkID, u"delete"_s },
                   { u"task"_s, washer->id(), u"upsert"_s } });
    EXPECT_TRUE(activity().isEmpty());
}

TEST(SidebarMessagesTest, ConfirmationsNameTheRecordInTypographicQuotes)
{
    // Plain objects outside a store are enough, as the messages are made from the records' own
    // fields.
    TaskList list(u"Groceries"_s);
    Tag tag(u"urgent"_s);
    SavedFilter filter(u"Soon"_s);
    // The text depends on whose list it is: this one was not received from a partner, so it gets
    // the warning about permanent deletion and not the one about leaving.
    EXPECT_EQ(SidebarOperations::deleteListMessage(list),
              u"“Groceries” and all of its tasks will be permanently deleted. This cannot be undone."_s);
    EXPECT_EQ(SidebarOperations::deleteTagMessage(tag), u"The “urgent” tag will be removed from all of its tasks."_s);
    EXPECT_EQ(SidebarOperations::deleteFilterMessage(filter),
              u"The “Soon” saved filter will be removed. Your tasks stay where they are."_s);
}

TEST_F(SidebarOperationsTest, DroppedTasksMoveToTheListOrTakeTheTag)
{
    auto *list = context().insert(new TaskList(u"Target"_s));
    auto *tag = context().insert(new Tag(u"urgent"_s));
    TaskItem *a = task(u"a"_s).build();
    TaskItem *b = task(u"b"_s).in(list).build();
    // Four lines: two real tasks, one text that is no id, and one valid id with no task behind it.
    // Decoding drops the last two and keeps the order of the others.
    const QString ids = UuidText::format(a->id()) + u'\n' + UuidText::format(b->id()) + u"\nnot-an-id\n"_s
        + UuidText::format(QUuid::createUuid());
    const QList<TaskItem *> dragged = TaskDragPayload::decode(ids, context());
    EXPECT_EQ(dragged, (QList<TaskItem *> { a, b }));
    // Moves the clock on from the time the tasks were built, so that a modifiedAt equal to now has
    // to come from the move.
    m_clock.advance(60);
    startFromEmptyOutbox();

    // The result counts tasks changed, not tasks given: b is already in the list, so moving both
    // gives 1.
    EXPECT_EQ(SidebarOperations::moveTasks(dragged, *list, context()), 1);
    EXPECT_EQ(a->list(), list);
    EXPECT_EQ(a->modifiedAt(), m_clock.now());
    EXPECT_EQ(SidebarOperations::tagTasks(dragged, *tag, context()), 2);
    // Both tasks have the tag by now, so nothing changes and b holds it once.
    EXPECT_EQ(SidebarOperations::tagTasks(dragged, *tag, context()), 0);
    EXPECT_EQ(b->tags(), QList<Tag *> { tag });
    expectQueued({ { u"task"_s, a->id(), u"upsert"_s }, { u"task"_s, b->id(), u"upsert"_s } });
}
