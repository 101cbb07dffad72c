#include "launchsteps.h"

#include "launchsequence.h"
#include "reminderengine.h"
#include "servicesfixture.h"
#include "tasklist.h"
#include "widgetbridge.h"
#include "widgetsnapshot.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class LaunchStepsTest : public ServicesFixture { };

TEST_F(LaunchStepsTest, TheFirstSnapshotSeesTheSeededStore)
{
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
    ASSERT_EQ(snapshot->todayTasks.size(), 1) << "the welcome task, due today";
    EXPECT_EQ(snapshot->todayTasks.first().listName, u"Inbox"_s);
}

TEST_F(LaunchStepsTest, TheReminderStepMakesTheEngineTheCentresDelegateAndSchedules)
{
    m_settings.setOverdueDigestMinutes(540);
    ReminderEngine reminders(m_settings, m_notifications);
    LaunchSequence sequence;
    LaunchSteps::installReminders(sequence, reminders);

    sequence.run(m_store.container());
    reminders.performRefresh();
    settle();

    EXPECT_EQ(m_notifications.delegate(), &reminders);
    EXPECT_EQ(m_notifications.notificationCategories(), ReminderEngine::categories());
    ASSERT_EQ(m_notifications.pending().size(), 1);
    EXPECT_EQ(m_notifications.pending().first().identifier, u"quorvale.engine.digest"_s);
}
} // namespace
