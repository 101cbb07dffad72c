/*
 * Drives a DesktopNotificationCenter through adding, delivering, restarting and failing writes,
 * with a clock and timers moved by hand and a presenter that records what it is told to show. The
 * fixture owns these fakes and a temporary folder, whose notifications.json carries the pending
 * list from one centre to the next. A typical test adds requests, moves the clock, runs the timers
 * or deliverDue(), and compares the presenter's record with the file. Writes run on another thread
 * and a due request shows after its write, so tests flush or wait before they look.
 */
#include "platform/notifications/desktopnotificationcenter.h"

#include "platform/notifications/notificationdelegate.h"
#include "platform/retrybackoff.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakenotificationpresenter.h"
#include "tests/support/faultydisk.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QWaitCondition>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Decides as it is told and remembers the answers it was given.
class RecordingDelegate : public NotificationDelegate {
public:
    NotificationPresentation willPresent(const NotificationRequest &request, bool frontmost) override
    {
        // Recorded before the decision, so a request that is then hidden still appears here, with
        // the frontmost value it was judged by.
        asked.append({ request.identifier, frontmost });
        return request.identifier == hidden ? NotificationPresentation { false, false } : presentation;
    }
    void didReceive(const NotificationRequest &request, const QString &actionIdentifier) override
    {
        answers.append({ request.identifier, actionIdentifier });
    }

    // The second flag is the sound: with { true, false } a request is shown with playsSound false.
    NotificationPresentation presentation { true, true };
    QString hidden;
    QList<std::pair<QString, bool>> asked;
    QList<std::pair<QString, QString>> answers;
};

// Holds every file write at its sync to disk, on whichever thread it runs, until opened.
class GatedDisk : public FileWriteCalls {
public:
    GatedDisk() = default;
    // Lets go of a write still held when a test returns early on a failed ASSERT; its thread would
    // otherwise wait for a gate nobody opens.
    ~GatedDisk() override { release(); }

    [[nodiscard]] int fsync(int descriptor) override
    {
        {
            // The lock ends with this inner block, before the real sync, so release() and
            // waitForHeldWrite() are not kept waiting by the disk.
            QMutexLocker lock(&m_mutex);
            // Counts arrivals and is not lowered again, so waitForHeldWrite() also notices a write
            // that came before it was called.
            ++m_held;
            // One condition serves both directions, the arrival here and the opening in release(),
            // so each waiter checks its own state again after waking.
            m_changed.wakeAll();
            while (!m_open)
                m_changed.wait(&m_mutex);
        }
        return FileWriteCalls::fsync(descriptor);
    }
    // Whether a write came to wait at the gate. One that failed before its sync (the real disk is
    // full) never comes, so the wait has an end.
    [[nodiscard]] bool waitForHeldWrite()
    {
        // One deadline for the whole loop: a wake-up that changes nothing does not start the ten
        // seconds afresh.
        const QDeadlineTimer deadline(std::chrono::seconds(10));
        QMutexLocker lock(&m_mutex);
        // Checked before the first wait, because the write may already be at the gate and its
        // wake-up gone by.
        while (m_held == 0) {
            if (!m_changed.wait(&m_mutex, deadline))
                return false;
        }
        return true;
    }
    void release()
    {
        // The gate stays open once opened, so later writes pass straight through and the
        // destructor may call this again after a test has.
        QMutexLocker lock(&m_mutex);
        m_open = true;
        m_changed.wakeAll();
    }

private:
    QMutex m_mutex;
    QWaitCondition m_changed;
    int m_held = 0;
    bool m_open = false;
    // Declared last so that it is built after, and destroyed before, the mutex, condition and
    // flags that fsync() uses.
    ScopedFileWriteCalls m_installed { *this };
};

NotificationRequest oneShot(const QString &identifier, const QDateTime &at)
{
    NotificationRequest request { identifier, u"Dentist"_s, u"Due <today> & now"_s };
    request.fireDate = at;
    return request;
}

