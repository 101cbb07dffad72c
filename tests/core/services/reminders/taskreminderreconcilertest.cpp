#include "core/services/reminders/taskreminderreconciler.h"

#include "core/models/taskitem.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/taskservice.h"
#include "platform/notifications/desktopnotificationcenter.h"
#include "platform/notifications/memorynotificationcenter.h"
#include "platform/serviceslot.h"
#include "platform/uuidtext.h"
#include "tests/support/fakenotificationpresenter.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QFile>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin. The desktop centre keeps its pending
// requests in a file of the test's own.
class TaskReminderReconcilerTest : public ServicesFixture {
protected:
    TaskReminderReconcilerTest() { restart(); }

    // Starts the centre and the reconciler afresh on the file, as a launch does.
    void restart()
    {
        m_reconciler.reset();
        m_center.reset();
        m_center = std::make_unique<DesktopNotificationCenter>(m_presenter, m_file, m_timers);
        m_reconciler = std::make_unique<TaskReminderReconciler>(*m_center, m_timers);
        m_reconciler->start(m_store.container());
    }
    // Lets the launch delay run out, the pending list come back and every slice run.
    void catchUp()
    {
        m_timers.advance(TaskReminderReconciler::launchDelay);
        settle();
        finishCatchUp();
    }
    void finishCatchUp()
    {
        for (int slice = 0; slice < 1000 && m_reconciler->isCatchingUp(); ++slice)
            m_timers.advance(TaskReminderReconciler::sliceGap);
        ASSERT_FALSE(m_reconciler->isCatchingUp());
        settle();
    }
    [[nodiscard]] QList<NotificationRequest> pending() const
    {
        QList<NotificationRequest> requests;
        m_center->pendingRequests([&requests](const QList<NotificationRequest> &all) { requests = all; });
        settle();
        return requests;
    }
    [[nodiscard]] QMap<QString, QDateTime> pendingFireDates() const
    {
        QMap<QString, QDateTime> fireDates;
        for (const NotificationRequest &request : pending())
            fireDates.insert(request.identifier, request.fireDate.value_or(QDateTime()));
        return fireDates;
    }
    static QString idOf(const TaskItem *task, qint64 offset)
    {
        return UuidText::format(task->id()) + u'-' + QString::number(offset);
    }
    TaskItem *dueTask(const QString &title, const QDateTime &due, const QList<double> &offsets)
    {
        return task(title).due(due, true).reminders(offsets).build();
    }

    QTemporaryDir m_dir;
    QString m_file = m_dir.filePath(u"notifications.json"_s);
    FakeNotificationPresenter m_presenter;
    std::unique_ptr<DesktopNotificationCenter> m_center;
    std::unique_ptr<TaskReminderReconciler> m_reconciler;
};

TEST_F(TaskReminderReconcilerTest, ALaunchAfterTheFileWasRemovedBringsBackWhatTheTasksCallFor)
{
    TaskItem *dentist = dueTask(u"Dentist"_s, day(1, 9), { 0, 3600 });
    TaskItem *soon = dueTask(u"Call back"_s, day(0, 10, 30), { 0, 3600 }); // an hour before lies behind
    dueTask(u"Done"_s, day(1, 9), { 0 })->setIsCompleted(true);
    dueTask(u"Binned"_s, day(1, 9), { 0 })->setIsInTrash(true);
    dueTask(u"Past"_s, day(-1, 9), { 0 });
    task(u"Undated"_s).reminders({ 0 }).build();
    m_center->add(NotificationRequest {
        u"habit-walk"_s, u"Walk"_s, QString(), true, std::nullopt, {}, {}, RepeatingTime { 8, 0, {} } });
    catchUp();
    const QMap<QString, QDateTime> expected { { idOf(dentist, 0), day(1, 9) },
                                              { idOf(dentist, 3600), day(1, 8) },
                                              { idOf(soon, 0), day(0, 10, 30) },
                                              { u"habit-walk"_s, QDateTime() } }; // it repeats, without a date
    ASSERT_EQ(pendingFireDates(), expected);

    m_center.reset();
    ASSERT_TRUE(QFile::remove(m_file));
    restart();
    // Nothing until the launch delay is over, so the first window draws first.
    EXPECT_TRUE(pending().isEmpty());
    catchUp();

    QMap<QString, QDateTime> rebuilt = expected;
    rebuilt.remove(u"habit-walk"_s);
    EXPECT_EQ(pendingFireDates(), rebuilt);
    ASSERT_FALSE(pending().isEmpty());
    const NotificationRequest first = pending().constFirst();
    ASSERT_FALSE(NotificationService::requestsFor(*dentist).isEmpty());
    EXPECT_EQ(first, NotificationService::requestsFor(*dentist).constFirst());
    EXPECT_TRUE(m_presenter.shown().isEmpty());
}

