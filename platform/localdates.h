#pragma once

#include "platform/calendar.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <vector>

// Local dates of many instants in one calendar's zone, fast: the zone's offset periods are
// looked up once and remembered, so years of check-ins map to days without a zone query each.
class LocalDates {
public:
    explicit LocalDates(const Calendar &calendar);

    // The same date as Calendar::dateOf; an invalid instant gives an invalid date.
    [[nodiscard]] QDate dateOf(const QDateTime &instant) const;
    // The date's Julian day number, for callers that index days densely.
    [[nodiscard]] qint64 julianDayOf(const QDateTime &instant) const;

private:
    // A stretch of time in which the zone keeps one offset from UTC: [fromMs, toMs).
    struct Period {
        qint64 fromMs;
        qint64 toMs;
        qint64 offsetMs;
    };

    [[nodiscard]] const Period &periodAt(qint64 msecs) const;

    QTimeZone m_zone;
    mutable std::vector<Period> m_periods; // sorted by fromMs, never overlapping
};