// Leaves fireDate unset; the time alone decides when it fires. { 10, 30, {} } fires at 10:30 on
// any day, while a third value limits the days.
NotificationRequest repeating(const QString &identifier, RepeatingTime time, const QVariantMap &userInfo = {})
{
    NotificationRequest request { identifier, u"Stretch"_s, QString() };
    request.repeats = time;
    request.userInfo = userInfo;
    return request;
}

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class DesktopNotificationCenterTest : public ::testing::Test {
protected:
    DesktopNotificationCenterTest() { m_center = start(); }
    // A test's hook may hold its own locals, gone by the time the centre shows what is left.
    void TearDown() override { m_presenter.setBeforeShow({}); }

    [[nodiscard]] std::unique_ptr<DesktopNotificationCenter> start()
    {
        auto center = std::make_unique<DesktopNotificationCenter>(m_presenter, filePath(), m_timers);
        // Set before any timer or event runs, so the first check for overdue requests already has
        // a delegate to ask.
        center->setDelegate(&m_delegate);
        return center;
    }
    // Stops the centre as the application would at quit, and starts a new one on the same file.
    void restart()
    {
        // Assigning start() directly would build the new centre while the old one still lived, and
        // it would read the file before the old one had finished with it.
        m_center.reset();
        m_center = start();
    }
    [[nodiscard]] QString filePath() const { return m_dir.filePath(u"notifications.json"_s); }
    // The file's entries with their next fire times, as a launch would read them.
    [[nodiscard]] QList<std::pair<QString, QDateTime>> entriesInFile() const
    {
        QList<std::pair<QString, QDateTime>> entries;
        // Reads the disk and not the centre's memory, so changes still waiting for their write are
        // missing here; callers flush first.
        for (const PendingNotification &entry : PendingNotificationFile::read(filePath()).pending)
            entries.append({ entry.request.identifier, entry.nextFire });
        return entries;
    }
    [[nodiscard]] QStringList identifiersInFile() const
    {
        QStringList identifiers;
        for (const auto &[identifier, nextFire] : entriesInFile())
            identifiers.append(identifier);
        return identifiers;
    }
    [[nodiscard]] QStringList pendingIdentifiers() const
    {
        QStringList identifiers;
        m_center->pendingRequests([&identifiers](const QList<NotificationRequest> &pending) {
            for (const NotificationRequest &request : pending)
                identifiers.append(request.identifier);
        });
        // The answer may come through the event loop. It has to arrive before the return, because
        // the callback writes to the local list by reference.
        QCoreApplication::processEvents();
        return identifiers;
    }
    // Lets the centre's first check run, then waits for its file and what was delivered meanwhile.
    void settle()
    {
        // Advancing by nothing runs the timers that are due at once and leaves the others waiting.
        // The flush comes last so that it also covers changes made by that first check.
        m_timers.advance(std::chrono::milliseconds(0));
        QCoreApplication::processEvents();
        m_center->flush();
    }
    // Delivers what is due now, once the file no longer holds it.
    void deliver()
    {
        m_center->deliverDue();
        // deliverDue() alone may return with nothing shown yet: the showing waits until the write
        // is done.
        m_center->flush();
    }

    QTemporaryDir m_dir;
    ZonedCalendar m_calendar { "Europe/Berlin" };
    // Built from m_calendar, so it has to stay declared below it.
    FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    ManualTimers m_timers;
    FakeNotificationPresenter m_presenter;
    RecordingDelegate m_delegate;
    // Declared last so that it is destroyed first: a centre that goes finishes its writes and
    // shows what was due, and needs the folder, timers, presenter and delegate for that.
    std::unique_ptr<DesktopNotificationCenter> m_center;
};

TEST_F(DesktopNotificationCenterTest, PendingRequestsSurviveARestart)
{
    NotificationRequest dentist = oneShot(u"dentist"_s, m_calendar.at(2026, 3, 12, 9, 0));
    // The category, user info and sound are changed from what oneShot() gives, so the trip through
    // the file covers them as well.
    dentist.categoryIdentifier = u"TASK_REMINDER"_s;
    dentist.userInfo = { { u"quorvale.kind"_s, u"task"_s } };
    dentist.playsSound = false;
    const NotificationRequest stretch = repeating(u"stretch"_s, { 8, 15, 2 });
    m_center->add(dentist);
    m_center->add(stretch);
    settle();

    restart();

    QList<NotificationRequest> pending;
    m_center->pendingRequests([&pending](const QList<NotificationRequest> &requests) { pending = requests; });
    settle();
    EXPECT_EQ(pending, (QList<NotificationRequest> { dentist, stretch }));
    // The repeating request does not match Thursday the 12th; if it did, 08:15 that day would come
    // before the one-shot's 09:00.
    EXPECT_EQ(m_center->nextFireDate(), m_calendar.at(2026, 3, 12, 9, 0));
    EXPECT_TRUE(m_presenter.shown().isEmpty());
}

