#pragma once

#include "platform/calendar.h"
#include "platform/datedetection/datematch.h"
#include "platform/datedetection/datetoken.h"
#include "platform/datedetection/englishdateword.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringView>
#include <QTime>
#include <optional>

// Reads the date phrases of one text, token by token, against one reference moment and calendar.
class EnglishDateReader {
public:
    EnglishDateReader(QStringView text, const QDateTime &referenceDate, const Calendar &calendar);

    [[nodiscard]] QList<DateMatch> readAll() const;

private:
    using Kind = EnglishDateWord::Kind;

    // A phrase that names a day; the day is absent when the phrase names none that exists.
    struct DayPhrase {
        qsizetype next = 0;
        std::optional<QDate> day;
    };
    struct TimePhrase {
        qsizetype next = 0;
        QTime time;
    };
    struct Moment {
        qsizetype first = 0;
        qsizetype next = 0;
        std::optional<QDateTime> date;
    };

    [[nodiscard]] std::optional<Moment> readMoment(qsizetype i) const;
    [[nodiscard]] std::optional<TimePhrase> readJoinedTime(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readJoinedDay(qsizetype i) const;

    [[nodiscard]] std::optional<DayPhrase> readDay(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readDayAfterTomorrow(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readRelativeDay(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readInUnits(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readNextUnit(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readEndOfMonth(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readTheOrdinal(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readWeekday(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readMonthFirst(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readDayFirst(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readIso(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readSlashed(qsizetype i) const;
    [[nodiscard]] std::optional<DayPhrase> readDotted(qsizetype i) const;
    [[nodiscard]] std::optional<TimePhrase> readTime(qsizetype i, bool allowDotted) const;
    // The time with the end of a range after it ("2pm-3pm"): the range is read, its start counts.
    [[nodiscard]] std::optional<TimePhrase> readTimeOrRange(qsizetype i, bool allowDotted) const;

    // A day of the month (1-31) with an optional "st", "nd", "rd" or "th".
    [[nodiscard]] std::optional<std::pair<int, qsizetype>> readDayOfMonth(qsizetype i) const;
    // A four-digit year after a day and month, optionally after a comma.
    [[nodiscard]] std::optional<std::pair<int, qsizetype>> readYear(qsizetype i) const;

    [[nodiscard]] std::optional<QDate> upcoming(int month, int day) const;
    // The next day of the month with that number, today included, in whichever month has it.
    [[nodiscard]] std::optional<QDate> upcoming(int day) const;
    [[nodiscard]] std::optional<QDate> representable(QDate day) const;
    [[nodiscard]] std::optional<QDateTime> startOf(const std::optional<QDate> &day) const;
    [[nodiscard]] std::optional<QDateTime> at(const std::optional<QDate> &day, QTime time) const;
    [[nodiscard]] std::optional<QDateTime> nextOccurrence(QTime time) const;

    [[nodiscard]] bool isWord(qsizetype i, Kind kind) const;
    [[nodiscard]] bool isSymbol(qsizetype i, char16_t symbol) const;
    [[nodiscard]] bool isNumber(qsizetype i, qsizetype minDigits, qsizetype maxDigits) const;
    [[nodiscard]] std::optional<qint64> numberValue(qsizetype i) const;
    // The token exists and stands on the same line as the one before it.
    [[nodiscard]] bool onSameLine(qsizetype i) const;
    // The token exists and touches the one before it.
    [[nodiscard]] bool isJoined(qsizetype i) const;
    [[nodiscard]] bool isGlued(qsizetype i) const;
    [[nodiscard]] bool startsFree(qsizetype i) const;
    [[nodiscard]] bool endsFree(qsizetype next) const;

    QStringView m_text;
    QList<DateToken> m_tokens;
    QList<EnglishDateWord> m_words;
    QDateTime m_reference;
    Calendar m_calendar;
    QDate m_today;
    bool m_dayFirst;
};
