#include "platform/notifications/desktopnotificationcenter.h"

#include "platform/notifications/notificationdelegate.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakenotificationpresenter.h"
#include "tests/support/faultydisk.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Decides as it is told and remembers the answers it was given.
class RecordingDelegate : public NotificationDelegate {
public:
    NotificationPresentation willPresent(const NotificationRequest &request, bool frontmost) override
    {
        asked.append({ request.identifier, frontmost });
        return request.identifier == hidden ? NotificationPresentation { false, false } : presentation;
    }
    void didReceive(const NotificationRequest &request, const QString &actionIdentifier) override
    {
        answers.append({ request.identifier, actionIdentifier });
    }

    NotificationPresentation presentation { true, true };
    QString hidden;
    QList<std::pair<QString, bool>> asked;
    QList<std::pair<QString, QString>> answers;
};

NotificationRequest oneShot(const QString &identifier, const QDateTime &at)
{
    NotificationRequest request { identifier, u"Dentist"_s, u"Due <today> & now"_s };
    request.fireDate = at;
    return request;
}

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

    [[nodiscard]] std::unique_ptr<DesktopNotificationCenter> start()
    {
        auto center = std::make_unique<DesktopNotificationCenter>(m_presenter, filePath());
        center->setDelegate(&m_delegate);
        return center;
    }
    // Stops the centre as the application would at quit, and starts a new one on the same file.
    void restart()
    {
        m_center.reset();
        m_center = start();
    }
    [[nodiscard]] QString filePath() const { return m_dir.filePath(u"notifications.json"_s); }
    [[nodiscard]] QStringList pendingIdentifiers() const
    {
        QStringList identifiers;
        m_center->pendingRequests([&identifiers](const QList<NotificationRequest> &pending) {
            for (const NotificationRequest &request : pending)
                identifiers.append(request.identifier);
        });
        QCoreApplication::processEvents();
        return identifiers;
    }
    // Lets the centre's first check and its save run.
    static void settle() { QCoreApplication::processEvents(); }

    QTemporaryDir m_dir;
    ZonedCalendar m_calendar { "Europe/Berlin" };
    FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    FakeNotificationPresenter m_presenter;
    RecordingDelegate m_delegate;
    std::unique_ptr<DesktopNotificationCenter> m_center;
};

TEST_F(DesktopNotificationCenterTest, PendingRequestsSurviveARestart)
{
    NotificationRequest dentist = oneShot(u"dentist"_s, m_calendar.at(2026, 3, 12, 9, 0));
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
    EXPECT_EQ(m_center->nextFireDate(), m_calendar.at(2026, 3, 12, 9, 0));
    EXPECT_TRUE(m_presenter.shown().isEmpty());
}

