/*
 * Turns the day words and numbers of a quick-add line into dates counted from one today, fixed
 * when the object is built. Relative and written dates leave through day(), which gives none for a
 * date the calendar cannot place. Moments come from the steady offset when it has an answer and
 * from the calendar otherwise. The calendar is kept by reference, so it must outlive the object.
 */
#include "core/services/capture/quickadddays.h"

#include "core/services/capture/quickaddwords.h"
#include "platform/datedetection/wallclocktime.h"

#include <limits>

using namespace Qt::StringLiterals;

using QuickAddWords::wholeNumber;

QuickAddDays::QuickAddDays(const QDateTime &reference, const Calendar &calendar)
    : m_calendar(calendar)
{
    // Without a valid reference, today stays a null date and moments come from the calendar alone.
    if (!reference.isValid())
        return;
    m_steady = SteadyOffset::around(calendar, reference);
    const std::optional<QDate> today = m_steady->dateOf(reference);
    m_today = today ? *today : calendar.dateOf(reference);
}

QDateTime QuickAddDays::startOfDay(QDate date) const
{
    if (const auto start = m_steady ? m_steady->firstInstant(date, QTime(0, 0)) : std::nullopt)
        return *start;
    return m_calendar.startOfDay(date);
}

QDateTime QuickAddDays::firstInstant(QDate date, QTime time) const
{
    if (const auto instant = m_steady ? m_steady->firstInstant(date, time) : std::nullopt)
        return *instant;
    return WallClockTime::firstInstant(m_calendar, date, time);
}

std::optional<QDate> QuickAddDays::day(QDate date) const
{
    return WallClockTime::isRepresentable(m_calendar, date) ? std::optional(date) : std::nullopt;
}

std::optional<QDate> QuickAddDays::afterToday(qint64 days) const
{
    return day(m_today.addDays(days));
}

std::optional<QDate> QuickAddDays::afterToday(qint64 count, QStringView unit) const
{
    if (unit.compare(u"week"_s, Qt::CaseInsensitive) == 0) {
        qint64 days = 0;
        return qMulOverflow(count, qint64(7), &days) ? std::nullopt : afterToday(days);
    }
    if (unit.compare(u"month"_s, Qt::CaseInsensitive) == 0) {
        // addMonths takes an int, so a larger count would wrap to a wrong month. It also clamps
        // the day: 31 January plus one month is the last day of February.
        if (count > std::numeric_limits<int>::max() || count < std::numeric_limits<int>::min())
            return std::nullopt;
        return day(m_today.addMonths(int(count)));
    }
    return afterToday(count);
}

std::optional<QDate> QuickAddDays::nextWeekday(int weekday) const
{
    // Adding 6 keeps the remainder from going negative, and the final 1 rules out today: from
    // weekday 3, asking for 4 gives 7 % 7 + 1 = 1, and asking for 3 gives 6 % 7 + 1 = 7.
    return afterToday((weekday - Calendar::weekday(m_today) + 6) % 7 + 1);
}

std::optional<QDate> QuickAddDays::firstDayOfNextWeek() const
{
    return day(m_calendar.startOfWeek(m_today).addDays(7));
}

std::optional<QDate> QuickAddDays::firstDayOfNextMonth() const
{
    return day(QDate(m_today.year(), m_today.month(), 1).addMonths(1));
}

std::optional<QDate> QuickAddDays::resolveMonthDay(QStringView monthWord, QStringView dayDigits) const
{
    const auto month = QuickAddWords::monthNumber(monthWord);
    const auto dayOfMonth = wholeNumber(dayDigits);
    if (!month || !dayOfMonth || *dayOfMonth < 1 || *dayOfMonth > 31)
        return std::nullopt;
    QDate date(m_today.year(), *month, int(*dayOfMonth));
    if (date.isValid() && date < m_today)
        date = QDate(m_today.year() + 1, *month, int(*dayOfMonth));
    return day(date);
}

std::optional<QDate> QuickAddDays::resolveNumeric(QStringView dayDigits, QStringView monthDigits,
                                                  QStringView yearDigits) const
{
    const auto dayOfMonth = wholeNumber(dayDigits);
    const auto month = wholeNumber(monthDigits);
    if (!dayOfMonth || !month || *dayOfMonth < 1 || *dayOfMonth > 31 || *month < 1 || *month > 12)
        return std::nullopt;
    if (!yearDigits.isEmpty()) {
        // Years below 100 are moved into the 2000s, so 26 becomes 2026.
        const auto year = wholeNumber(yearDigits);
        if (!year)
            return std::nullopt;
        // A written year is taken even when the day has passed.
        return day(QDate(int(*year < 100 ? *year + 2000 : *year), int(*month), int(*dayOfMonth)));
    }
    // Next year serves both a day that has passed and one this year lacks: 29/2 typed in 2027
    // becomes 29 February 2028.
    const QDate thisYear(m_today.year(), int(*month), int(*dayOfMonth));
    if (thisYear.isValid() && thisYear >= m_today)
        return day(thisYear);
    return day(QDate(m_today.year() + 1, int(*month), int(*dayOfMonth)));
}
