#include "quickaddparser.h"

#include "capturepattern.h"
#include "quickaddline.h"
#include "wallclocktime.h"

#include <QList>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
using CapturePattern::Matching;
using Frequency = RecurrenceRule::Frequency;

QRegularExpression sensitive(QStringView pattern)
{
    return CapturePattern::compile(pattern, Matching::CaseSensitive);
}

QRegularExpression insensitive(QStringView pattern)
{
    return CapturePattern::compile(pattern, Matching::CaseInsensitive);
}

constexpr QStringView weekdayAlternatives =
    u"sunday|monday|tuesday|wednesday|thursday|friday|saturday|sun|mon|tue|tues|wed|thu|thur|thurs|fri|sat";
constexpr QStringView monthAlternatives = u"jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|jun(?:e)?|jul(?:y)?"
                                          u"|aug(?:ust)?|sep(?:t|tember)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?";

// A whole number of ASCII digits; none when it does not fit 64 bits or holds other digits.
std::optional<qint64> wholeNumber(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (qMulOverflow(value, qint64(10), &value) || qAddOverflow(value, qint64(c.unicode() - u'0'), &value))
            return std::nullopt;
    }
    return value;
}

std::optional<int> weekdayNumber(QStringView word)
{
    static const QStringList prefixes = {u"sun"_s, u"mon"_s, u"tue"_s, u"wed"_s, u"thu"_s, u"fri"_s, u"sat"_s};
    const qsizetype index = prefixes.indexOf(word.left(3).toString().toLower());
    return index < 0 ? std::nullopt : std::optional(int(index) + 1);
}

std::optional<int> monthNumber(QStringView word)
{
    static const QStringList prefixes = {u"jan"_s, u"feb"_s, u"mar"_s, u"apr"_s, u"may"_s, u"jun"_s,
                                         u"jul"_s, u"aug"_s, u"sep"_s, u"oct"_s, u"nov"_s, u"dec"_s};
    const qsizetype index = prefixes.indexOf(word.left(3).toString().toLower());
    return index < 0 ? std::nullopt : std::optional(int(index) + 1);
}

RecurrenceRule everyOne(Frequency frequency)
{
    RecurrenceRule rule;
    rule.frequency = frequency;
    return rule;
}

std::optional<RecurrenceRule> everyCount(const QRegularExpressionMatch &match)
{
    const auto interval = wholeNumber(match.capturedView(1));
    if (!interval)
        return std::nullopt;
    static const QStringList units = {u"day"_s, u"week"_s, u"month"_s, u"year"_s};
    const qsizetype unit = units.indexOf(match.captured(2).toLower());
    if (unit < 0)
        return std::nullopt;
    RecurrenceRule rule = everyOne(Frequency(unit));
    rule.interval = *interval;
    return rule;
}

std::optional<RecurrenceRule> everyWeekday(const QRegularExpressionMatch &match)
{
    const auto weekday = weekdayNumber(match.capturedView(1));
    if (!weekday)
        return std::nullopt;
    RecurrenceRule rule = everyOne(Frequency::Weekly);
    rule.weekdays = {*weekday};
    return rule;
}

struct RecurrencePattern {
    QRegularExpression pattern;
    std::function<std::optional<RecurrenceRule>(const QRegularExpressionMatch &)> rule;
};

struct RelativeDayPattern {
    QRegularExpression pattern;
    int days;
};