// The wait for a request further off than a minute ends after a minute, to look again at the
// clock; the request shows once its own time comes.
TEST_F(DesktopNotificationCenterTest, TheDeliveryTimerShowsARequestWhenItsTimeComes)
{
    using namespace std::chrono_literals;
    m_center->add(oneShot(u"dentist"_s, m_clock.now().addSecs(90)));
    settle();

    // The clock moves before the timers, because the timer's callback compares the requests with
    // the clock. After 60 of the 90 seconds there are 30 left, so the centre shows nothing and
    // waits again.
    m_clock.advance(60);
    m_timers.advance(60s);
    m_center->flush();
    EXPECT_TRUE(m_presenter.shown().isEmpty());
    EXPECT_EQ(pendingIdentifiers(), QStringList { u"dentist"_s });

    m_clock.advance(30);
    m_timers.advance(30s);
    m_center->flush();
    EXPECT_EQ(m_presenter.shownIdentifiers(), QStringList { u"dentist"_s });
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
}

TEST_F(DesktopNotificationCenterTest, OneShotsMissedWhileNotRunningAreDeliveredWithinADay)
{
    struct Case {
        const char *what;
        qint64 secondsLate;
        bool delivered;
    };
    // The limit itself is excluded: 24 * 3600 - 60 seconds, or 23 hours 59 minutes, is still
    // delivered, and exactly 24 hours is not.
    const Case cases[] = {
        { "an hour late", 3600, true },
        { "just under a day late", 24 * 3600 - 60, true },
        { "a day late", 24 * 3600, false },
        { "a week late", 7 * 24 * 3600, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts at 10:00 again, since the one before may have left the clock a week
        // ahead.
        m_clock.set(m_calendar.at(2026, 3, 11, 10, 0));
        m_presenter.clear();
        m_center->add(oneShot(u"late"_s, m_clock.now().addSecs(60)));
        // The request is due at 10:01 and the centre goes at 10:00, so the file is the one place
        // that still knows of it.
        m_center.reset();

        m_clock.advance(60 + c.secondsLate);
        m_center = start();
        settle();

        EXPECT_EQ(m_presenter.shownIdentifiers(), c.delivered ? QStringList { u"late"_s } : QStringList());
        // A request that came too late is dropped from the list as well, not kept for another try.
        EXPECT_TRUE(pendingIdentifiers().isEmpty());
    }
}

TEST_F(DesktopNotificationCenterTest, AKillAsAReminderShowsLeavesAFileThatDoesNotDeliverItAgain)
{
    m_center->add(oneShot(u"dentist"_s, m_clock.now().addSecs(60)));
    // Due at 10:01 together with the one-shot. The file must have moved this one on to the next
    // day before the first of the two shows, or the copy taken then would deliver it a second
    // time.
    m_center->add(repeating(u"stretch"_s, { 10, 1, {} }));
    m_center->add(oneShot(u"later"_s, m_clock.now().addSecs(3600)));
    settle();
    // The file as a kill at the first notification's showing would leave it.
    const QString killed = m_dir.filePath(u"killed.json"_s);
    m_presenter.setBeforeShow([&](const NotificationRequest &) {
        if (!QFile::exists(killed)) {
            EXPECT_TRUE(QFile::copy(filePath(), killed));
        }
    });
    m_clock.advance(60);
    deliver();
    ASSERT_EQ(m_presenter.shownIdentifiers(), (QStringList { u"dentist"_s, u"stretch"_s }));

    // A presenter of its own keeps what the second centre shows apart from what the first one
    // already did.
    FakeNotificationPresenter restarted;
    DesktopNotificationCenter afterKill(restarted, killed, m_timers);
    afterKill.deliverDue();
    afterKill.flush();

    EXPECT_TRUE(restarted.shown().isEmpty());
    // The request named later is due at 11:00 today, ahead of the repeating one's next match at
    // 10:01 tomorrow.
    EXPECT_EQ(afterKill.nextFireDate(), m_calendar.at(2026, 3, 11, 11, 0));
    QStringList waiting;
    afterKill.pendingRequests([&waiting](const QList<NotificationRequest> &pending) {
        for (const NotificationRequest &request : pending)
            waiting.append(request.identifier);
    });
    settle();
    EXPECT_EQ(waiting, (QStringList { u"stretch"_s, u"later"_s }));
}

TEST_F(DesktopNotificationCenterTest, ADueRequestShowsOnlyOnceTheFileNoLongerHoldsIt)
{
    m_center->add(oneShot(u"dentist"_s, m_clock.now().addSecs(60)));
    m_center->add(oneShot(u"later"_s, m_clock.now().addSecs(3600)));
    settle();
    QStringList inFileAtShow;
    m_presenter.setBeforeShow([&](const NotificationRequest &) { inFileAtShow = identifiersInFile(); });
    // Installed after settle(), whose flush would otherwise wait at the closed gate with this
    // thread unable to open it. For the same reason the test does not flush until the gate is
    // open.
    GatedDisk disk;

    m_clock.advance(60);
    m_center->deliverDue();
    ASSERT_TRUE(disk.waitForHeldWrite());
    // Gives a showing already queued the chance to come out, so that the empty list below means
    // something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_presenter.shown().isEmpty()) << "the file still holds it";
    EXPECT_TRUE(m_center->hasUnwrittenChanges());

    disk.release();
    // The write ends on its own thread and the showing follows through the event loop, which
    // qWaitFor keeps running.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_presenter.shown().isEmpty(); }));
    EXPECT_EQ(m_presenter.shownIdentifiers(), QStringList { u"dentist"_s });
    EXPECT_EQ(inFileAtShow, QStringList { u"later"_s });
    EXPECT_FALSE(m_center->hasUnwrittenChanges());
}

TEST_F(DesktopNotificationCenterTest, AQuitWhileTheFileIsWrittenLeavesTheLastStateAndShowsWhatWasDue)
{
    m_center->add(oneShot(u"dentist"_s, m_clock.now().addSecs(60)));
    m_center->add(oneShot(u"later"_s, m_clock.now().addSecs(3600)));
    settle();
    {
        GatedDisk disk;
        m_clock.advance(60);
        m_center->deliverDue();
        ASSERT_TRUE(disk.waitForHeldWrite());
        // Changes made while the write runs, still waiting for a write of their own at the quit.
        m_center->add(oneShot(u"added"_s, m_clock.now().addSecs(7200)));
        m_center->removePendingRequests({ u"later"_s });
        // The gate opens before the centre goes: the destructor finishes the writes, and this
        // thread is the one that would have to open it.
        disk.release();
        m_center.reset();
    }

    EXPECT_EQ(m_presenter.shownIdentifiers(), QStringList { u"dentist"_s });
    // The held write was begun with the request named later still pending and the added one
    // unknown, so this list can come from a further write made at the quit alone.
    EXPECT_EQ(identifiersInFile(), QStringList { u"added"_s });
}

// Space returns after a delivery whose write failed: the file lets go of the delivered request
// without any further change, so a restart does not show it again.
TEST_F(DesktopNotificationCenterTest, AWriteThatFailedIsTriedAgainUntilTheFileHoldsTheList)
{
    m_center->add(oneShot(u"dentist"_s, m_clock.now().addSecs(60)));
    m_center->add(oneShot(u"later"_s, m_clock.now().addSecs(3600)));
    settle();
    {
        const FaultyDisk full(FaultyDisk::Fault::NoSpaceOnWrite);
        m_clock.advance(60);
        deliver();
        // The first try again finds the disk still full.
        m_timers.advance(RetryBackoff::longestDelay);
        m_center->flush();
    }
    // A failed write does not hold the reminder back. It has shown while the file still lists it,
    // so a restart at this point would show it again.
    ASSERT_EQ(m_presenter.shownIdentifiers(), QStringList { u"dentist"_s });
    ASSERT_EQ(identifiersInFile(), (QStringList { u"dentist"_s, u"later"_s }));
    EXPECT_TRUE(m_center->hasUnwrittenChanges());

    // The longest delay is enough whatever wait the backoff has reached after two failures.
    m_timers.advance(RetryBackoff::longestDelay);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_center->hasUnwrittenChanges(); }));
    EXPECT_EQ(identifiersInFile(), QStringList { u"later"_s });
    restart();
    settle();
    // The presenter's record spans both centres, so a second delivery after the restart would
    // appear as a second entry.
    EXPECT_EQ(m_presenter.shownIdentifiers(), QStringList { u"dentist"_s });
}