TEST_F(TaskReminderReconcilerTest, ALaunchKeepsWhatIsPendingAndDropsWhatNoTaskCallsFor)
{
    TaskItem *dentist = dueTask(u"Dentist"_s, day(1, 9), { 0 });
    TaskItem *moved = dueTask(u"Moved"_s, day(1, 9), { 0 });
    TaskItem *done = dueTask(u"Done"_s, day(1, 9), { 0 });
    // An older copy of the file: the dentist's reminder with the words of its day, the moved
    // task's at its old time, the done task's from before it was completed, and a gone task's.
    ASSERT_FALSE(NotificationService::requestsFor(*dentist).isEmpty());
    NotificationRequest kept = NotificationService::requestsFor(*dentist).constFirst();
    kept.body = u"Written on another day"_s;
    ASSERT_FALSE(NotificationService::requestsFor(*moved).isEmpty());
    NotificationRequest early = NotificationService::requestsFor(*moved).constFirst();
    ASSERT_FALSE(NotificationService::requestsFor(*done).isEmpty());
    NotificationRequest stale = NotificationService::requestsFor(*done).constFirst();
    const NotificationRequest gone { UuidText::format(QUuid::createUuid()) + u"-0"_s, u"Gone"_s, QString(), true,
                                     day(2, 9) };
    const NotificationRequest snooze { u"quorvale.engine.snooze.A"_s, u"Snoozed"_s, QString(), true, day(0, 11) };
    m_center->add({ kept, early, stale, gone, snooze });
    moved->setDueDate(day(3, 9));
    done->setIsCompleted(true);

    catchUp();

    const QList<NotificationRequest> now = pending();
    EXPECT_EQ(pendingFireDates(),
              (QMap<QString, QDateTime> {
                  { idOf(dentist, 0), day(1, 9) }, { idOf(moved, 0), day(3, 9) }, { snooze.identifier, day(0, 11) } }));
    EXPECT_TRUE(now.contains(kept)); // already pending: left as it was
}

TEST_F(TaskReminderReconcilerTest, TasksAPullBroughtGetTheirRemindersReplaced)
{
    TaskItem *edited = dueTask(u"Dentist"_s, day(1, 9), { 0 });
    TaskItem *untouched = dueTask(u"Report"_s, day(1, 9), { 0 });
    TaskItem *deleted = dueTask(u"Gone"_s, day(1, 9), { 0 });
    catchUp();
    ASSERT_EQ(pending().size(), 3);
    NotificationRequest untouchedBefore = pending().at(1);

    // What a pull does to the store: a new task, a retitled and moved one, and a deleted one.
    TaskItem *inserted = dueTask(u"From the partner"_s, day(2, 9), { 0 });
    edited->setTitle(u"Dentist, moved"_s);
    edited->setDueDate(day(2, 10));
    const QUuid deletedID = deleted->id();
    context().remove(deleted);
    untouched->setTitle(u"Changed here, unseen"_s);
    m_reconciler->followTasks({ inserted->id(), edited->id(), deletedID });
    settle();

    const QList<NotificationRequest> now = pending();
    EXPECT_EQ(pendingFireDates(),
              (QMap<QString, QDateTime> { { idOf(edited, 0), day(2, 10) },
                                          { idOf(untouched, 0), day(1, 9) },
                                          { idOf(inserted, 0), day(2, 9) } }));
    ASSERT_FALSE(NotificationService::requestsFor(*edited).isEmpty());
    EXPECT_TRUE(now.contains(NotificationService::requestsFor(*edited).constFirst()));
    EXPECT_TRUE(now.contains(untouchedBefore));
}

