/*
 * Keeps the anchor date and the scroll position in step. A new anchor moves the position to its
 * year, while a new position leaves the anchor alone and only emits yearShown(). When the receiver
 * passes that year back to setAnchor(), the index already matches and the exchange ends.
 */
#include "app/calendar/calendaryearviewcontroller.h"

#include "app/calendar/calendaryears.h"
#include "platform/calendar.h"
#include "platform/clock.h"

void CalendarYearViewController::setAnchor(const QDateTime &anchor)
{
    if (anchor == m_anchor)
        return;
    // Without a valid anchor before, positionChanged() goes out even if the index is unchanged.
    const bool first = !m_anchor.isValid();
    m_anchor = anchor;
    Q_EMIT anchorChanged();
    const int index = indexOf(anchor);
    if (first || index != m_position) {
        m_position = index;
        Q_EMIT positionChanged();
    }
}

QVariantList CalendarYearViewController::years() const
{
    // One clock reading for the whole list, so a New Year in between cannot shift part of it.
    const QDateTime now = Clock::now();
    QVariantList years;
    for (int offset = -CalendarYears::maximumOffset; offset <= CalendarYears::maximumOffset; ++offset)
        years.append(CalendarYears::yearDate(offset, now));
    return years;
}

void CalendarYearViewController::setPosition(int position)
{
    if (position == m_position)
        return;
    m_position = position;
    Q_EMIT positionChanged();
    // A negative position means no year, so it is stored and announced but shows none.
    if (position < 0)
        return;
    // In 2026, position 12 is offset 2, the year 2028.
    const QDateTime year = CalendarYears::yearDate(position - CalendarYears::maximumOffset, Clock::now());
    const Calendar calendar = Calendar::current();
    // Comparing years keeps an anchor in May 2028 from being replaced by 1 January 2028.
    if (calendar.dateOf(m_anchor).year() != calendar.dateOf(year).year())
        Q_EMIT yearShown(year);
}

QString CalendarYearViewController::yearTitle(const QDateTime &yearAnchor)
{
    return QString::number(Calendar::current().dateOf(yearAnchor).year());
}

bool CalendarYearViewController::isCurrentYear(const QDateTime &yearAnchor)
{
    const Calendar calendar = Calendar::current();
    return calendar.dateOf(yearAnchor).year() == calendar.dateOf(Clock::now()).year();
}

QVariantList CalendarYearViewController::monthsOf(const QDateTime &yearAnchor)
{
    QVariantList months;
    for (const QDateTime &month : CalendarYears::monthsOf(yearAnchor))
        months.append(month);
    return months;
}

int CalendarYearViewController::indexOf(const QDateTime &date) const
{
    // Offsets -10 to 10 become indices 0 to 20; an invalid date lands on 10, the current year.
    return CalendarYears::offsetOf(date, Clock::now()) + CalendarYears::maximumOffset;
}