TEST_F(DesktopNotificationCenterTest, TheFileFollowsEveryKindOfChange)
{
    using Entries = QList<std::pair<QString, QDateTime>>;
    // Creating a ZonedCalendar changes the zone the centre works in, so this stays empty until the
    // last step fills it, and then lives on for the checks that follow.
    std::optional<ZonedCalendar> newYork;
    struct Step {
        const char *what;
        std::function<void()> change;
        // A function and not a ready list, because the last step's expectation reads newYork,
        // which has no value until that step's change has run.
        std::function<Entries()> expected;
    };
    const Step steps[] = {
        { "added one by one",
          [&] {
              m_center->add(oneShot(u"a"_s, m_calendar.at(2026, 3, 11, 11, 0)));
              m_center->add(repeating(u"r"_s, { 10, 30, {} }));
              m_center->add(oneShot(u"b"_s, m_calendar.at(2026, 3, 11, 12, 0)));
          },
          [&] {
              return Entries { { u"a"_s, m_calendar.at(2026, 3, 11, 11, 0) },
                               { u"r"_s, m_calendar.at(2026, 3, 11, 10, 30) },
                               { u"b"_s, m_calendar.at(2026, 3, 11, 12, 0) } };
          } },
        { "added as a list, a later request replacing an earlier one",
          [&] {
              // The replaced request keeps its place in the list and takes the new time, 10:45 for
              // 12:00. Of the two requests with one identifier in the same call, the second, at
              // 15:00, wins.
              m_center->add(QList<NotificationRequest> { oneShot(u"b"_s, m_calendar.at(2026, 3, 11, 10, 45)),
                                                         oneShot(u"c"_s, m_calendar.at(2026, 3, 11, 14, 0)),
                                                         oneShot(u"c"_s, m_calendar.at(2026, 3, 11, 15, 0)) });
          },
          [&] {
              return Entries { { u"a"_s, m_calendar.at(2026, 3, 11, 11, 0) },
                               { u"r"_s, m_calendar.at(2026, 3, 11, 10, 30) },
                               { u"b"_s, m_calendar.at(2026, 3, 11, 10, 45) },
                               { u"c"_s, m_calendar.at(2026, 3, 11, 15, 0) } };
          } },
        { "removed",
          [&] {
              // An identifier that is not pending is passed over without disturbing the removal of
              // the others.
              m_center->removePendingRequests({ u"a"_s, u"unknown"_s });
          },
          [&] {
              return Entries { { u"r"_s, m_calendar.at(2026, 3, 11, 10, 30) },
                               { u"b"_s, m_calendar.at(2026, 3, 11, 10, 45) },
                               { u"c"_s, m_calendar.at(2026, 3, 11, 15, 0) } };
          } },
        { "delivered: a one-shot gone, a repeating one moved on",
          [&] {
              // At 10:50 both the 10:30 and the 10:45 request are due. The one-shot leaves the
              // list and the repeating one goes to 10:30 on the 12th.
              m_clock.set(m_calendar.at(2026, 3, 11, 10, 50));
              m_center->deliverDue();
          },
          [&] {
              return Entries { { u"r"_s, m_calendar.at(2026, 3, 12, 10, 30) },
                               { u"c"_s, m_calendar.at(2026, 3, 11, 15, 0) } };
          } },
        { "moved to another zone, where it is 05:50",
          [&] {
              newYork.emplace("America/New_York");
              // The check for due requests is also where the new zone is noticed. At 05:50 the
              // wall clock has yet to reach 10:30, so the repeating request comes back from the
              // 12th to the 11th, while the one-shot keeps its instant.
              m_center->deliverDue();
          },
          [&] {
              return Entries { { u"r"_s, newYork->at(2026, 3, 11, 10, 30) },
                               { u"c"_s, m_calendar.at(2026, 3, 11, 15, 0) } };
          } },
    };
    // The steps build on each other: each starts from the list the one before left, so their order
    // matters.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        m_center->flush();
        EXPECT_EQ(entriesInFile(), step.expected());
    }
    EXPECT_EQ(PendingNotificationFile::read(filePath()).timeZone.id(), QByteArray("America/New_York"));
    EXPECT_EQ(m_presenter.shownIdentifiers(), (QStringList { u"r"_s, u"b"_s }));
}

