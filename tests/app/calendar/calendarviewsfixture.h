#pragma once

#include "app/calendar/calendarmonthscroller.h"
#include "app/integrations/externaleventpopovercontroller.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/taskbuilder.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

class QQuickItem;
class TaskItem;

// One calendar mode view loaded on its own in a window over the seeded store, with the day
// maps built from the store as the calendar hands them over, and a scroller that never glides.
class CalendarViewsFixture : public ::testing::Test {
protected:
    CalendarViewsFixture();
    ~CalendarViewsFixture() override;

    // Shows the type with these properties and the named day maps; fails the test when it can't.
    QQuickItem *show(const QString &type, const QStringList &maps, QVariantMap properties = {});
    // The same for a view written out, whose root has the properties; the engine incubates
    // asynchronous builds between the window's frames, as the application's does.
    QQuickItem *showSource(const QString &qml, const QString &name, const QStringList &maps, QVariantMap properties);
    // The day maps of the store as it is now.
    [[nodiscard]] QVariantMap dayMaps() const;
    // Hands the views fresh day maps, as the calendar does after each change of the store.
    void refreshMaps();
    [[nodiscard]] TaskBuilder task(const QString &title);
    [[nodiscard]] QDateTime at(int month, int day, int hour = 0, int minute = 0) const;
    // Presses at start, moves to end in small steps and lets go.
    void drag(const QPoint &start, const QPoint &end);

    QmlWarningCapture m_warnings;
    WindowFixture m_fixture;
    ModelContext &m_context;
    AppleCalendarProvider m_provider;
    CalendarSyncService m_sync { m_provider };
    ExternalEventPopoverController m_eventPopover;
    CalendarMonthScroller m_scroller;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QObject> m_view;
};