// Every pattern of the grammar, compiled once for the life of the program.
struct Patterns {
    QRegularExpression tag = sensitive(uR"((?<=\s)#([\p{L}\p{N}_-]+))");
    QRegularExpression list = sensitive(uR"((?<=\s)[@~]([\p{L}\p{N}_-]+))");
    // Tried in this order, so the last level typed among them wins: low over medium over high.
    std::pair<QRegularExpression, int> priorities[3] = {
        {insensitive(uR"((?<=\s)(?:!high|!h|!3|p1)(?=\s))"), 3},
        {insensitive(uR"((?<=\s)(?:!med(?:ium)?|!m|!2|p2)(?=\s))"), 2},
        {insensitive(uR"((?<=\s)(?:!low|!l|!1|p3)(?=\s))"), 1},
    };
    QRegularExpression duration =
        insensitive(uR"((?<=\s)for\s+(\d+(?:\.\d+)?)\s?(hours?|hrs?|h|minutes?|mins?|m)(?=[\s,.]))");
    RecurrencePattern recurrences[6] = {
        {insensitive(uR"((?<=\s)every\s?day(?=\s)|(?<=\s)daily(?=\s))"), [](const auto &) { return std::optional(everyOne(Frequency::Daily)); }},
        {insensitive(uR"((?<=\s)every\s?week(?=\s)|(?<=\s)weekly(?=\s))"), [](const auto &) { return std::optional(everyOne(Frequency::Weekly)); }},
        {insensitive(uR"((?<=\s)every\s?month(?=\s)|(?<=\s)monthly(?=\s))"), [](const auto &) { return std::optional(everyOne(Frequency::Monthly)); }},
        {insensitive(uR"((?<=\s)every\s?year(?=\s)|(?<=\s)yearly(?=\s)|(?<=\s)annually(?=\s))"), [](const auto &) { return std::optional(everyOne(Frequency::Yearly)); }},
        {insensitive(uR"((?<=\s)every\s+(\d+)\s+(day|week|month|year)s?(?=\s))"), everyCount},
        {insensitive(uR"((?<=\s)every\s+(%1)(?=\s))"_s.arg(weekdayAlternatives)), everyWeekday},
    };
    QRegularExpression noon = insensitive(uR"((?<=\s)noon(?=\s))");
    QRegularExpression midnight = insensitive(uR"((?<=\s)midnight(?=\s))");
    QRegularExpression twelveHour = insensitive(uR"((?<=\s)(?:at\s+)?(\d{1,2})(?:[:.](\d{2}))?\s?(am|pm)(?=[\s,.]))");
    QRegularExpression twentyFourHour = sensitive(uR"((?<=\s)(?:at\s+)?(\d{1,2}):(\d{2})(?=[\s,.]))");
    QRegularExpression atHour = insensitive(uR"((?<=\s)at\s+(\d{1,2})(?=[\s,.]))");
    RelativeDayPattern relativeDays[5] = {
        {insensitive(uR"((?<=\s)today(?=[\s,.]))"), 0},
        {insensitive(uR"((?<=\s)tonight(?=[\s,.]))"), 0},
        {insensitive(uR"((?<=\s)day after tomorrow(?=[\s,.]))"), 2},
        {insensitive(uR"((?<=\s)tomorrow(?=[\s,.]))"), 1},
        {insensitive(uR"((?<=\s)tmr(?=[\s,.]))"), 1},
    };
    QRegularExpression inUnits = insensitive(uR"((?<=\s)in\s+(\d+)\s+(day|week|month)s?(?=[\s,.]))");
    QRegularExpression nextWeek = insensitive(uR"((?<=\s)next\s+week(?=[\s,.]))");
    QRegularExpression nextMonth = insensitive(uR"((?<=\s)next\s+month(?=[\s,.]))");
    QRegularExpression weekday = insensitive(uR"((?<=\s)(next\s+)?(%1)(?=[\s,.]))"_s.arg(weekdayAlternatives));
    QRegularExpression monthDay = insensitive(uR"((?<=\s)(%1)\s+(\d{1,2})(?=[\s,.]))"_s.arg(monthAlternatives));
    QRegularExpression dayMonth = insensitive(uR"((?<=\s)(\d{1,2})\s+(%1)(?=[\s,.]))"_s.arg(monthAlternatives));
    QRegularExpression numericDate = sensitive(uR"((?<=\s)(\d{1,2})/(\d{1,2})(?:/(\d{2,4}))?(?=[\s,.]))");
};

const Patterns &patterns()
{
    static const Patterns instance;
    return instance;
}

// The day arithmetic of one parse: every day is judged in the caller's calendar.
class Days
{
public:
    Days(const QDateTime &reference, const Calendar &calendar)
        : m_calendar(calendar)
        , m_today(reference.isValid() ? calendar.dateOf(reference) : QDate())
    {
    }

    [[nodiscard]] QDate today() const { return m_today; }

    // The day when the calendar can place it in time, otherwise none.
    [[nodiscard]] std::optional<QDate> day(QDate date) const
    {
        return WallClockTime::isRepresentable(m_calendar, date) ? std::optional(date) : std::nullopt;
    }

    [[nodiscard]] std::optional<QDate> afterToday(qint64 days) const { return day(m_today.addDays(days)); }

    [[nodiscard]] std::optional<QDate> afterToday(qint64 count, QStringView unit) const
    {
        if (unit.compare(u"week"_s, Qt::CaseInsensitive) == 0) {
            qint64 days = 0;
            return qMulOverflow(count, qint64(7), &days) ? std::nullopt : afterToday(days);
        }
        if (unit.compare(u"month"_s, Qt::CaseInsensitive) == 0) {
            if (count > std::numeric_limits<int>::max())
                return std::nullopt;
            return day(m_today.addMonths(int(count)));
        }
        return afterToday(count);
    }

