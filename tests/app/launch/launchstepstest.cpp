#include "launchsteps.h"

#include "fakeclock.h"
#include "launchsequence.h"
#include "localaccount.h"
#include "memoryuserdefaults.h"
#include "modelcontainer.h"
#include "modelcontext.h"
#include "quorvaleschema.h"
#include "settingsstore.h"
#include "syncengine.h"
#include "tasklist.h"
#include "widgetbridge.h"
#include "widgetsnapshot.h"
#include "widgetsnapshotbuilder.h"
#include "zonedcalendar.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
TEST(LaunchStepsTest, TheFirstSnapshotSeesTheSeededStore)
{
    ZonedCalendar calendar("Europe/Berlin");
    FakeClock clock(calendar.at(2026, 3, 11, 10, 0));
    MemoryUserDefaults defaults;
    SettingsStore settings(defaults);
    SettingsStore::setShared(&settings);
    LocalAccount localAccount;
    SyncEngine engine(localAccount);
    WidgetSnapshotBuilder widgets;
    auto container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
    QFile::remove(WidgetBridge::snapshotPath());

    LaunchSequence sequence;
    LaunchSteps::install(sequence, localAccount, engine, widgets);
    sequence.run(*container);

    const QList<TaskList *> lists = container->mainContext().fetch<TaskList>().valueOr({});
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists.first()->isInbox());
    QFile file(WidgetBridge::snapshotPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto snapshot = WidgetSnapshot::fromJson(file.readAll());
    ASSERT_TRUE(snapshot);
    ASSERT_EQ(snapshot->todayTasks.size(), 1) << "the welcome task, due today";
    EXPECT_EQ(snapshot->todayTasks.first().listName, u"Inbox"_s);
    SettingsStore::setShared(nullptr);
}
} // namespace
