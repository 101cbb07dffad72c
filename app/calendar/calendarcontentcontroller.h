#pragma once

#include "core/services/calendar/calendardaymaps.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppState;
class CalendarRecords;
class SettingsStore;

// The day maps every mode view of the Calendar section reads, built from the calendar's records
// through the filters. They cover at least the days the shown mode can reach: a new mode or anchor
// builds them again only when they miss some of its days, so a switch back to a mode seen before
// changes nothing its views show.
class CalendarContentController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calendar container controller")
    // The maps hold CalendarDayMaps values.
    Q_PROPERTY(QVariant tasksByDay READ tasksByDayValue NOTIFY contentChanged)
    Q_PROPERTY(QVariant externalByDay READ externalByDayValue NOTIFY contentChanged)
    Q_PROPERTY(QVariant busyByDay READ busyByDayValue NOTIFY contentChanged)
    /// The days with a task or an imported event, for the year view, as MarkedDays.
    Q_PROPERTY(QVariant busyDays READ busyDaysValue NOTIFY contentChanged)

public:
    CalendarContentController(CalendarRecords &records, const SettingsStore &settings, const AppState &appState,
                              QObject *parent = nullptr);

    [[nodiscard]] const CalendarDayMaps::TasksByDay &tasksByDay() const { return m_tasksByDay; }
    [[nodiscard]] const CalendarDayMaps::ExternalByDay &externalByDay() const { return m_externalByDay; }
    [[nodiscard]] const CalendarDayMaps::BusyByDay &busyByDay() const { return m_busyByDay; }
    [[nodiscard]] QVariant tasksByDayValue() const;
    [[nodiscard]] QVariant externalByDayValue() const;
    [[nodiscard]] QVariant busyByDayValue() const;
    [[nodiscard]] QVariant busyDaysValue() const;

Q_SIGNALS:
    void contentChanged();

private:
    void coverWindow();
    void rebuild();
    [[nodiscard]] CalendarDayMaps::DayWindow window() const;

    const CalendarRecords &m_records;
    const SettingsStore &m_settings;
    const AppState &m_appState;
    CalendarDayMaps::TasksByDay m_tasksByDay;
    CalendarDayMaps::ExternalByDay m_externalByDay;
    CalendarDayMaps::BusyByDay m_busyByDay;
    // The days the maps were last built for: the window of the mode shown then.
    CalendarDayMaps::DayWindow m_covered { QDateTime::fromMSecsSinceEpoch(0), QDateTime::fromMSecsSinceEpoch(0) };
};
