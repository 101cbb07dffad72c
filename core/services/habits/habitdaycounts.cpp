/*
 * Counts check-ins per local day, keyed by Julian day number, in one of two forms. The constructor
 * picks an array indexed from the first day for ordinary spans and a hash for very long ones, and
 * the readers follow m_isDense to the form that was filled. Invalid check-ins are dropped.
 */
#include "core/services/habits/habitdaycounts.h"

#include <algorithm>

namespace {
constexpr qint64 denseSpanLimit = 200'000; // about 550 years of days
}

HabitDayCounts::HabitDayCounts(const QList<QDateTime> &checkIns, const LocalDates &dates)
{
    std::vector<qint64> days;
    days.reserve(size_t(checkIns.size()));
    for (const QDateTime &checkIn : checkIns) {
        if (checkIn.isValid())
            days.push_back(dates.julianDayOf(checkIn));
    }
    if (days.empty())
        return;
    const auto [first, last] = std::minmax_element(days.cbegin(), days.cend());
    m_firstDay = *first;
    if (*last - *first >= denseSpanLimit) {
        m_isDense = false;
        for (qint64 day : days)
            ++m_sparse[day];
        return;
    }
    // Check-ins on days 100, 102 and 102 give the array 1, 0, 2 with m_firstDay 100.
    m_dense.assign(size_t(*last - *first + 1), 0);
    for (qint64 day : days)
        ++m_dense[size_t(day - m_firstDay)];
}

int HabitDayCounts::count(QDate day) const
{
    if (!day.isValid())
        return 0;
    const qint64 julian = day.toJulianDay();
    // A day missing from the hash reads as 0.
    if (!m_isDense)
        return m_sparse.value(julian);
    const qint64 index = julian - m_firstDay;
    return index >= 0 && index < qint64(m_dense.size()) ? m_dense[size_t(index)] : 0;
}

std::optional<QDate> HabitDayCounts::earliestDay() const
{
    // The sparse form leaves m_dense empty too, so emptiness means no check-ins only together with
    // the flag.
    if (m_isDense && m_dense.empty())
        return std::nullopt;
    return QDate::fromJulianDay(m_firstDay);
}

QHash<QDate, int> HabitDayCounts::toHash() const
{
    QHash<QDate, int> counts;
    if (!m_isDense) {
        for (auto it = m_sparse.cbegin(); it != m_sparse.cend(); ++it)
            counts.insert(QDate::fromJulianDay(it.key()), it.value());
        return counts;
    }
    for (size_t index = 0; index < m_dense.size(); ++index) {
        if (m_dense[index] > 0)
            counts.insert(QDate::fromJulianDay(m_firstDay + qint64(index)), m_dense[index]);
    }
    return counts;
}
