#pragma once

#include "platform/calendar.h"
#include "platform/datedetection/steadyoffset.h"

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <optional>

// The day arithmetic of one quick-add parse: every day is judged in the caller's calendar, and a
// day that QDateTime cannot hold comes out as none.
class QuickAddDays {
public:
    QuickAddDays(const QDateTime &reference, const Calendar &calendar);

    [[nodiscard]] QDate today() const { return m_today; }

    // The day when the calendar can place it in time, otherwise none.
    [[nodiscard]] std::optional<QDate> day(QDate date) const;
    [[nodiscard]] std::optional<QDate> afterToday(qint64 days) const;
    // Today plus a count of "day", "week" or "month" (any case).
    [[nodiscard]] std::optional<QDate> afterToday(qint64 count, QStringView unit) const;
    // The first day after today with the weekday: one to seven days ahead.
    [[nodiscard]] std::optional<QDate> nextWeekday(int weekday) const;
    [[nodiscard]] std::optional<QDate> firstDayOfNextWeek() const;
    [[nodiscard]] std::optional<QDate> firstDayOfNextMonth() const;
    // This year's day, or next year's when this year's has passed; a day the month lacks is none.
    [[nodiscard]] std::optional<QDate> resolveMonthDay(QStringView monthWord, QStringView dayDigits) const;
    // Day first, then month, then an optional year; none when the fields are out of range.
    [[nodiscard]] std::optional<QDate> resolveNumeric(QStringView dayDigits, QStringView monthDigits,
                                                      QStringView yearDigits) const;

    // Calendar::startOfDay and WallClockTime::firstInstant, by arithmetic where the zone keeps
    // the reference moment's offset.
    [[nodiscard]] QDateTime startOfDay(QDate date) const;
    [[nodiscard]] QDateTime firstInstant(QDate date, QTime time) const;

private:
    const Calendar &m_calendar;
    std::optional<SteadyOffset> m_steady; // none without a reference moment
    QDate m_today;
};
