/*
 * Builds a calendar for a named zone and keeps it installed as the current one while the object
 * lives.
 */
#include "tests/support/zonedcalendar.h"

ZonedCalendar::ZonedCalendar(const QByteArray &zoneId, int firstWeekday)
    : ZonedCalendar(zoneId, firstWeekday, QLocale(QLocale::English, QLocale::UnitedStates))
{
}

// The installed source captures this and returns copies of m_calendar, so the object must stay
// where it was made.
ZonedCalendar::ZonedCalendar(const QByteArray &zoneId, int firstWeekday, const QLocale &locale)
    : m_calendar(QTimeZone(zoneId), firstWeekday, locale)
    , m_installation(&Calendar::setSource, [this] { return m_calendar; })
{
}

// For Europe/Berlin, at(2026, 3, 11, 10, 0) is 09:00 UTC, as summer time has not begun.
QDateTime ZonedCalendar::at(int year, int month, int day, int hour, int minute) const
{
    return m_calendar.instant(QDate(year, month, day), QTime(hour, minute));
}
