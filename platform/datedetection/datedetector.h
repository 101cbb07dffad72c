#pragma once

#include "platform/calendar.h"
#include "platform/datedetection/datematch.h"

#include <QDateTime>
#include <QList>
#include <QStringView>

// Finds the dates written in a text. A phrase that names only a day gives the start of that day;
// a time of day written next to a date belongs to the same match.
class DateDetector {
public:
    virtual ~DateDetector();

    // Matches in text order, none overlapping. Relative phrases ("tomorrow", "next Friday") are
    // read against the reference moment in the calendar's time zone.
    [[nodiscard]] virtual QList<DateMatch> scan(QStringView text, const QDateTime &referenceDate,
                                                const Calendar &calendar) const = 0;

protected:
    DateDetector() = default;
    DateDetector(const DateDetector &) = default;
    DateDetector &operator=(const DateDetector &) = default;
};
