#pragma once

#include "core/services/habits/habitreminderscheduler.h"
#include "core/services/shell/localaccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/democloudlaunch.h"
#include "core/services/sync/syncchangerecorder.h"
#include "core/services/sync/syncengine.h"
#include "core/services/widget/widgetsnapshotbuilder.h"
#include "platform/memoryuserdefaults.h"
#include "platform/notifications/memorynotificationcenter.h"
#include "platform/serviceslot.h"
#include "tests/support/fakeclock.h"
#include "tests/support/manualtimers.h"
#include "tests/support/memorystore.h"
#include "tests/support/taskbuilder.h"
#include "tests/support/zonedcalendar.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace SyncChangeRecorder {
void PrintTo(const Change &change, std::ostream *os);
}

// The one way tests install the application's services: a store in memory with every service
// around it, at a fixed "now" in Berlin on Wednesday, 11 March 2026, 10:00, preferences with sync
// on, the sync engine, the notification centre and the widget refresh. Each is removed again,
// in reverse order, when the test ends. The services' waits run on timers the test moves on.
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture();
    ~ServicesFixture() override;

    [[nodiscard]] ModelContext &context() const { return m_store.context(); }
    // A builder for a task with this title; build() inserts it.
    [[nodiscard]] TaskBuilder task(const QString &title) const;
    // Every task in the store, in insertion order.
    [[nodiscard]] QList<TaskItem *> allTasks() const;

    // The instant that many days after today at a wall-clock time in Berlin.
    [[nodiscard]] QDateTime day(int daysFromToday, int hour = 0, int minute = 0) const;
    // Runs what the operations left for later turns of the event loop.
    static void settle();
    // Settles what setting up left for later and drops the outbox entries it queued, so that a
    // test sees only what its own operation queues.
    void startFromEmptyOutbox();
    // Every outbox entry, waiting or not, in the order recorded.
    [[nodiscard]] QList<SyncChangeRecorder::Change> outbox() const;

    ZonedCalendar m_calendar { "Europe/Berlin" };
    FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    ManualTimers m_timers;
    MemoryUserDefaults m_defaults;
    SettingsStore m_settings { m_defaults };
    MemoryNotificationCenter m_notifications;
    ScopedInstallation<NotificationCenter *> m_notificationsInstallation { &NotificationCenter::setCurrent,
                                                                           &m_notifications };
    HabitReminderScheduler m_habitReminders { m_notifications, m_settings };
    WidgetSnapshotBuilder m_widgets { m_settings, m_timers, std::chrono::milliseconds(10) };
    LocalAccount m_localAccount;
    SyncEngine m_engine { m_localAccount, m_settings, m_defaults, m_timers };
    MemoryStore m_store;
    // The demo cloud the engine syncs with, answering at once.
    QTemporaryDir m_cloudFolder;
    DemoCloudLaunch m_demoLaunch;
};
