/*
 * Checks that ActivityLogger writes an event, saves the context and queues sync changes, and that
 * it asks for a widget refresh and posts partner notices. A logged action goes through the context
 * first; after settle() the tests read the outbox, comparing only what was added since a
 * remembered size when several cases share it. The record's own change comes first, followed by
 * the event's if the event is shared.
 */
#include "core/services/activity/activitylogger.h"

#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/taskbuilder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
using Change = SyncChangeRecorder::Change;

class ActivityLoggerTest : public ServicesFixture {
protected:
    // A failed fetch reads as an empty list, so callers assert that it isn't empty before taking
    // its first or last event.
    [[nodiscard]] QList<ActivityEvent *> events() const { return context().fetch<ActivityEvent>().valueOr({}); }
};

TEST_F(ActivityLoggerTest, LoggingWritesTheEventAndSavesTheCallersEdits)
{
    auto *me = context().insert(new UserAccount(u"me@example.org"_s, u"Me"_s, u"4772FA"_s, true));
    TaskItem *task = TaskBuilder(context()).titled(u"Pay rent"_s).build();
    ASSERT_TRUE(context().save().isOk());
    // Left unsaved on purpose: hasChanges() being false at the end shows that logging saved this
    // edit along with the event.
    task->setPriority(3);
    // Moves past the moment the task was built, so createdAt can only match if it was taken when
    // logging.
    m_clock.advance(30);

    ActivityLogger::logTask(*task, ActivityLogger::Action::edited, u"Priority high"_s, context());

    ASSERT_EQ(events().size(), 1);
    const ActivityEvent *event = events().constFirst();
    EXPECT_EQ(event->entityKind(), u"task"_s);
    EXPECT_EQ(event->entityID(), task->id());
    EXPECT_EQ(event->entityTitle(), u"Pay rent"_s);
    EXPECT_EQ(event->action(), u"edited"_s);
    EXPECT_EQ(event->detail(), u"Priority high"_s);
    EXPECT_EQ(event->authorID(), me->id());
    EXPECT_FALSE(event->isShared());
    EXPECT_EQ(event->createdAt(), m_clock.now());
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(ActivityLoggerTest, TaskEditsQueueTheTaskAndForSharedOnesTheEvent)
{
    auto *sharedList = context().insert(new TaskList(u"Together"_s));
    sharedList->setIsShared(true);
    auto *privateList = context().insert(new TaskList(u"Mine"_s));
    settle();
    // Either the list or the task itself can make the event shared: a shared task in a private
    // list still queues it. The task's own change is queued in every row, even without a list.
    const struct {
        const char *name;
        TaskList *list;
        bool taskShared;
        bool eventQueued;
    } cases[] = {
        { "private list", privateList, false, false },
        { "no list", nullptr, false, false },
        { "shared list", sharedList, false, true },
        { "shared task", privateList, true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskBuilder builder(context());
        builder.titled(QString::fromUtf8(c.name)).in(c.list);
        if (c.taskShared)
            builder.shared();
        TaskItem *task = builder.build();
        // The outbox keeps growing from row to row, so each row compares only what came after this
        // point.
        const qsizetype before = outbox().size();

        ActivityLogger::logTask(*task, ActivityLogger::Action::completed, QString(), context());
        settle();

        QList<Change> expected { { u"task"_s, task->id(), u"upsert"_s } };
        ASSERT_FALSE(events().isEmpty());
        if (c.eventQueued)
            expected.append({ u"activity"_s, events().constLast()->id(), u"upsert"_s });
        EXPECT_EQ(outbox().mid(before), expected);
        EXPECT_EQ(events().constLast()->isShared(), c.eventQueued);
    }
}

TEST_F(ActivityLoggerTest, OnlySyncedKindsWithAnIdQueueTheRecord)
{
    const QUuid id = QUuid::createUuid();
    const struct {
        QString kind;
        std::optional<QUuid> entityID;
        bool shared;
        // Holds only the record's own change; the event's is appended below for shared rows. The
        // shared calendar row therefore expects one change, the event's, although its kind queues
        // no record.
        QList<Change> expected;
    } cases[] = {
        { u"habit"_s, id, false, { { u"habit"_s, id, u"upsert"_s } } },
        { u"focusSession"_s, id, false, { { u"focusSession"_s, id, u"upsert"_s } } },
        { u"partner"_s, id, false, {} },
        { u"calendar"_s, id, false, {} },
        { u"focus"_s, id, false, {} },
        { u"list"_s, std::nullopt, false, {} },
        { u"calendar"_s, id, true, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        const qsizetype before = outbox().size();
        ActivityLogger::log(c.kind, c.entityID, u"Item"_s, ActivityLogger::Action::shared, QString(), c.shared,
                            context());
        settle();
        QList<Change> expected = c.expected;
        ASSERT_FALSE(events().isEmpty());
        if (c.shared)
            expected.append({ u"activity"_s, events().constLast()->id(), u"upsert"_s });
        EXPECT_EQ(outbox().mid(before), expected);
    }
}

TEST_F(ActivityLoggerTest, WithSyncOffTheEventIsWrittenButNothingIsQueued)
{
    m_settings.setSyncEnabled(false);
    // Shared and with an id, so with sync on at least the event would be queued.
    ActivityLogger::log(u"list"_s, QUuid::createUuid(), u"Groceries"_s, ActivityLogger::Action::created, QString(),
                        true, context());
    settle();
    EXPECT_EQ(events().size(), 1);
    EXPECT_TRUE(outbox().isEmpty());
}

TEST_F(ActivityLoggerTest, AFailedSaveOfTheEventStillQueuesTheChange)
{
    TaskItem *task = TaskBuilder(context()).titled(u"Call Ann"_s).build();
    // Armed after the task is built, so the save that fails is the logger's.
    context().failNextSave(u"disk full"_s);

    ActivityLogger::logTask(*task, ActivityLogger::Action::created, QString(), context());
    settle();

    // The event stays in the context although its save failed, and the change is queued all the
    // same. The failure was armed for one save, so the next one succeeds.
    EXPECT_EQ(events().size(), 1);
    EXPECT_EQ(outbox(), (QList<Change> { { u"task"_s, task->id(), u"upsert"_s } }));
    EXPECT_TRUE(context().save().isOk());
}

TEST_F(ActivityLoggerTest, WithoutALocalAccountEventsHaveNoAuthor)
{
    // Built without the final true that the account in the first test carries, so it isn't taken
    // for the local one.
    context().insert(new UserAccount(u"partner@example.org"_s, u"Partner"_s));
    EXPECT_EQ(ActivityLogger::currentAccountID(context()), std::nullopt);
    ActivityLogger::log(u"partner"_s, std::nullopt, u"Partner"_s, ActivityLogger::Action::connected, QString(), false,
                        context());
    ASSERT_FALSE(events().isEmpty());
    EXPECT_EQ(events().constFirst()->authorID(), std::nullopt);

    // A lookup that fails also reads as no account, not as an error.
    context().failNextFetch(u"disk error"_s);
    EXPECT_EQ(ActivityLogger::currentAccountID(context()), std::nullopt);
}

TEST_F(ActivityLoggerTest, EveryLogAsksForOneWidgetRefresh)
{
    m_widgets.start(m_store.container());
    // Three logs within one minute of test time must fold into a single rebuild; a refresh for
    // each would give 3.
    QSignalSpy builds(&m_widgets, &WidgetSnapshotBuilder::rebuilt);
    for (int i = 0; i < 3; ++i)
        ActivityLogger::log(u"focus"_s, std::nullopt, u"Session"_s, u"completed"_s, QString(), false, context());
    settle();
    m_timers.advance(1min);
    EXPECT_EQ(builds.size(), 1);
}

TEST_F(ActivityLoggerTest, PartnerNoticesFollowTheNotificationPreferences)
{
    // A notice needs both switches on. The sound setting never holds one back, it only decides
    // whether the notice plays a sound.
    const struct {
        const char *name;
        bool enabled;
        bool partner;
        bool sound;
        bool posted;
    } cases[] = {
        { "all on", true, true, true, true },
        { "silent", true, true, false, true },
        { "partner notices off", true, false, true, false },
        { "notifications off", false, true, true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.setNotificationsEnabled(c.enabled);
        m_settings.setNotifyPartnerActivity(c.partner);
        m_settings.setNotificationSound(c.sound);
        // Delivered notices pile up across the rows, so the check is on growth by one or by none.
        const qsizetype before = m_notifications.delivered().size();

        ActivityLogger::notifyPartnerActivity(m_settings, u"Partner activity"_s, u"Ann completed <b>Pay rent</b>"_s);

        ASSERT_EQ(m_notifications.delivered().size(), before + (c.posted ? 1 : 0));
        if (!c.posted)
            continue;
        const NotificationRequest &notice = m_notifications.delivered().last();
        EXPECT_TRUE(notice.identifier.startsWith(u"partner-"_s));
        // "partner-" is 8 characters long, so mid(8) is the UUID alone, which must also be in
        // upper case.
        EXPECT_TRUE(UuidText::parse(notice.identifier.mid(8)).has_value());
        EXPECT_EQ(notice.identifier.mid(8), notice.identifier.mid(8).toUpper());
        EXPECT_EQ(notice.title, u"Partner activity"_s);
        // The body is passed on unchanged, tags included.
        EXPECT_EQ(notice.body, u"Ann completed <b>Pay rent</b>"_s);
        EXPECT_EQ(notice.playsSound, c.sound);
        // Without a fire date the notice is delivered at once, which is why nothing is pending
        // after the loop.
        EXPECT_EQ(notice.fireDate, std::nullopt);
    }
    EXPECT_TRUE(m_notifications.pending().isEmpty());
}
} // namespace
