#pragma once

#include "core/services/calendar/calendardaymaps.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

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
    // Whether a rebuild reads the imported events again, or keeps their map while today is the
    // day it was made on.
    enum class Events { Read, Kept };

    void coverWindow();
    void rebuild(Events events);
    [[nodiscard]] CalendarDayMaps::DayWindow window() const;

    const CalendarRecords &m_records;
    const SettingsStore &m_settings;
    const AppState &m_appState;
    CalendarDayMaps::TasksByDay m_tasksByDay;
    CalendarDayMaps::ExternalByDay m_externalByDay;
    CalendarDayMaps::BusyByDay m_busyByDay;
    QDate m_eventsMappedOn;
    // The year view's marked days, made from the maps the first time it reads them.
    mutable std::optional<QVariant> m_busyDays;
    // The days the maps were last built for: the window of the mode shown then.
    CalendarDayMaps::DayWindow m_covered { QDateTime::fromMSecsSinceEpoch(0), QDateTime::fromMSecsSinceEpoch(0) };
};
