#pragma once

#include "platform/calendar.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

// The stretch of time around an instant in which a calendar's zone keeps one offset from UTC.
// Inside it, instants and wall-clock times convert by arithmetic instead of zone lookups, which
// cost hundreds of nanoseconds each; every answer is the one the calendar layer gives.
class SteadyOffset {
public:
    // The stretch holding the instant. The last one found is kept per thread, since a typed line
    // is read again on every keystroke with the same zone and nearly the same reference moment.
    [[nodiscard]] static SteadyOffset around(const Calendar &calendar, const QDateTime &instant);

    // Calendar::dateOf for an instant inside the stretch; none outside it.
    [[nodiscard]] std::optional<QDate> dateOf(const QDateTime &instant) const;
    // WallClockTime::firstInstant (and, at midnight, Calendar::startOfDay) for a day and time
    // that fall well inside the stretch, where no clock change can skip or repeat them; none
    // otherwise, and the caller asks the zone.
    [[nodiscard]] std::optional<QDateTime> firstInstant(QDate day, QTime time) const;

    qint64 fromMs = 0; // [fromMs, toMs) in milliseconds since the epoch
    qint64 toMs = 0;
    qint64 offsetMs = 0;
};