// Remembers how many requests each call hands over or takes away.
class BatchRecordingCenter : public MemoryNotificationCenter {
public:
    using MemoryNotificationCenter::add;
    using MemoryNotificationCenter::MemoryNotificationCenter;

    void add(const QList<NotificationRequest> &requests) override
    {
        handed += requests.size();
        NotificationCenter::add(requests);
    }
    void removePendingRequests(const QStringList &identifiers) override
    {
        handed += identifiers.size();
        MemoryNotificationCenter::removePendingRequests(identifiers);
    }

    qsizetype handed = 0;
};

TEST_F(TaskReminderReconcilerTest, TheCatchUpHandsItsChangesToTheCentreASliceAtATime)
{
    m_reconciler.reset();
    QList<TaskItem *> tasks;
    for (int i = 0; i < 6; ++i)
        tasks.append(dueTask(u"Task %1"_s.arg(i), day(1, 9 + i), { 0, 3600 }));
    BatchRecordingCenter center;
    for (int i = 0; i < 3; ++i) {
        center.add(NotificationRequest { UuidText::format(QUuid::createUuid()) + u"-0"_s, u"Gone"_s, QString(), true,
                                         day(2, 9) });
    }
    center.handed = 0;
    TaskReminderReconciler reconciler(center, m_timers);
    reconciler.setSliceSize(8);
    const qsizetype changesPerSlice = 8 / TaskReminderReconciler::changeCost;
    reconciler.start(m_store.container());
    m_timers.advance(TaskReminderReconciler::launchDelay);
    settle();

    int handingSlices = 0;
    for (int slice = 0; slice < 100 && reconciler.isCatchingUp(); ++slice) {
        const qsizetype before = center.handed;
        m_timers.advance(TaskReminderReconciler::sliceGap);
        EXPECT_LE(center.handed - before, changesPerSlice) << "slice " << slice;
        handingSlices += center.handed > before ? 1 : 0;
    }

    ASSERT_FALSE(reconciler.isCatchingUp());
    EXPECT_EQ(center.handed, 3 + 12);
    EXPECT_EQ(handingSlices, (3 + 12 + changesPerSlice - 1) / changesPerSlice);
    QList<NotificationRequest> expected;
    for (const TaskItem *task : std::as_const(tasks))
        expected.append(NotificationService::requestsFor(*task));
    EXPECT_EQ(center.pending(), expected);
}

