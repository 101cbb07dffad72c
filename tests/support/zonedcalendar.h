#pragma once

#include "platform/calendar.h"
#include "platform/serviceslot.h"

#include <QByteArray>

// Makes Calendar::current() the calendar of a named zone (English, weeks from Sunday unless
// told otherwise) for the lifetime of the object, over whatever calendar was installed.
class ZonedCalendar {
public:
    explicit ZonedCalendar(const QByteArray &zoneId, int firstWeekday = 1);
    ZonedCalendar(const QByteArray &zoneId, int firstWeekday, const QLocale &locale);
    ZonedCalendar(const ZonedCalendar &) = delete;
    ZonedCalendar &operator=(const ZonedCalendar &) = delete;

    [[nodiscard]] const Calendar &calendar() const { return m_calendar; }
    // The instant of a local wall-clock time in this zone.
    [[nodiscard]] QDateTime at(int year, int month, int day, int hour = 0, int minute = 0) const;

private:
    Calendar m_calendar;
    ScopedInstallation<Calendar::Source> m_installation;
};
