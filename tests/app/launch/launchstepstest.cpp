/*
 * Checks what the real launch steps do to a store and to the services handed to them. Each test
 * installs one group of steps into a fresh sequence, runs it over the fixture's container and then
 * looks at the result from outside: a snapshot file, pending notifications, fetched events or a
 * request received by a local server. Work that goes on after the run returns is waited for before
 * anything is checked.
 */
#include "app/launch/launchsteps.h"

#include "app/launch/launchsequence.h"
#include "core/models/externalevent.h"
#include "core/models/tasklist.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/sync/network/devconsole.h"
#include "core/services/sync/quorvalecloud.h"
#include "core/services/widget/widgetbridge.h"
#include "core/services/widget/widgetsnapshot.h"
#include "platform/keychain/memorykeychain.h"
#include "platform/uuidtext.h"
#include "tests/servers/restservice.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/servicesfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class LaunchStepsTest : public ServicesFixture { };

TEST_F(LaunchStepsTest, TheFirstSnapshotSeesTheSeededStore)
{
    // A snapshot left by an earlier run would let the file open below even if this launch wrote
    // none.
    QFile::remove(WidgetBridge::snapshotPath());
    LaunchSequence sequence;
    LaunchSteps::install(sequence, m_localAccount, m_engine, m_widgets);

    sequence.run(m_store.container());

    const QList<TaskList *> lists = context().fetch<TaskList>().valueOr({});
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists.first()->isInbox());
    QFile file(WidgetBridge::snapshotPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto snapshot = WidgetSnapshot::fromJson(file.readAll());
    ASSERT_TRUE(snapshot);
    // Seeding has an earlier place in the step order than the snapshot, which is why the first
    // snapshot can already hold a task.
    ASSERT_EQ(snapshot->todayTasks.size(), 1) << "the welcome task, due today";
    EXPECT_EQ(snapshot->todayTasks.first().listName, u"Inbox"_s);
}

TEST_F(LaunchStepsTest, TheReminderStepMakesTheEngineTheCentresDelegateAndSchedules)
{
    // The digest set up here is the one notification expected to be pending below.
    m_settings.setOverdueDigestMinutes(540);
    ReminderEngine reminders(m_settings, m_notifications, m_timers);
    LaunchSequence sequence;
    LaunchSteps::installReminders(sequence, reminders);

    sequence.run(m_store.container());
    // Refreshes directly instead of waiting for a scheduled refresh; the pending list is read only
    // after settling.
    reminders.performRefresh();
    settle();

    EXPECT_EQ(m_notifications.delegate(), &reminders);
    EXPECT_EQ(m_notifications.notificationCategories(), ReminderEngine::categories());
    ASSERT_EQ(m_notifications.pending().size(), 1);
    EXPECT_EQ(m_notifications.pending().first().identifier, u"quorvale.engine.digest"_s);
}

TEST_F(LaunchStepsTest, TheCalendarStepReadsAChosenFolderIntoAStoreWithoutAccounts)
{
    const CalendarFixtures files;
    AppleCalendarProvider systemCalendar;
    // The folder is chosen before the run, so that the sync started by the step finds it.
    systemCalendar.setSources({ files.collection(u"home"_s, { u"weekly-series.ics"_s }) });
    CalendarSyncService calendarSync(systemCalendar);
    LaunchSequence sequence;
    LaunchSteps::installCalendarSync(sequence, calendarSync);

    sequence.run(m_store.container());
    // The run can return while the sync is still going, so events are fetched only once it has
    // ended.
    ASSERT_TRUE(QTest::qWaitFor([&calendarSync] { return !calendarSync.isSyncingAll(); }));

    QStringList titles;
    // A failed fetch counts as an empty list and so shows up below as a missing title.
    for (const ExternalEvent *event : context().fetch<ExternalEvent>().valueOr({}))
        titles.append(event->title());
    EXPECT_TRUE(titles.contains(u"Team sync"_s)) << titles.join(u", "_s).toStdString();
}

TEST_F(LaunchStepsTest, TheLaunchRecordCarriesThisInstallationsIdAndVersion)
{
    RestService service;
    ASSERT_TRUE(service.start());
    MemoryKeychain tokens;
    // The lambda holds the service by reference, so the service is declared first and outlives the
    // console.
    DevConsole console(
        m_defaults, tokens,
        [&service] {
            return std::optional(DevConsole::Server { DevConsole::Server::Kind::Service, service.baseUrl(), {} });
        },
        m_timers);
    // The version is process-wide and has to be set before the step builds its record.
    QCoreApplication::setApplicationVersion(u"4.2"_s);
    LaunchSequence sequence;
    LaunchSteps::installLaunchRecord(sequence, console, m_defaults);

    sequence.run(m_store.container());

    // The request arrives on a later turn of the event loop, and constFirst below needs a list
    // that is not empty.
    ASSERT_TRUE(QTest::qWaitFor([&service] { return !service.requestsTo(u"/api/telemetry/install").isEmpty(); }));
    const QJsonObject record = service.requestsTo(u"/api/telemetry/install").constFirst().json().toObject();
    EXPECT_EQ(record.value(u"install_id"_s).toString(), UuidText::format(QuorvaleCloud::installID(m_defaults)));
    EXPECT_EQ(record.value(u"app_version"_s).toString(), u"4.2"_s);
    // The system version depends on the machine running the test, so only its presence is checked.
    EXPECT_FALSE(record.value(u"os_version"_s).toString().isEmpty());
}
} // namespace
