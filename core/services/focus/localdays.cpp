/*
 * Finds the local date and hour of instants, remembering the last day's bounds between calls.
 */
#include "core/services/focus/localdays.h"

#include "platform/calendar.h"

namespace {
constexpr qint64 hourMs = 3600 * 1000;
} // namespace

LocalDays::LocalDays(const Calendar &calendar)
    : m_calendar(calendar)
{
}

void LocalDays::locate(const QDateTime &instant)
{
    const qint64 ms = instant.toMSecsSinceEpoch();
    // The end is exclusive: the next midnight belongs to the next day.
    if (m_date.isValid() && ms >= m_startMs && ms < m_endMs)
        return;
    m_date = m_calendar.dateOf(instant);
    if (!m_date.isValid())
        return;
    m_startMs = m_calendar.startOfDay(m_date).toMSecsSinceEpoch();
    // Asking for the next day's start, not adding 24 hours, keeps the bounds right when a clock
    // change makes the day 23 or 25 hours long.
    m_endMs = m_calendar.startOfDay(m_date.addDays(1)).toMSecsSinceEpoch();
    m_regular = m_endMs - m_startMs == 24 * hourMs;
}

QDate LocalDays::dateOf(const QDateTime &instant)
{
    locate(instant);
    return m_date;
}

int LocalDays::hourOf(const QDateTime &instant)
{
    locate(instant);
    if (m_date.isValid() && m_regular)
        return int((instant.toMSecsSinceEpoch() - m_startMs) / hourMs);
    return m_calendar.timeOf(instant).hour();
}
