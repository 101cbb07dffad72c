#pragma once

#include "platform/calendar.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// How a task repeats: every n days, weeks (optionally on chosen weekdays), months or years,
// optionally until an end date. Stored as JSON inside the task.
struct RecurrenceRule {
    enum class Frequency { Daily, Weekly, Monthly, Yearly };
    // The intervals a rule is made with, in the detail panel and by quick add alike: below one a
    // task would repeat onto the day it was done on.
    static constexpr qint64 shortestInterval = 1;
    static constexpr qint64 longestInterval = 99;

    Frequency frequency = Frequency::Daily;
    qint64 interval = 1;
    QList<qint64> weekdays; // 1 = Sunday ... 7 = Saturday
    std::optional<QDateTime> endDate;

    [[nodiscard]] static QString toString(Frequency frequency);
    [[nodiscard]] static std::optional<Frequency> frequencyFromString(const QString &text);

    // The next occurrence after a date, or none (past the end date, outside the calendar's range, or
    // no matching weekday).
    [[nodiscard]] std::optional<QDateTime> nextDate(const QDateTime &after, const Calendar &calendar) const;
    // "Every 2 weeks on Mon, Fri until Mar 5, 2026".
    [[nodiscard]] QString summary(const Calendar &calendar = Calendar::current()) const;

    [[nodiscard]] QByteArray toJson() const;
    // std::nullopt when "frequency", "interval" or "weekdays" is missing or mistyped.
    [[nodiscard]] static std::optional<RecurrenceRule> fromJson(const QByteArray &json);

    friend bool operator==(const RecurrenceRule &, const RecurrenceRule &) = default;

private:
    [[nodiscard]] std::optional<QDateTime> nextWeekday(const QDateTime &after, const Calendar &calendar) const;
};

size_t qHash(const RecurrenceRule &rule, size_t seed = 0);