// A catch-up that goes through two pending requests or tasks, or one change, a slice, with edits
// made at one point of it (the parameter): before the pending list arrives (-1) or after that
// many more slices, while it compares or while it hands its changes over. Wherever they land,
// every task ends with exactly the reminders it calls for.
class TaskReminderCatchUpEditsTest : public TaskReminderReconcilerTest, public ::testing::WithParamInterface<int> {
protected:
    // The edits of tasks reach the desktop centre, as in the application.
    void restartOnDesktopCentre()
    {
        m_installation.reset();
        restart();
        m_reconciler->setSliceSize(2);
        m_installation.emplace(&NotificationCenter::setCurrent, m_center.get());
    }
    void edit()
    {
        TaskService::complete(*m_completed, context());
        TaskService::deleteForever(*m_deleted, context());
        m_remindedTwice->setReminderOffsets({ 0, 7200 });
        NotificationService::reschedule(*m_remindedTwice);
        // What a pull does: the store changed, then its tasks followed.
        m_pulled->setTitle(u"Moved by the partner"_s);
        m_pulled->setDueDate(day(4, 9));
        m_reconciler->followTasks({ m_pulled->id() });
        // An edit that leaves the reminders to whoever follows the store.
        m_moved->setDueDate(day(5, 9));
        NotificationService::reschedule(*dueTask(u"Added"_s, day(2, 12), { 0 }));
        settle();
    }
    [[nodiscard]] QMap<QString, QDateTime> whatTheTasksCallFor() const
    {
        QMap<QString, QDateTime> fireDates { { u"habit-walk"_s, QDateTime() } };
        for (const TaskItem *task : allTasks()) {
            for (const NotificationRequest &request : NotificationService::requestsFor(*task))
                fireDates.insert(request.identifier, *request.fireDate);
        }
        return fireDates;
    }

    std::optional<ScopedInstallation<NotificationCenter *>> m_installation;
    TaskItem *m_completed = dueTask(u"Completed"_s, day(1, 9), { 0 });
    TaskItem *m_deleted = dueTask(u"Deleted"_s, day(1, 9), { 0, 3600 });
    TaskItem *m_remindedTwice = dueTask(u"Reminded twice"_s, day(2, 9), { 0 });
    TaskItem *m_pulled = dueTask(u"Pulled"_s, day(3, 9), { 0 });
    TaskItem *m_moved = dueTask(u"Moved"_s, day(3, 10), { 0 });
    TaskItem *m_wrongTime = dueTask(u"Pending at the wrong time"_s, day(1, 11), { 0 });
    TaskItem *m_untouched = dueTask(u"Untouched"_s, day(1, 12), { 0, 3600 });
};

TEST_P(TaskReminderCatchUpEditsTest, EditsWhileTheCatchUpRunsEndWithWhatEveryTaskCallsFor)
{
    const int editAfterSlices = GetParam();
    restartOnDesktopCentre();
    // The file as an older copy left it: a gone task's reminder, one at an old time, a habit's.
    ASSERT_FALSE(NotificationService::requestsFor(*m_wrongTime).isEmpty());
    NotificationRequest wrongTime = NotificationService::requestsFor(*m_wrongTime).constFirst();
    wrongTime.fireDate = day(1, 8);
    const NotificationRequest gone { UuidText::format(QUuid::createUuid()) + u"-0"_s, u"Gone"_s, QString(), true,
                                     day(2, 9) };
    const NotificationRequest walk { u"habit-walk"_s, u"Walk"_s, QString(), true,
                                     std::nullopt,    {},        {},        RepeatingTime { 8, 0, {} } };
    m_center->add(QList<NotificationRequest> { gone, wrongTime, walk });

    m_timers.advance(TaskReminderReconciler::launchDelay);
    ASSERT_TRUE(m_reconciler->isCatchingUp());
    if (editAfterSlices < 0)
        edit();
    settle(); // the pending list arrives and the first slice runs
    for (int slice = 0; slice < editAfterSlices; ++slice)
        m_timers.advance(TaskReminderReconciler::sliceGap);
    if (editAfterSlices >= 0) {
        // Three pending requests and seven tasks take five slices, the ten changes ten more.
        ASSERT_TRUE(m_reconciler->isCatchingUp());
        edit();
    }
    finishCatchUp();

    EXPECT_EQ(pendingFireDates(), whatTheTasksCallFor());
    const QList<NotificationRequest> now = pending();
    ASSERT_FALSE(NotificationService::requestsFor(*m_pulled).isEmpty());
    EXPECT_TRUE(now.contains(NotificationService::requestsFor(*m_pulled).constFirst())) << "written anew";
    EXPECT_TRUE(m_presenter.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryPoint, TaskReminderCatchUpEditsTest, ::testing::Range(-1, 14));
} // namespace
