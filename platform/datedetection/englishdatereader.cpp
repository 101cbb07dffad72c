/*
 * Reads dates out of English text by trying a small hand-written grammar at one token after
 * another. The constructor splits the text and looks up its words, so m_tokens and m_words share
 * their indices. readAll() calls readMoment(), which pairs a day with a time in either order. The
 * readers take a token index and return the index after what they used, or nothing when the phrase
 * is not theirs. A phrase that fits but names no usable day comes back with an absent day and can
 * still become a match. The readers change no state, so a failed attempt needs no undoing.
 */
#include "platform/datedetection/englishdatereader.h"

#include "platform/datedetection/wallclocktime.h"

#include <QLocale>
#include <limits>

namespace {
// Compares where the day and month letters first stand in the short format: "dd/MM/yyyy" is day
// first, "M/d/yy" is not, and a format without a day counts as month first.
bool dayComesFirst(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(u'd');
    const qsizetype month = format.indexOf(u'M');
    return day >= 0 && (month < 0 || day < month);
}

// Punctuation that binds the characters on either side into one token of text ("v1.2", "3/4/5").
bool isGlueSymbol(QChar c)
{
    return c == u'/' || c == u'-' || c == u':' || c == u'.' || c == u',' || c == u'_';
}
} // namespace

EnglishDateReader::EnglishDateReader(QStringView text, const QDateTime &referenceDate, const Calendar &calendar)
    : m_text(text)
    , m_tokens(DateToken::tokenize(text))
    , m_reference(referenceDate)
    , m_calendar(calendar)
    , m_today(calendar.dateOf(referenceDate))
    , m_dayFirst(dayComesFirst(calendar.locale()))
{
    m_words.reserve(m_tokens.size());
    for (const DateToken &token : std::as_const(m_tokens)) {
        // Tokens that are not words get an empty entry. This keeps both lists equally long, which
        // isWord() relies on when it checks an index against m_tokens and then reads m_words.
        m_words.append(token.kind == DateToken::Kind::Word ? EnglishDateWord::lookup(token.text(m_text))
                                                           : EnglishDateWord {});
    }
}

QList<DateMatch> EnglishDateReader::readAll() const
{
    QList<DateMatch> matches;
    if (!m_today.isValid())
        return matches;
    qsizetype i = 0;
    while (i < m_tokens.size()) {
        if (startsFree(i)) {
            if (const auto moment = readMoment(i)) {
                // The phrase may start after i, since readMoment() leaves a leading "at" out: in
                // "at 5pm" the match covers only "5pm".
                const qsizetype start = m_tokens[moment->first].start;
                matches.append(DateMatch { start, m_tokens[moment->next - 1].end - start, moment->date });
                i = moment->next;
                continue;
            }
        }
        ++i;
    }
    return matches;
}

std::optional<EnglishDateReader::Moment> EnglishDateReader::readMoment(qsizetype i) const
{
    if (const auto day = readDay(i)) {
        // A time that runs into more text is dropped and the day kept: "tomorrow 9:30x" matches
        // just "tomorrow". Once a day phrase is read, this token is not tried as a time.
        if (const auto time = readJoinedTime(day->next); time && endsFree(time->next))
            return Moment { i, time->next, at(day->day, time->time) };
        if (endsFree(day->next))
            return Moment { i, day->next, startOf(day->day) };
        return std::nullopt;
    }

    // "at 9.30": after "at" a dotted time is a time and not a decimal number.
    const bool afterAt = (isWord(i, Kind::At) || isSymbol(i, u'@')) && onSameLine(i + 1);
    const qsizetype first = afterAt ? i + 1 : i;
    const auto time = readTimeOrRange(first, afterAt);
    if (!time)
        return std::nullopt;
    if (const auto day = readJoinedDay(time->next); day && endsFree(day->next))
        return Moment { first, day->next, at(day->day, time->time) };
    if (endsFree(time->next))
        return Moment { first, time->next, nextOccurrence(time->time) };
    return std::nullopt;
}