TEST_F(DesktopNotificationCenterTest, OneShotsMissedWhileNotRunningAreDeliveredWithinADay)
{
    struct Case {
        const char *what;
        qint64 secondsLate;
        bool delivered;
    };
    const Case cases[] = {
        { "an hour late", 3600, true },
        { "just under a day late", 24 * 3600 - 60, true },
        { "a day late", 24 * 3600, false },
        { "a week late", 7 * 24 * 3600, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_clock.set(m_calendar.at(2026, 3, 11, 10, 0));
        m_presenter.clear();
        m_center->add(oneShot(u"late"_s, m_clock.now().addSecs(60)));
        m_center.reset();

        m_clock.advance(60 + c.secondsLate);
        m_center = start();
        settle();

        EXPECT_EQ(m_presenter.shownIdentifiers(), c.delivered ? QStringList { u"late"_s } : QStringList());
        EXPECT_TRUE(pendingIdentifiers().isEmpty());
    }
}

TEST_F(DesktopNotificationCenterTest, AKillAsAReminderShowsLeavesAFileThatDoesNotDeliverItAgain)
{
    m_center->add(oneShot(u"dentist"_s, m_clock.now().addSecs(60)));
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
    m_center->deliverDue();
    ASSERT_EQ(m_presenter.shownIdentifiers(), (QStringList { u"dentist"_s, u"stretch"_s }));

    FakeNotificationPresenter restarted;
    DesktopNotificationCenter afterKill(restarted, killed);
    afterKill.deliverDue();

    EXPECT_TRUE(restarted.shown().isEmpty());
    EXPECT_EQ(afterKill.nextFireDate(), m_calendar.at(2026, 3, 11, 11, 0));
    QStringList waiting;
    afterKill.pendingRequests([&waiting](const QList<NotificationRequest> &pending) {
        for (const NotificationRequest &request : pending)
            waiting.append(request.identifier);
    });
    settle();
    EXPECT_EQ(waiting, (QStringList { u"stretch"_s, u"later"_s }));
}

TEST_F(DesktopNotificationCenterTest, ARepeatingRequestFiresAndWaitsForItsNextMatch)
{
    m_center->add(repeating(u"stretch"_s, { 10, 30, {} }));
    m_center->deliverDue();
    EXPECT_TRUE(m_presenter.shown().isEmpty());

    m_clock.set(m_calendar.at(2026, 3, 11, 10, 30));
    m_center->deliverDue();
    m_center->deliverDue();

    EXPECT_EQ(m_presenter.shownIdentifiers(), QStringList { u"stretch"_s });
    EXPECT_EQ(pendingIdentifiers(), QStringList { u"stretch"_s });
    EXPECT_EQ(m_center->nextFireDate(), m_calendar.at(2026, 3, 12, 10, 30));
}

TEST_F(DesktopNotificationCenterTest, RepeatingTimesFollowTheWallClockAcrossZoneAndClockChanges)
{
    m_center->add(repeating(u"stretch"_s, { 9, 0, {} }));
    ASSERT_EQ(m_center->nextFireDate(), m_calendar.at(2026, 3, 12, 9, 0));

    // The computer travels to New York, where it is now 05:00.
    ZonedCalendar newYork("America/New_York");
    m_center->deliverDue();
    EXPECT_EQ(m_center->nextFireDate(), newYork.at(2026, 3, 11, 9, 0));

    // The clock is set back two days: the next match is the one after the new now.
    m_clock.set(newYork.at(2026, 3, 9, 12, 0));
    m_center->deliverDue();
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
    m_center->add({ u"now"_s, u"Partner"_s, QString() });
    frontmost = false;
    m_clock.advance(60);
    m_center->deliverDue();

    EXPECT_EQ(m_delegate.asked,
              (QList<std::pair<QString, bool>> { { u"now"_s, true }, { u"hidden"_s, false }, { u"quiet"_s, false } }));
    EXPECT_EQ(m_presenter.shownIdentifiers(), (QStringList { u"now"_s, u"quiet"_s }));
    EXPECT_FALSE(m_presenter.shown().last().playsSound);
}

TEST_F(DesktopNotificationCenterTest, TwoHabitRemindersOfOneMinuteShowOnce)
{
    const QString habit = u"0F8E2C4A-1B3D-4E5F-8A9B-0C1D2E3F4A5B"_s;
    const QString otherHabit = u"1A2B3C4D-5E6F-4A8B-9C0D-1E2F3A4B5C6D"_s;
    const QVariantMap engine { { u"quorvale.kind"_s, u"habit"_s }, { u"quorvale.habitID"_s, habit } };
    m_center->add(repeating(u"habit-"_s + habit + u"-660"_s, { 11, 0, {} }));
    m_center->add(oneShot(u"habit-"_s + habit + u"-660-4"_s, m_calendar.at(2026, 3, 11, 11, 0)));
    m_center->add(repeating(u"quorvale.engine.habit."_s + habit + u".660.all"_s, { 11, 0, {} }, engine));
    m_center->add(repeating(u"habit-"_s + otherHabit + u"-660"_s, { 11, 0, {} }));
    m_center->add(repeating(u"habit-"_s + habit + u"-661"_s, { 11, 1, {} }));

    m_clock.set(m_calendar.at(2026, 3, 11, 11, 1));
    m_center->deliverDue();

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
    EXPECT_EQ(m_presenter.shown().first().actions.size(), 2);

    m_presenter.press(u"followup"_s, u"QUORVALE_SNOOZE"_s);
    m_presenter.press(u"never-shown"_s, u"QUORVALE_SNOOZE"_s);

    EXPECT_EQ(m_delegate.answers, (QList<std::pair<QString, QString>> { { u"followup"_s, u"QUORVALE_SNOOZE"_s } }));
}

TEST_F(DesktopNotificationCenterTest, ADamagedFileIsKeptAsideAndTheCentreStartsEmpty)
{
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
        const FaultyDisk full(FaultyDisk::Fault::NoSpaceOnWrite);
        m_center = start();
    }
    ASSERT_TRUE(QDir(m_dir.path()).entryList({ u"notifications.unreadable-*"_s }).isEmpty());

    m_center->add(oneShot(u"new"_s, m_clock.now().addSecs(60)));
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
    EXPECT_EQ(m_center->authorizationStatus(), NotificationCenter::AuthorizationStatus::Denied);
}
} // namespace
