#pragma once

#include "fakeclock.h"
#include "memorynotificationcenter.h"
#include "memoryuserdefaults.h"
#include "modelcontainer.h"
#include "modelcontext.h"
#include "settingsstore.h"
#include "syncchangerecorder.h"
#include "syncengine.h"
#include "taskbuilder.h"
#include "widgetsnapshotbuilder.h"
#include "zonedcalendar.h"

#include <gtest/gtest.h>
#include <memory>

namespace SyncChangeRecorder {
void PrintTo(const Change &change, std::ostream *os);
}

// A store in memory with the services around it installed: preferences (sync on), the sync
// engine, the notification centre and the widget refresh, at a fixed "now" in Berlin on
// Wednesday, 11 March 2026, 10:00.
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture();
    ~ServicesFixture() override;

    [[nodiscard]] ModelContext &context() const { return m_container->mainContext(); }
    // A builder for a task with this title; build() inserts it.
    [[nodiscard]] TaskBuilder task(const QString &title) const;
    // Every task in the store, in insertion order.
    [[nodiscard]] QList<TaskItem *> allTasks() const;

    // The instant that many days after today at a wall-clock time in Berlin.
    [[nodiscard]] QDateTime day(int daysFromToday, int hour = 0, int minute = 0) const;
    // Runs what the operations left for later turns of the event loop.
    static void settle();
    // Every outbox entry, waiting or not, in the order recorded.
    [[nodiscard]] QList<SyncChangeRecorder::Change> outbox() const;

    ZonedCalendar m_calendar { "Europe/Berlin" };
    FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    MemoryUserDefaults m_defaults;
    SettingsStore m_settings { m_defaults };
    SyncEngine m_engine;
    MemoryNotificationCenter m_notifications;
    WidgetSnapshotBuilder m_widgets { std::chrono::milliseconds(10) };
    std::unique_ptr<ModelContainer> m_container;
};
