#pragma once

#include "platform/datedetection/datedetector.h"

// A rule-based detector for dates written in English: month names ("March 5", "5th of Mar 2026",
// "24th march"), numeric dates in the locale's order, dotted ("31.03.2025") and ISO dates,
// weekdays ("next Friday"), today, tomorrow, tonight, "in 3 weeks", "in a week", "next week",
// "next month", "end of month", "the 15th", times ("5pm", "17:30", "noon", the start of
// "2pm-3pm") and a date and time joined ("tomorrow at 9:30", "3pm on Friday"). Deterministic: the same text, reference
// moment and calendar always give the same matches.
class EnglishDateDetector final : public DateDetector {
public:
    [[nodiscard]] QList<DateMatch> scan(QStringView text, const QDateTime &referenceDate,
                                        const Calendar &calendar) const override;
};