std::optional<EnglishDateReader::TimePhrase> EnglishDateReader::readJoinedTime(qsizetype i) const
{
    // A time mark touching the day settles the form: the time must touch the mark in turn, and if
    // it can't be read, the comma and "at" forms below are not tried.
    if (isJoined(i) && isWord(i, Kind::TimeMark))
        return isJoined(i + 1) ? readTimeOrRange(i + 1, false) : std::nullopt;
    qsizetype k = i;
    if (onSameLine(k) && isSymbol(k, u','))
        ++k;
    if (onSameLine(k) && (isWord(k, Kind::At) || isSymbol(k, u'@')))
        ++k;
    // Next to a day a dotted number passes as a time even without "at", so "tomorrow 9.30" means
    // 9:30.
    return onSameLine(k) ? readTimeOrRange(k, true) : std::nullopt;
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readJoinedDay(qsizetype i) const
{
    qsizetype k = i;
    if (onSameLine(k) && isSymbol(k, u','))
        ++k;
    if (onSameLine(k) && isWord(k, Kind::On))
        ++k;
    return onSameLine(k) ? readDay(k) : std::nullopt;
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readDay(qsizetype i) const
{
    // The first reader to return a phrase wins, even if its day is absent: "February 30" ends the
    // search without a date instead of being read another way.
    for (const auto read :
         { &EnglishDateReader::readDayAfterTomorrow, &EnglishDateReader::readRelativeDay,
           &EnglishDateReader::readInUnits, &EnglishDateReader::readNextUnit, &EnglishDateReader::readEndOfMonth,
           &EnglishDateReader::readTheOrdinal, &EnglishDateReader::readWeekday, &EnglishDateReader::readMonthFirst,
           &EnglishDateReader::readDayFirst, &EnglishDateReader::readIso, &EnglishDateReader::readSlashed,
           &EnglishDateReader::readDotted }) {
        if (auto phrase = (this->*read)(i))
            return phrase;
    }
    return std::nullopt;
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readDayAfterTomorrow(qsizetype i) const
{
    // The length test keeps out longer spellings such as "days", and the value 1 demands the word
    // for one day ahead, so "day after today" does not fit.
    const bool matches = isWord(i, Kind::Unit) && m_words[i].value == EnglishDateWord::DayUnit
        && m_tokens[i].length() == 3 && onSameLine(i + 1) && isWord(i + 1, Kind::After) && onSameLine(i + 2)
        && isWord(i + 2, Kind::RelativeDay) && m_words[i + 2].value == 1;
    if (!matches)
        return std::nullopt;
    return DayPhrase { i + 3, representable(m_today.addDays(2)) };
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readRelativeDay(qsizetype i) const
{
    if (!isWord(i, Kind::RelativeDay))
        return std::nullopt;
    return DayPhrase { i + 1, representable(m_today.addDays(m_words[i].value)) };
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readInUnits(qsizetype i) const
{
    // The number of digits has no upper limit, so an oversized count still fits the phrase: twenty
    // nines overflow qint64, numberValue() returns none, and the phrase goes back without a day.
    const bool countable = isNumber(i + 1, 1, std::numeric_limits<qsizetype>::max()) || isWord(i + 1, Kind::Article);
    if (!(isWord(i, Kind::In) && onSameLine(i + 1) && countable && onSameLine(i + 2) && isWord(i + 2, Kind::Unit)))
        return std::nullopt;
    const DayPhrase unreadable { i + 3, std::nullopt };
    const auto count = isWord(i + 1, Kind::Article) ? std::optional<qint64>(1) : numberValue(i + 1);
    if (!count)
        return unreadable;
    switch (m_words[i + 2].value) {
    case EnglishDateWord::WeekUnit: {
        qint64 days = 0;
        if (qMulOverflow(*count, qint64(7), &days))
            return unreadable;
        return DayPhrase { i + 3, representable(m_today.addDays(days)) };
    }
    case EnglishDateWord::MonthUnit:
        // addMonths() takes an int, so a larger count must be refused before the cast. QDate
        // shortens the day where needed: one month from 31 January is the last day of February.
        if (*count > std::numeric_limits<int>::max())
            return unreadable;
        return DayPhrase { i + 3, representable(m_today.addMonths(int(*count))) };
    default:
        return DayPhrase { i + 3, representable(m_today.addDays(*count)) };
    }
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readNextUnit(qsizetype i) const
{
    if (!(isWord(i, Kind::Next) && onSameLine(i + 1) && isWord(i + 1, Kind::Unit)))
        return std::nullopt;
    // The first day of the coming week or month.
    switch (m_words[i + 1].value) {
    case EnglishDateWord::WeekUnit:
        // Steps back to the start of this week before adding seven days: with weeks that start on
        // Monday, Wednesday 4 March 2026 goes to 2 March and then to 9 March.
        return DayPhrase { i + 2, representable(m_calendar.startOfWeek(m_today).addDays(7)) };
    case EnglishDateWord::MonthUnit:
        return DayPhrase { i + 2, representable(QDate(m_today.year(), m_today.month(), 1).addMonths(1)) };
    default:
        return std::nullopt;
    }
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readEndOfMonth(qsizetype i) const
{
    if (!(isWord(i, Kind::End) && onSameLine(i + 1) && isWord(i + 1, Kind::Of)))
        return std::nullopt;
    qsizetype k = i + 2;
    if (onSameLine(k) && (isWord(k, Kind::The) || isWord(k, Kind::This)))
        ++k;
    if (!(onSameLine(k) && isWord(k, Kind::Unit) && m_words[k].value == EnglishDateWord::MonthUnit))
        return std::nullopt;
    return DayPhrase { k + 1, representable(QDate(m_today.year(), m_today.month(), m_today.daysInMonth())) };
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readTheOrdinal(qsizetype i) const
{
    if (!(isWord(i, Kind::The) && onSameLine(i + 1)))
        return std::nullopt;
    // The longer form goes first, or "the 5th of March" would stop at "the 5th" and lose its
    // month.
    if (auto withMonth = readDayFirst(i + 1))
        return withMonth;
    // Without a month the ordinal suffix is what makes a number a day: "the 15th", not "the 15".
    if (!(isNumber(i + 1, 1, 2) && isJoined(i + 2) && isWord(i + 2, Kind::Ordinal)))
        return std::nullopt;
    const auto dayOfMonth = readDayOfMonth(i + 1);
    if (!dayOfMonth)
        return std::nullopt;
    return DayPhrase { dayOfMonth->second, upcoming(dayOfMonth->first) };
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readWeekday(qsizetype i) const
{
    qsizetype k = i;
    Kind qualifier = Kind::None;
    if ((isWord(k, Kind::Next) || isWord(k, Kind::This) || isWord(k, Kind::Last)) && onSameLine(k + 1)
        && isWord(k + 1, Kind::Weekday)) {
        qualifier = m_words[k].kind;
        ++k;
    }
    if (!isWord(k, Kind::Weekday))
        return std::nullopt;
    // "sat", "sun", "wed" and "mon" are words of their own; abbreviations count when they
    // look like a name or follow "next", "this" or "last".
    if (m_words[k].abbreviated && qualifier == Kind::None && !m_text[m_tokens[k].start].isUpper())
        return std::nullopt;
    // Remembers the index right after the weekday, so a comma that leads to no date stays outside
    // the phrase.
    const qsizetype next = k + 1;

    // A date after the weekday names the day itself: "Friday, March 6".
    qsizetype j = next;
    if (onSameLine(j) && isSymbol(j, u','))
        ++j;
    if (onSameLine(j)) {
        // The written date is returned as it stands, without comparing it to the weekday or the
        // qualifier.
        for (const auto read : { &EnglishDateReader::readMonthFirst, &EnglishDateReader::readDayFirst,
                                 &EnglishDateReader::readIso, &EnglishDateReader::readSlashed }) {
            if (auto phrase = (this->*read)(j))
                return phrase;
        }
    }

    const int today = Calendar::weekday(m_today);
    const int target = m_words[k].value;
    int offset = (target - today + 7) % 7; // this week's, today included
    // "Next" gives 1 to 7 days ahead and "last" 1 to 7 days back, so neither can mean today. With
    // today 5 and target 2, "next" is (2 - 5 + 6) % 7 + 1 = 4 and "last" is -((5 - 2 + 6) % 7 + 1)
    // = -3. When both are equal they give 7 and -7, where a plain weekday gives 0.
    if (qualifier == Kind::Next)
        offset = (target - today + 6) % 7 + 1;
    else if (qualifier == Kind::Last)
        offset = -((today - target + 6) % 7 + 1);
    return DayPhrase { next, representable(m_today.addDays(offset)) };
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readMonthFirst(qsizetype i) const
{
    if (!isWord(i, Kind::Month))
        return std::nullopt;
    qsizetype k = i + 1;
    if (isJoined(k) && isSymbol(k, u'.'))
        ++k;
    const auto dayOfMonth = onSameLine(k) ? readDayOfMonth(k) : std::nullopt;
    if (!dayOfMonth)
        return std::nullopt;
    const int month = m_words[i].value;
    // A written year fixes the date, even in the past. Without one the day is the next to come:
    // "March 5" read on 10 March 2026 is 5 March 2027.
    if (const auto year = readYear(dayOfMonth->second))
        return DayPhrase { year->second, representable(QDate(year->first, month, dayOfMonth->first)) };
    return DayPhrase { dayOfMonth->second, upcoming(month, dayOfMonth->first) };
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readDayFirst(qsizetype i) const
{
    const auto dayOfMonth = readDayOfMonth(i);
    if (!dayOfMonth)
        return std::nullopt;
    qsizetype k = dayOfMonth->second;
    if (onSameLine(k) && isWord(k, Kind::Of))
        ++k;
    if (!onSameLine(k) || !isWord(k, Kind::Month))
        return std::nullopt;
    const int month = m_words[k].value;
    const qsizetype next = k + 1;
    const qsizetype afterDot = isJoined(next) && isSymbol(next, u'.') ? next + 1 : next; // "5 Mar. 2026"
    if (const auto year = readYear(afterDot))
        return DayPhrase { year->second, representable(QDate(year->first, month, dayOfMonth->first)) };
    // Without a year the phrase ends at the month and leaves the dot out, as the dot may close the
    // sentence.
    return DayPhrase { next, upcoming(month, dayOfMonth->first) };
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readIso(qsizetype i) const
{
    const bool shape = isNumber(i, 4, 4) && isJoined(i + 1) && isSymbol(i + 1, u'-') && isJoined(i + 2)
        && isNumber(i + 2, 1, 2) && isJoined(i + 3) && isSymbol(i + 3, u'-') && isJoined(i + 4)
        && isNumber(i + 4, 1, 2);
    if (!shape)
        return std::nullopt;
    const auto year = numberValue(i);
    const auto month = numberValue(i + 2);
    const auto day = numberValue(i + 4);
    // Numbers outside these ranges mean the text is no date at all. The check does not know month
    // lengths, so 2026-02-30 gets past it and is left to representable().
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    return DayPhrase { i + 5, representable(QDate(int(*year), int(*month), int(*day))) };
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readSlashed(qsizetype i) const
{
    if (!(isNumber(i, 1, 2) && isJoined(i + 1) && isSymbol(i + 1, u'/') && isJoined(i + 2) && isNumber(i + 2, 1, 2)))
        return std::nullopt;
    const int first = int(*numberValue(i));
    const int second = int(*numberValue(i + 2));
    int day = m_dayFirst ? first : second;
    int month = m_dayFirst ? second : first;
    // The locale's order gives way when it can't be right: "25/3" in a month-first locale starts
    // as month 25 and day 3, and the swap makes it 25 March.
    if (month > 12 && day <= 12)
        std::swap(day, month);
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;

    if (isJoined(i + 3) && isSymbol(i + 3, u'/') && isJoined(i + 4)
        && (isNumber(i + 4, 2, 2) || isNumber(i + 4, 4, 4))) {
        int year = int(*numberValue(i + 4));
        if (m_tokens[i + 4].length() == 2)
            year += 2000;
        return DayPhrase { i + 5, representable(QDate(year, month, day)) };
    }
    // Also reached when a third number has one or three digits. In "3/4/5" the phrase then ends
    // after the 4, and endsFree() refuses it because the slash binds the 5.
    return DayPhrase { i + 3, upcoming(month, day) };
}

std::optional<EnglishDateReader::DayPhrase> EnglishDateReader::readDotted(qsizetype i) const
{
    // Day first, as everywhere this form is written: "31.03.2025".
    const bool shape = isNumber(i, 1, 2) && isJoined(i + 1) && isSymbol(i + 1, u'.') && isJoined(i + 2)
        && isNumber(i + 2, 1, 2) && isJoined(i + 3) && isSymbol(i + 3, u'.') && isJoined(i + 4)
        && isNumber(i + 4, 4, 4);
    if (!shape)
        return std::nullopt;
    const auto day = numberValue(i);
    const auto month = numberValue(i + 2);
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    return DayPhrase { i + 5, representable(QDate(int(*numberValue(i + 4)), int(*month), int(*day))) };
}

std::optional<EnglishDateReader::TimePhrase> EnglishDateReader::readTimeOrRange(qsizetype i, bool allowDotted) const
{
    auto time = readTime(i, allowDotted);
    if (!time)
        return std::nullopt;
    const qsizetype dash = time->next;
    if (onSameLine(dash) && (isSymbol(dash, u'-') || isSymbol(dash, u'\u2013')) && onSameLine(dash + 1)) {
        // The end of a range is used up but its value dropped, so "2pm-3pm" is one match at 2pm.
        // If no time follows the dash, the phrase ends before it.
        if (const auto end = readTime(dash + 1, allowDotted))
            time->next = end->next;
    }
    return time;
}

std::optional<EnglishDateReader::TimePhrase> EnglishDateReader::readTime(qsizetype i, bool allowDotted) const
{
    if (isWord(i, Kind::Noon) || isWord(i, Kind::Midnight))
        return TimePhrase { i + 1, QTime(m_words[i].value, 0) };
    if (!isNumber(i, 1, 2))
        return std::nullopt;
    const int hour = int(*numberValue(i));
    qsizetype k = i + 1;
    std::optional<int> minute;
    bool dotted = false;
    // Minutes need exactly two digits with no space around the separator; otherwise the separator
    // is not consumed and the hour stands alone.
    if (isJoined(k) && (isSymbol(k, u':') || isSymbol(k, u'.')) && isJoined(k + 1) && isNumber(k + 1, 2, 2)) {
        minute = int(*numberValue(k + 1));
        dotted = isSymbol(k, u'.');
        k += 2;
    }
    if (onSameLine(k) && isWord(k, Kind::Meridiem)) {
        if (hour < 1 || hour > 12 || minute.value_or(0) > 59)
            return std::nullopt;
        // The modulo turns 12 into 0 before the word's own hours are added: with 12 for pm, 12pm
        // gives 12 and 5pm gives 17.
        return TimePhrase { k + 1, QTime(hour % 12 + m_words[k].value, minute.value_or(0)) };
    }
    // Without am or pm an hour needs minutes, so "at 5" is no time, and a dotted pair counts only
    // where the caller allows it.
    if (!minute || (dotted && !allowDotted) || hour > 23 || *minute > 59)
        return std::nullopt;
    return TimePhrase { k, QTime(hour, *minute) };
}

std::optional<std::pair<int, qsizetype>> EnglishDateReader::readDayOfMonth(qsizetype i) const
{
    if (!isNumber(i, 1, 2))
        return std::nullopt;
    const int day = int(*numberValue(i));
    if (day < 1 || day > 31)
        return std::nullopt;
    const qsizetype next = isJoined(i + 1) && isWord(i + 1, Kind::Ordinal) ? i + 2 : i + 1;
    return std::pair { day, next };
}

std::optional<std::pair<int, qsizetype>> EnglishDateReader::readYear(qsizetype i) const
{
    qsizetype k = i;
    if (onSameLine(k) && isSymbol(k, u','))
        ++k;
    if (!onSameLine(k) || !isNumber(k, 4, 4))
        return std::nullopt;
    return std::pair { int(*numberValue(k)), k + 1 };
}

std::optional<QDate> EnglishDateReader::upcoming(int month, int day) const
{
    // The next time the day comes round, today included; 29 February waits for a leap year.
    for (int year = m_today.year(); year <= m_today.year() + 8; ++year) {
        // Eight years ahead is enough for 29 February even across a century year without a leap
        // day: from March 2096 the next one is in 2104. 30 February is valid in no year and leaves
        // the loop empty-handed.
        const QDate date(year, month, day);
        if (date.isValid() && date >= m_today)
            return representable(date);
    }
    return std::nullopt;
}

std::optional<QDate> EnglishDateReader::upcoming(int day) const
{
    // Every day from 1 to 31 comes round within a year.
    const QDate thisMonth(m_today.year(), m_today.month(), 1);
    for (int months = 0; months <= 12; ++months) {
        const QDate month = thisMonth.addMonths(months);
        // Months too short for the day are passed over: "the 31st" read on 1 April gives 31 May.
        const QDate date(month.year(), month.month(), day);
        if (date.isValid() && date >= m_today)
            return representable(date);
    }
    return std::nullopt;
}

std::optional<QDate> EnglishDateReader::representable(QDate day) const
{
    // The days in the readers' phrases have come through here or are absent, so startOf() and at()
    // have only absence to check for.
    return WallClockTime::isRepresentable(m_calendar, day) ? std::optional(day) : std::nullopt;
}

std::optional<QDateTime> EnglishDateReader::startOf(const std::optional<QDate> &day) const
{
    if (!day)
        return std::nullopt;
    return m_calendar.startOfDay(*day);
}

std::optional<QDateTime> EnglishDateReader::at(const std::optional<QDate> &day, QTime time) const
{
    if (!day)
        return std::nullopt;
    const QDateTime instant = WallClockTime::firstInstant(m_calendar, *day, time);
    return instant.isValid() ? std::optional(instant) : std::nullopt;
}

std::optional<QDateTime> EnglishDateReader::nextOccurrence(QTime time) const
{
    // A time without a day means its next coming: later today, or else tomorrow.
    const QDateTime today = WallClockTime::firstInstant(m_calendar, m_today, time);
    // A time equal to the reference still counts as today. At a reference of 17:30, "17:30" is
    // today and "5pm" is tomorrow.
    if (today.isValid() && today >= m_reference)
        return today;
    return at(representable(m_today.addDays(1)), time);
}

bool EnglishDateReader::isWord(qsizetype i, Kind kind) const
{
    return i < m_tokens.size() && m_words[i].kind == kind;
}

bool EnglishDateReader::isSymbol(qsizetype i, char16_t symbol) const
{
    return i < m_tokens.size() && m_tokens[i].kind == DateToken::Kind::Symbol && m_text[m_tokens[i].start] == symbol;
}

bool EnglishDateReader::isNumber(qsizetype i, qsizetype minDigits, qsizetype maxDigits) const
{
    if (i >= m_tokens.size() || m_tokens[i].kind != DateToken::Kind::Number)
        return false;
    const qsizetype digits = m_tokens[i].length();
    return digits >= minDigits && digits <= maxDigits;
}

std::optional<qint64> EnglishDateReader::numberValue(qsizetype i) const
{
    qint64 value = 0;
    for (const QChar digit : m_tokens[i].text(m_text)) {
        // The token must be a Number. Values above the qint64 range give none; callers that read
        // the result unchecked have first limited it to four digits or fewer.
        if (qMulOverflow(value, qint64(10), &value) || qAddOverflow(value, qint64(digit.unicode() - u'0'), &value))
            return std::nullopt;
    }
    return value;
}

bool EnglishDateReader::onSameLine(qsizetype i) const
{
    // Looks only at the break right before token i, so a reader has to ask again for each token it
    // steps to. Past the end it is false, which lets readers look ahead freely.
    return i < m_tokens.size() && !m_tokens[i].lineBreakBefore;
}

bool EnglishDateReader::isJoined(qsizetype i) const
{
    return i < m_tokens.size() && !m_tokens[i].spaceBefore;
}

bool EnglishDateReader::isGlued(qsizetype i) const
{
    // Does no bounds check: callers make sure that the index exists first.
    return m_tokens[i].kind != DateToken::Kind::Symbol;
}

bool EnglishDateReader::startsFree(qsizetype i) const
{
    if (i == 0 || m_tokens[i].spaceBefore)
        return true;
    const qsizetype before = i - 1;
    if (isGlued(before))
        return false;
    // A binding symbol blocks the start only when it touches a word or number on its left: the 2
    // in "v1.2" is not free, while "(5pm" and a text that opens with "-5pm" are.
    return !(isGlueSymbol(m_text[m_tokens[before].start]) && before > 0 && isJoined(before) && isGlued(before - 1));
}

bool EnglishDateReader::endsFree(qsizetype next) const
{
    if (next >= m_tokens.size() || m_tokens[next].spaceBefore)
        return true;
    if (isGlued(next))
        return false;
    // The same rule looking forward: the full stop in "5pm." ends the phrase cleanly, but in
    // "5pm.txt" it ties the time to the word behind it and the phrase is refused.
    return !(isGlueSymbol(m_text[m_tokens[next].start]) && isJoined(next + 1) && isGlued(next + 1));
}