TEST_F(DesktopNotificationCenterTest, ARepeatingRequestFiresAndWaitsForItsNextMatch)
{
    m_center->add(repeating(u"stretch"_s, { 10, 30, {} }));
    deliver();
    EXPECT_TRUE(m_presenter.shown().isEmpty());

    m_clock.set(m_calendar.at(2026, 3, 11, 10, 30));
    deliver();
    // A second check within the same minute must not fire it again; the first has already moved it
    // on to the next day.
    deliver();

    EXPECT_EQ(m_presenter.shownIdentifiers(), QStringList { u"stretch"_s });
    EXPECT_EQ(pendingIdentifiers(), QStringList { u"stretch"_s });
    EXPECT_EQ(m_center->nextFireDate(), m_calendar.at(2026, 3, 12, 10, 30));
}

TEST_F(DesktopNotificationCenterTest, RepeatingTimesFollowTheWallClockAcrossZoneAndClockChanges)
{
    // It is 10:00, so today's 09:00 has passed and the first match is tomorrow's.
    m_center->add(repeating(u"stretch"_s, { 9, 0, {} }));
    ASSERT_EQ(m_center->nextFireDate(), m_calendar.at(2026, 3, 12, 9, 0));

    // The computer travels to New York, where it is now 05:00.
    ZonedCalendar newYork("America/New_York");
    // In New York 09:00 is still four hours ahead, so the next match moves from the 12th to the
    // 11th.
    deliver();
    EXPECT_EQ(m_center->nextFireDate(), newYork.at(2026, 3, 11, 9, 0));

    // The clock is set back two days: the next match is the one after the new now.
    m_clock.set(newYork.at(2026, 3, 9, 12, 0));
    // Without working the match out anew the request would stay silent until the 11th, missing the
    // 10th.
    deliver();
    EXPECT_EQ(m_center->nextFireDate(), newYork.at(2026, 3, 10, 9, 0));
    EXPECT_TRUE(m_presenter.shown().isEmpty());
}

