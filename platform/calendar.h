#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <functional>

// Calendar arithmetic in one time zone: days, weeks and months as the user sees them.
// Instants stay QDateTime values; every conversion to a local day goes through here.
// Weekday numbers are 1 = Sunday ... 7 = Saturday.
class Calendar {
public:
    explicit Calendar(const QTimeZone &timeZone = QTimeZone::systemTimeZone(), int firstWeekday = 1,
                      const QLocale &locale = QLocale());

    using Source = std::function<Calendar()>;

    // The calendar of the user's current settings, from the installed source; reading it before
    // a source is installed is a wiring error.
    [[nodiscard]] static Calendar current();
    // Installs the source of current(); returns the source it replaces.
    static Source setSource(Source source);
    // The system's zone, locale and the locale's first weekday: the source the application installs.
    [[nodiscard]] static Calendar system();

    [[nodiscard]] QTimeZone timeZone() const { return m_timeZone; }
    [[nodiscard]] QLocale locale() const { return m_locale; }
    [[nodiscard]] int firstWeekday() const { return m_firstWeekday; }

    [[nodiscard]] QDateTime toLocal(const QDateTime &instant) const;
    [[nodiscard]] QDate dateOf(const QDateTime &instant) const;
    [[nodiscard]] QTime timeOf(const QDateTime &instant) const;
    // The instant of a local date and time; a time inside a spring-forward gap moves forward, a
    // time that a fall-back change repeats means its first occurrence.
    [[nodiscard]] QDateTime instant(QDate date, QTime time = QTime(0, 0)) const;

    [[nodiscard]] QDateTime startOfDay(QDate date) const;
    [[nodiscard]] QDateTime startOfDay(const QDateTime &instant) const;
    // One second before the start of the next day.
    [[nodiscard]] QDateTime endOfDay(const QDateTime &instant) const;
    [[nodiscard]] bool isInToday(const QDateTime &instant) const;

    // Additions keep the local time of day and clamp to the end of shorter months.
    [[nodiscard]] QDateTime addDays(const QDateTime &instant, qint64 days) const;
    [[nodiscard]] QDateTime addWeeks(const QDateTime &instant, qint64 weeks) const;
    [[nodiscard]] QDateTime addMonths(const QDateTime &instant, qint64 months) const;
    [[nodiscard]] QDateTime addYears(const QDateTime &instant, qint64 years) const;

    // The days the application shows and writes: years 1 to 9999, as dates are written with four
    // digits. A repeat never steps outside them.
    [[nodiscard]] static bool isInRange(QDate date);

    [[nodiscard]] int weekday(const QDateTime &instant) const;
    [[nodiscard]] static int weekday(QDate date);
    [[nodiscard]] static int weekdayNumber(Qt::DayOfWeek day);
    [[nodiscard]] static Qt::DayOfWeek qtDayOfWeek(int weekdayNumber);

    [[nodiscard]] QDate startOfWeek(QDate date) const;
    [[nodiscard]] QDateTime startOfWeek(const QDateTime &instant) const;
    [[nodiscard]] QDateTime startOfMonth(const QDateTime &instant) const;

private:
    [[nodiscard]] QDateTime withLocalDate(const QDateTime &instant, QDate date) const;

    QTimeZone m_timeZone;
    int m_firstWeekday;
    QLocale m_locale;
};
