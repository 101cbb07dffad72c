/*
 * Drives the desktop notification presenter over a private D-Bus session bus, with a fake daemon
 * in the place of the desktop's service. The fixture opens two connections to that bus: the daemon
 * is published on one and the presenter talks through the other, so calls and signals really cross
 * the bus. Tests that need a daemon publish it before they build the presenter, then show requests
 * and wait for the calls it records. Signals emitted by the daemon travel the other way, and spies
 * on the presenter catch them.
 */
#include "platform/notifications/freedesktopnotifications.h"

#include "platform/notifications/notificationcenter.h"
#include "tests/support/fakenotificationdaemon.h"
#include "tests/support/printers.h"
#include "tests/support/privatesessionbus.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class FreedesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp, so the connections below are made only when there is a bus
        // to connect to.
        if (!m_bus.isRunning())
            GTEST_SKIP() << "dbus-daemon is not available";
        m_serviceBus = m_bus.connect(u"service"_s);
        m_clientBus = m_bus.connect(u"client"_s);
    }

    // A failed assertion returns from this helper alone: the test is marked as failed, but its
    // body carries on.
    void publish(FakeNotificationDaemon &service) { ASSERT_TRUE(service.publish(m_serviceBus)); }

    static NotificationRequest followUp()
    {
        // The body holds a tag and an ampersand on purpose, so that the tests can see both arrive
        // escaped.
        NotificationRequest request { u"quorvale.engine.followup.A"_s, u"Pay rent"_s,
                                      u"Was due <b>Today</b> & more"_s };
        request.categoryIdentifier = u"TASK_REMINDER"_s;
        return request;
    }
    static inline const QList<NotificationAction> buttons { { u"QUORVALE_COMPLETE"_s, u"Complete"_s },
                                                            { u"QUORVALE_SNOOZE"_s, u"Snooze 15m"_s } };

    // Declared before the connections, so that it is destroyed after them.
    PrivateSessionBus m_bus;
    // Both connections are placeholders until SetUp assigns them, as QDBusConnection has no
    // default constructor.
    QDBusConnection m_serviceBus { QString() };
    QDBusConnection m_clientBus { QString() };
};

TEST_F(FreedesktopNotificationsTest, NotifiesWithButtonsAndAnswersTheirActions)
{
    FakeNotificationDaemon service({ u"body"_s, u"body-markup"_s, u"actions"_s });
    publish(service);
    FreedesktopNotifications presenter(m_clientBus);
    QSignalSpy answers(&presenter, &NotificationPresenter::actionInvoked);
    ASSERT_TRUE(presenter.isAvailable());

    presenter.show(followUp(), buttons, true);
    // The call crosses the bus asynchronously, so the event loop has to run until the daemon has
    // recorded it.
    ASSERT_TRUE(QTest::qWaitFor([&service] { return service.calls.size() == 1; }, 5000));
    const auto &call = service.calls.first();
    // Zero asks the service for a new notification, not for the replacement of one.
    EXPECT_EQ(call.replacesID, 0u);
    EXPECT_EQ(call.summary, u"Pay rent"_s);
    // The service offers body-markup, yet the request's text is plain: it must be escaped, so that
    // the user reads the tag as typed.
    EXPECT_EQ(call.body, u"Was due &lt;b&gt;Today&lt;/b&gt; &amp; more"_s);
    // A click on the notification itself comes first, then the buttons.
    EXPECT_EQ(call.actions,
              (QStringList { u"default"_s, u"Open"_s, u"QUORVALE_COMPLETE"_s, u"Complete"_s, u"QUORVALE_SNOOZE"_s,
                             u"Snooze 15m"_s }));
    EXPECT_EQ(call.hints.value(u"sound-name"_s).toString(), u"message-new-instant"_s);

    // Shown again under the same identifier, it replaces the first once the service has named it;
    // the answer to a button names the request.
    presenter.show(followUp(), buttons, false);
    ASSERT_TRUE(QTest::qWaitFor([&service] { return service.calls.size() == 2; }, 5000));
    // The daemon's signals below use the same id, 7. A presenter that had not kept it from the
    // first call would send 0 here.
    EXPECT_EQ(service.calls[1].replacesID, 7u);
    EXPECT_TRUE(service.calls[1].hints.value(u"suppress-sound"_s).toBool());

    ASSERT_TRUE(service.emitSignal(u"ActionInvoked"_s, { 7u, u"QUORVALE_SNOOZE"_s }));
    ASSERT_TRUE(service.emitSignal(u"ActionInvoked"_s, { 99u, u"QUORVALE_SNOOZE"_s })); // another application's
    ASSERT_TRUE(answers.wait(5000));
    // The bus keeps one sender's signals in order: the close that follows arrives after the other
    // application's action.
    QSignalSpy closed(&presenter, &NotificationPresenter::closed);
    ASSERT_TRUE(service.emitSignal(u"NotificationClosed"_s, { 7u, 2u }));
    ASSERT_TRUE(closed.wait(5000));
    // Of the two actions emitted, only the one for id 7 may have come through; the one for 99
    // matches nothing this presenter has shown.
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.first().at(0).toString(), u"quorvale.engine.followup.A"_s);
    EXPECT_EQ(answers.first().at(1).toString(), u"QUORVALE_SNOOZE"_s);

    // Once closed, the next one is new again.
    presenter.show(followUp(), buttons, true);
    ASSERT_TRUE(QTest::qWaitFor([&service] { return service.calls.size() == 3; }, 5000));
    EXPECT_EQ(service.calls[2].replacesID, 0u);
}