TEST_F(DesktopNotificationCenterTest, TheDelegateDecidesAtDeliveryWhetherAndHowItShows)
{
    bool frontmost = true;
    m_center->setFrontmostCheck([&frontmost] { return frontmost; });
    m_delegate.hidden = u"hidden"_s;
    m_delegate.presentation = { true, false };

    m_center->add(oneShot(u"hidden"_s, m_clock.now().addSecs(60)));
    m_center->add(oneShot(u"quiet"_s, m_clock.now().addSecs(60)));
    // Without a fire date it shows at once, while frontmost is still true; the two others are
    // judged a minute later, when it is false.
    m_center->add({ u"now"_s, u"Partner"_s, QString() });
    frontmost = false;
    m_clock.advance(60);
    deliver();

    EXPECT_EQ(m_delegate.asked,
              (QList<std::pair<QString, bool>> { { u"now"_s, true }, { u"hidden"_s, false }, { u"quiet"_s, false } }));
    EXPECT_EQ(m_presenter.shownIdentifiers(), (QStringList { u"now"_s, u"quiet"_s }));
    // Stops the test here if nothing was shown, since last() needs a list that is not empty.
    ASSERT_FALSE(m_presenter.shown().isEmpty());
    EXPECT_FALSE(m_presenter.shown().last().playsSound);
}

TEST_F(DesktopNotificationCenterTest, TwoHabitRemindersOfOneMinuteShowOnce)
{
    const QString habit = u"0F8E2C4A-1B3D-4E5F-8A9B-0C1D2E3F4A5B"_s;
    const QString otherHabit = u"1A2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D"_s;
    const QVariantMap engine { { u"quorvale.kind"_s, u"habit"_s }, { u"quorvale.habitID"_s, habit } };
    // The number in the identifier is the minute of the day: 11 * 60 = 660 is 11:00, and 661 is
    // 11:01.
    m_center->add(repeating(u"habit-"_s + habit + u"-660"_s, { 11, 0, {} }));
    m_center->add(oneShot(u"habit-"_s + habit + u"-660-4"_s, m_calendar.at(2026, 3, 11, 11, 0)));
    m_center->add(repeating(u"quorvale.engine.habit."_s + habit + u".660.all"_s, { 11, 0, {} }, engine));
    m_center->add(repeating(u"habit-"_s + otherHabit + u"-660"_s, { 11, 0, {} }));
    m_center->add(repeating(u"habit-"_s + habit + u"-661"_s, { 11, 1, {} }));

    // By 11:01 all five are due in one pass. Three are for the same habit at minute 660, and of
    // those the one carrying the habit's user info shows; another habit or another minute is not a
    // duplicate.
    m_clock.set(m_calendar.at(2026, 3, 11, 11, 1));
    deliver();

    EXPECT_EQ(m_presenter.shownIdentifiers(),
              (QStringList { u"quorvale.engine.habit."_s + habit + u".660.all"_s, u"habit-"_s + otherHabit + u"-660"_s,
                             u"habit-"_s + habit + u"-661"_s }));
}