    // The next day after today with the weekday: one to seven days ahead.
    [[nodiscard]] std::optional<QDate> nextWeekday(int weekday) const
    {
        return afterToday((weekday - Calendar::weekday(m_today) + 6) % 7 + 1);
    }

    [[nodiscard]] std::optional<QDate> firstDayOfNextWeek() const
    {
        return day(m_calendar.startOfWeek(m_today).addDays(7));
    }

    [[nodiscard]] std::optional<QDate> firstDayOfNextMonth() const
    {
        return day(QDate(m_today.year(), m_today.month(), 1).addMonths(1));
    }

    // This year's day, or next year's when this year's has passed. A day the month lacks is none.
    [[nodiscard]] std::optional<QDate> resolveMonthDay(QStringView monthWord, QStringView dayDigits) const
    {
        const auto month = monthNumber(monthWord);
        const auto dayOfMonth = wholeNumber(dayDigits);
        if (!month || !dayOfMonth || *dayOfMonth < 1 || *dayOfMonth > 31)
            return std::nullopt;
        QDate date(m_today.year(), *month, int(*dayOfMonth));
        if (date.isValid() && date < m_today)
            date = QDate(m_today.year() + 1, *month, int(*dayOfMonth));
        return day(date);
    }

    // Day first, then month, then an optional year; none when the fields are out of range.
    [[nodiscard]] std::optional<QDate> resolveNumeric(QStringView dayDigits, QStringView monthDigits,
                                                      QStringView yearDigits) const
    {
        const auto dayOfMonth = wholeNumber(dayDigits);
        const auto month = wholeNumber(monthDigits);
        if (!dayOfMonth || !month || *dayOfMonth < 1 || *dayOfMonth > 31 || *month < 1 || *month > 12)
            return std::nullopt;
        if (!yearDigits.isEmpty()) {
            const auto year = wholeNumber(yearDigits);
            if (!year)
                return std::nullopt;
            // A written year is taken even when the day has passed.
            return day(QDate(int(*year < 100 ? *year + 2000 : *year), int(*month), int(*dayOfMonth)));
        }
        const QDate thisYear(m_today.year(), int(*month), int(*dayOfMonth));
        if (thisYear.isValid() && thisYear >= m_today)
            return day(thisYear);
        return day(QDate(m_today.year() + 1, int(*month), int(*dayOfMonth)));
    }

private:
    const Calendar &m_calendar;
    QDate m_today;
};