TEST_F(FreedesktopNotificationsTest, AServiceWithoutButtonsGetsNone)
{
    // With no "actions" among the capabilities, the buttons passed to show must be left out, the
    // default click included.
    FakeNotificationDaemon service({ u"body"_s });
    publish(service);
    FreedesktopNotifications presenter(m_clientBus);

    presenter.show(followUp(), buttons, true);
    ASSERT_TRUE(QTest::qWaitFor([&service] { return service.calls.size() == 1; }, 5000));
    EXPECT_TRUE(service.calls.first().actions.isEmpty());
    EXPECT_EQ(service.calls.first().body, u"Was due &lt;b&gt;Today&lt;/b&gt; &amp; more"_s);
}

TEST_F(FreedesktopNotificationsTest, ANotificationWithoutButtonsStillAnswersAClick)
{
    FakeNotificationDaemon service({ u"body"_s, u"actions"_s });
    publish(service);
    FreedesktopNotifications presenter(m_clientBus);
    QSignalSpy answers(&presenter, &NotificationPresenter::actionInvoked);
    const NotificationRequest reminder { u"6A1F2C3D-0000-4000-8000-000000000001-300"_s, u"Dentist"_s, QString() };

    presenter.show(reminder, {}, true);
    ASSERT_TRUE(QTest::qWaitFor([&service] { return service.calls.size() == 1; }, 5000));
    // The service takes actions, so the default pair is sent even though the request brings no
    // buttons.
    EXPECT_EQ(service.calls.first().actions, (QStringList { u"default"_s, u"Open"_s }));

    // The key on the bus for a click is "default"; listeners must get it as the notification
    // center's own constant.
    ASSERT_TRUE(service.emitSignal(u"ActionInvoked"_s, { 7u, u"default"_s }));
    ASSERT_TRUE(answers.wait(5000));
    EXPECT_EQ(answers.first().at(0).toString(), reminder.identifier);
    EXPECT_EQ(answers.first().at(1).toString(), NotificationCenter::defaultActionIdentifier);
}

TEST_F(FreedesktopNotificationsTest, WithoutAServiceNothingCanShow)
{
    // No daemon is published here, so nothing on the private bus owns the service's name.
    const FreedesktopNotifications presenter(m_clientBus);
    EXPECT_FALSE(presenter.isAvailable());
}
} // namespace