TEST_F(DesktopNotificationCenterTest, AnAnswerReachesTheDelegateWithItsRequest)
{
    m_center->setNotificationCategories(
        { { u"TASK_REMINDER"_s,
            { { u"QUORVALE_COMPLETE"_s, u"Complete"_s }, { u"QUORVALE_SNOOZE"_s, u"Snooze 15m"_s } } } });
    NotificationRequest followUp { u"followup"_s, u"Dentist"_s, QString() };
    followUp.categoryIdentifier = u"TASK_REMINDER"_s;
    m_center->add(followUp);
    ASSERT_EQ(m_presenter.shown().size(), 1);
    // The request names just its category; the two buttons come from the categories set
    // beforehand.
    EXPECT_EQ(m_presenter.shown().first().actions.size(), 2);

    m_presenter.press(u"followup"_s, u"QUORVALE_SNOOZE"_s);
    // An answer to an identifier that was not shown has no request to go with it, so the delegate
    // hears nothing of it.
    m_presenter.press(u"never-shown"_s, u"QUORVALE_SNOOZE"_s);

    EXPECT_EQ(m_delegate.answers, (QList<std::pair<QString, QString>> { { u"followup"_s, u"QUORVALE_SNOOZE"_s } }));
}

TEST_F(DesktopNotificationCenterTest, ADamagedFileIsKeptAsideAndTheCentreStartsEmpty)
{
    // The centre goes first, so that no write of its own at the end can replace the damaged
    // content put there next.
    m_center.reset();
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ \"version\": 1, \"pending\": [ trunc");
    file.close();

    m_center = start();
    m_center->add(oneShot(u"new"_s, m_clock.now().addSecs(60)));
    settle();

    EXPECT_EQ(pendingIdentifiers(), QStringList { u"new"_s });
    const QStringList copies = QDir(m_dir.path()).entryList({ u"notifications.unreadable-*"_s });
    ASSERT_EQ(copies.size(), 1);
    QFile copy(m_dir.filePath(copies.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The copy holds the damaged bytes unchanged, including what could not be parsed.
    EXPECT_EQ(copy.readAll(), QByteArray("{ \"version\": 1, \"pending\": [ trunc"));
}

TEST_F(DesktopNotificationCenterTest, ADamagedFileThatFoundNoRoomForItsCopyIsCopiedBeforeItIsReplaced)
{
    m_center.reset();
    const QByteArray damaged = "{ \"version\": 1, \"pending\": [ trunc";
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    {
        // The disk is full just while the centre starts, so reading finds the damage but the copy
        // cannot be made yet.
        const FaultyDisk full(FaultyDisk::Fault::NoSpaceOnWrite);
        m_center = start();
    }
    ASSERT_TRUE(QDir(m_dir.path()).entryList({ u"notifications.unreadable-*"_s }).isEmpty());

    m_center->add(oneShot(u"new"_s, m_clock.now().addSecs(60)));
    // The first write of the new list would replace the damaged bytes, so the copy has to be made
    // before it.
    settle();

    const QStringList copies = QDir(m_dir.path()).entryList({ u"notifications.unreadable-*"_s });
    ASSERT_EQ(copies.size(), 1);
    QFile copy(m_dir.filePath(copies.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
    restart();
    EXPECT_EQ(pendingIdentifiers(), QStringList { u"new"_s });
}

TEST_F(DesktopNotificationCenterTest, AuthorizationFollowsTheDesktopService)
{
    EXPECT_EQ(m_center->authorizationStatus(), NotificationCenter::AuthorizationStatus::Authorized);
    m_presenter.setAvailable(false);
    // The status follows the presenter's availability without a restart or a turn of the event
    // loop.
    EXPECT_EQ(m_center->authorizationStatus(), NotificationCenter::AuthorizationStatus::Denied);
}
} // namespace