std::optional<qint64> durationMinutes(QStringView number, QStringView unit)
{
    bool ok = false;
    double minutes = number.toDouble(&ok);
    if (!ok || !std::isfinite(minutes))
        return std::nullopt;
    if (unit.startsWith(u'h', Qt::CaseInsensitive))
        minutes *= 60;
    minutes = std::round(minutes); // halves away from zero
    // Beyond 2^63 minutes the value has no integer; such a duration is ignored.
    if (!(minutes > 0) || minutes >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(minutes);
}

void extractRecurrence(QuickAddLine &line, std::optional<RecurrenceRule> &recurrence)
{
    for (const RecurrencePattern &form : patterns().recurrences) {
        line.extractWithGroups(form.pattern, [&](const QRegularExpressionMatch &match) {
            if (auto rule = form.rule(match))
                recurrence = std::move(rule);
        });
    }
}

std::optional<QTime> extractTime(QuickAddLine &line)
{
    const Patterns &p = patterns();
    std::optional<QTime> time;
    line.extractWithGroups(p.noon, [&](const auto &) { time = QTime(12, 0); });
    line.extractWithGroups(p.midnight, [&](const auto &) { time = QTime(0, 0); });
    line.extractWithGroups(p.twelveHour, [&](const QRegularExpressionMatch &match) {
        const auto hour = wholeNumber(match.capturedView(1));
        const auto minute = match.capturedLength(2) > 0 ? wholeNumber(match.capturedView(2)) : std::optional<qint64>(0);
        if (!hour || *hour < 1 || *hour > 12 || !minute || *minute > 59)
            return;
        const bool afternoon = match.captured(3).compare(u"pm"_s, Qt::CaseInsensitive) == 0;
        time = QTime(int(*hour % 12 + (afternoon ? 12 : 0)), int(*minute));
    });
    if (!time) {
        line.extractWithGroups(p.twentyFourHour, [&](const QRegularExpressionMatch &match) {
            const auto hour = wholeNumber(match.capturedView(1));
            const auto minute = wholeNumber(match.capturedView(2));
            if (hour && minute && *hour <= 23 && *minute <= 59)
                time = QTime(int(*hour), int(*minute));
        });
    }
    if (!time) {
        line.extractWithGroups(p.atHour, [&](const QRegularExpressionMatch &match) {
            const auto hour = wholeNumber(match.capturedView(1));
            if (hour && *hour <= 23)
                time = QTime(int(*hour), 0);
        });
    }
    return time;
}

std::optional<QDate> extractDate(QuickAddLine &line, const Days &days)
{
    const Patterns &p = patterns();
    std::optional<QDate> date;
    for (const RelativeDayPattern &relative : p.relativeDays)
        line.extractWithGroups(relative.pattern, [&](const auto &) { date = days.afterToday(relative.days); });
    line.extractWithGroups(p.inUnits, [&](const QRegularExpressionMatch &match) {
        if (const auto count = wholeNumber(match.capturedView(1)))
            date = days.afterToday(*count, match.capturedView(2));
    });
    line.extractWithGroups(p.nextWeek, [&](const auto &) { date = days.firstDayOfNextWeek(); });
    line.extractWithGroups(p.nextMonth, [&](const auto &) { date = days.firstDayOfNextMonth(); });
    // "next" before a weekday is accepted and means the same: the first such day after today.
    line.extractWithGroups(p.weekday, [&](const QRegularExpressionMatch &match) {
        if (const auto weekday = weekdayNumber(match.capturedView(2)))
            date = days.nextWeekday(*weekday);
    });
    // A month-name form replaces the date even when its day is out of range.
    line.extractWithGroups(p.monthDay, [&](const QRegularExpressionMatch &match) {
        date = days.resolveMonthDay(match.capturedView(1), match.capturedView(2));
    });
    line.extractWithGroups(p.dayMonth, [&](const QRegularExpressionMatch &match) {
        date = days.resolveMonthDay(match.capturedView(2), match.capturedView(1));
    });
    line.extractWithGroups(p.numericDate, [&](const QRegularExpressionMatch &match) {
        if (const auto numeric = days.resolveNumeric(match.capturedView(1), match.capturedView(2), match.capturedView(3)))
            date = numeric;
    });
    return date;
}

void resolveDue(ParsedQuickAdd &result, std::optional<QDate> date, std::optional<QTime> time,
                const QDateTime &reference, const Calendar &calendar, const Days &days)
{
    bool dateGiven = date.has_value();
    if (!date && result.recurrence && !result.recurrence->weekdays.isEmpty()) {
        for (qint64 step = 0; step < 7 && !date; ++step) {
            const auto candidate = days.afterToday(step);
            if (candidate && result.recurrence->weekdays.contains(Calendar::weekday(*candidate))) {
                date = candidate;
                dateGiven = true;
            }
        }
    }
    if (!date && time)
        date = days.day(days.today());

    if (date) {
        QDateTime due = calendar.startOfDay(*date);
        if (time) {
            const QDateTime timed = WallClockTime::firstInstant(calendar, *date, *time);
            if (timed.isValid())
                due = timed;
            // A bare time that has passed today means tomorrow.
            if (!dateGiven && due < reference) {
                const QDateTime tomorrow = WallClockTime::firstInstant(calendar, date->addDays(1), *time);
                if (tomorrow.isValid())
                    due = tomorrow;
            }
            result.hasDueTime = true;
        }
        result.dueDate = due;
    }
    if (result.recurrence && !result.dueDate) {
        if (const auto today = days.day(days.today()))
            result.dueDate = calendar.startOfDay(*today);
    }
}
}

namespace QuickAddParser {

ParsedQuickAdd parse(const QString &text, const QDateTime &referenceDate, const Calendar &calendar)
{
    const Patterns &p = patterns();
    ParsedQuickAdd result;
    QuickAddLine line(text);

    line.extractAll(p.tag, [&](QStringView tag) { result.tagNames.append(tag.toString()); });
    line.extractWithGroups(p.list, [&](const QRegularExpressionMatch &match) { result.listName = match.captured(1); });
    for (const auto &[pattern, level] : p.priorities)
        line.extractWithGroups(pattern, [&](const auto &) { result.priority = level; });
    line.extractWithGroups(p.duration, [&](const QRegularExpressionMatch &match) {
        result.durationMinutes = durationMinutes(match.capturedView(1), match.capturedView(2));
    });
    extractRecurrence(line, result.recurrence);
    const std::optional<QTime> time = extractTime(line);
    const Days days(referenceDate, calendar);
    const std::optional<QDate> date = extractDate(line, days);
    resolveDue(result, date, time, referenceDate, calendar, days);
    result.title = line.title();
    return result;
}

}
