/*
 * Turns a typed line into a ParsedQuickAdd by repeatedly offering pattern matches to small
 * callbacks. A callback that accepts a match has it cut from the shared QuickAddLine; one that
 * refuses leaves the words for the title, which is read once all extraction is done. The order of
 * the steps decides the meaning: "every friday" is taken as a recurrence before the weekday
 * pattern can see "friday". Time and date are collected separately, then resolveDue joins them
 * with the recurrence and the reference time into one due date.
 */
#include "core/services/capture/quickaddparser.h"

#include "core/services/capture/quickadddays.h"
#include "core/services/capture/quickaddline.h"
#include "core/services/capture/quickaddpatterns.h"
#include "core/services/capture/quickaddwords.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
using QuickAddWords::wholeNumber;

// Takes the value read from a token and tells whether there was one: a token that gives none is
// left in the line, so the words the parser could not read stay in the title.
template<typename T> bool takeTokenValue(std::optional<T> &field, std::optional<T> value)
{
    // The field is left untouched on a refusal, so a value accepted earlier survives a later token
    // that can't be read.
    if (!value)
        return false;
    field = std::move(value);
    return true;
}

// Reads "1.5" with "hrs" as 90 minutes. A unit that doesn't start with h counts as minutes, which
// holds because the duration pattern admits only spellings of hours and minutes. Rounding comes
// before the check for a positive value, so "0.5 m" gives 1 while "0.4 m" rounds to 0 and is
// refused.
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
    // The bounds above must stay ahead of this cast: converting a double outside the range of
    // qint64 is undefined behaviour.
    return qint64(minutes);
}

// Kept tags are named in lower case. Most tags are ASCII, and those are lower-cased on the stack.
bool keepsTag(const QuickAddTokens &kept, QStringView tag)
{
    if (kept.isEmpty())
        return false;
    // Holds 64 characters in place; a longer tag moves to the heap but is compared in the same
    // way.
    QVarLengthArray<QChar, 64> lowered;
    for (const QChar c : tag) {
        // One character outside ASCII sends the whole tag through Unicode lower-casing, and what
        // was gathered so far is dropped.
        if (c.unicode() >= 0x80)
            return kept.contains({ QuickAddToken::Kind::Tag, tag.toString().toLower() });
        lowered.append(c >= u'A' && c <= u'Z' ? QChar(c.unicode() - u'A' + u'a') : c);
    }
    // The string only points into the buffer, without a copy, so it must not outlive this lookup.
    return kept.contains({ QuickAddToken::Kind::Tag, QString::fromRawData(lowered.constData(), lowered.size()) });
}

// Compiled on the first parse; the table never changes after.
const QuickAddPatterns &compiledQuickAddPatterns()
{
    // The language guarantees that a local static is initialised once, even when two threads make
    // the first call together.
    static const QuickAddPatterns patterns;
    return patterns;
}

// A repeat whose next copy would fall outside the calendar's range is read like every 0 days.
void extractRecurrence(QuickAddLine &line, const QuickAddPatterns &p, const QDateTime &referenceDate,
                       const Calendar &calendar, std::optional<RecurrenceRule> &recurrence)
{
    // Every form is tried, so when a line holds two readable ones the form later in the table sets
    // the rule.
    for (const QuickAddPatterns::Recurrence &form : p.recurrences) {
        line.extractWithGroups(form.pattern, [&](const QRegularExpressionMatch &match) {
            std::optional<RecurrenceRule> rule = form.rule(match);
            // Resetting the rule makes the callback refuse the match. Without a valid reference
            // date there is nothing to count from, so the rule is taken unchecked.
            if (rule && referenceDate.isValid() && !rule->nextDate(referenceDate, calendar))
                rule.reset();
            return takeTokenValue(recurrence, std::move(rule));
        });
    }
}

// The remainder by 12 turns hour 12 into 0 before the afternoon's 12 hours are added: 12am is
// 0:00, 12pm is 12:00 and 5:30pm is 17:30.
std::optional<QTime> twelveHourTime(const QRegularExpressionMatch &match)
{
    const auto hour = wholeNumber(match.capturedView(1));
    // The minutes are optional in the pattern, so "5pm" has an empty second group and means minute
    // 0.
    const auto minute = match.capturedLength(2) > 0 ? wholeNumber(match.capturedView(2)) : std::optional<qint64>(0);
    if (!hour || *hour < 1 || *hour > 12 || !minute || *minute > 59)
        return std::nullopt;
    const bool afternoon = match.capturedView(3).compare(u"pm"_s, Qt::CaseInsensitive) == 0;
    return QTime(int(*hour % 12 + (afternoon ? 12 : 0)), int(*minute));
}

// Only upper bounds need a check, since wholeNumber takes digits alone and can't give a negative.
// "24:00" is refused.
std::optional<QTime> twentyFourHourTime(QStringView hourDigits, QStringView minuteDigits)
{
    const auto hour = wholeNumber(hourDigits);
    const auto minute = wholeNumber(minuteDigits);
    if (!hour || !minute || *hour > 23 || *minute > 59)
        return std::nullopt;
    return QTime(int(*hour), int(*minute));
}

// Noon, midnight and the am/pm form are all tried, a later one replacing an earlier. The two
// looser forms run only while no time is known, so in "5pm 17:00" the second stays in the title.
std::optional<QTime> extractTime(QuickAddLine &line, const QuickAddPatterns &p)
{
    std::optional<QTime> time;
    line.extractWithGroups(p.noon, [&](const auto &) {
        time = QTime(12, 0);
        return true;
    });
    line.extractWithGroups(p.midnight, [&](const auto &) {
        time = QTime(0, 0);
        return true;
    });
    line.extractWithGroups(p.twelveHour, [&](const QRegularExpressionMatch &match) {
        return takeTokenValue(time, twelveHourTime(match));
    });
    if (!time) {
        line.extractWithGroups(p.twentyFourHour, [&](const QRegularExpressionMatch &match) {
            return takeTokenValue(time, twentyFourHourTime(match.capturedView(1), match.capturedView(2)));
        });
    }
    if (!time) {
        // A bare hour is read on the 24-hour clock with minute 0, so "at 5" is 5:00 in the
        // morning.
        line.extractWithGroups(p.atHour, [&](const QRegularExpressionMatch &match) {
            return takeTokenValue(time, twentyFourHourTime(match.capturedView(1), u"0"));
        });
    }
    return time;
}

// Runs every date form in turn without stopping at the first success. Each accepted match is cut
// and replaces the date before it, so of "tomorrow" and "5 may" in one line, the latter decides
// the date. A refused match changes nothing.
std::optional<QDate> extractDate(QuickAddLine &line, const QuickAddPatterns &p, const QuickAddDays &days)
{
    std::optional<QDate> date;
    for (const QuickAddPatterns::RelativeDay &relative : p.relativeDays)
        line.extractWithGroups(relative.pattern,
                               [&](const auto &) { return takeTokenValue(date, days.afterToday(relative.days)); });
    // A count too large for 64 bits gives no number, and the token stays. The unit arrives without
    // its plural s, which lies outside the group.
    line.extractWithGroups(p.inUnits, [&](const QRegularExpressionMatch &match) {
        const auto count = wholeNumber(match.capturedView(1));
        return count && takeTokenValue(date, days.afterToday(*count, match.capturedView(2)));
    });
    line.extractWithGroups(p.nextWeek, [&](const auto &) { return takeTokenValue(date, days.firstDayOfNextWeek()); });
    line.extractWithGroups(p.nextMonth, [&](const auto &) { return takeTokenValue(date, days.firstDayOfNextMonth()); });
    // "next" before a weekday is accepted and means the same: the first such day after today.
    line.extractWithGroups(p.weekday, [&](const QRegularExpressionMatch &match) {
        const auto weekday = QuickAddWords::weekdayNumber(match.capturedView(2));
        return weekday && takeTokenValue(date, days.nextWeekday(*weekday));
    });
    line.extractWithGroups(p.monthDay, [&](const QRegularExpressionMatch &match) {
        return takeTokenValue(date, days.resolveMonthDay(match.capturedView(1), match.capturedView(2)));
    });
    // The day comes first in this form, so the groups are swapped to give resolveMonthDay the
    // month and then the day.
    line.extractWithGroups(p.dayMonth, [&](const QRegularExpressionMatch &match) {
        return takeTokenValue(date, days.resolveMonthDay(match.capturedView(2), match.capturedView(1)));
    });
    // The third group is empty when no year was typed.
    line.extractWithGroups(p.numericDate, [&](const QRegularExpressionMatch &match) {
        return takeTokenValue(date,
                              days.resolveNumeric(match.capturedView(1), match.capturedView(2), match.capturedView(3)));
    });
    return date;
}

// Works out the due date from whatever was found. An explicit date comes first, then the first day
// that fits the recurrence's weekdays, then today for a time alone, and last the start of today
// for a bare recurrence such as "daily".
void resolveDue(ParsedQuickAdd &result, std::optional<QDate> date, std::optional<QTime> time,
                const QDateTime &reference, const QuickAddDays &days)
{
    bool dateGiven = date.has_value();
    if (!date && result.recurrence && !result.recurrence->weekdays.isEmpty()) {
        // Seven steps from today meet each weekday once. "every monday" typed on a Wednesday stops
        // at step 5; typed on a Monday it stops at step 0, today.
        for (qint64 step = 0; step < 7 && !date; ++step) {
            const auto candidate = days.afterToday(step);
            if (candidate && result.recurrence->weekdays.contains(Calendar::weekday(*candidate))) {
                date = candidate;
                // Counts as a given day, so the move to tomorrow below can't push the task off its
                // weekday.
                dateGiven = true;
            }
        }
    }
    if (!date && time)
        date = days.day(days.today());

    if (date) {
        // The start of the day only when no time is given or the time has no instant.
        QDateTime due = time ? days.firstInstant(*date, *time) : QDateTime();
        if (!due.isValid())
            due = days.startOfDay(*date);
        if (time) {
            // A time on no given day that has already passed today means tomorrow.
            if (!dateGiven && due < reference) {
                // Computed from the next calendar date, not by adding 24 hours, so the time on the
                // clock holds across a daylight saving change.
                const QDateTime tomorrow = days.firstInstant(date->addDays(1), *time);
                if (tomorrow.isValid())
                    due = tomorrow;
            }
            result.hasDueTime = true;
        }
        result.dueDate = due;
    }
    if (result.recurrence && !result.dueDate) {
        if (const auto today = days.day(days.today()))
            result.dueDate = days.startOfDay(*today);
    }
}
} // namespace

namespace QuickAddParser {

ParsedQuickAdd parse(const QString &text, const QDateTime &referenceDate, const Calendar &calendar)
{
    return parse(text, referenceDate, calendar, {});
}

ParsedQuickAdd parse(const QString &text, const QDateTime &referenceDate, const Calendar &calendar,
                     const QuickAddTokens &kept)
{
    using Kind = QuickAddToken::Kind;
    // Kinds other than Tag are looked up with an empty name, so a kept token of such a kind must
    // be stored without one to be found.
    const auto keeps = [&kept](Kind kind) { return kept.contains({ kind, {} }); };
    const QuickAddPatterns &p = compiledQuickAddPatterns();
    ParsedQuickAdd result;
    QuickAddLine line(text);

    // The first callback decides whether a tag may be cut, the second collects the names of those
    // that were.
    line.extractAllAccepted(
        p.tag, [&kept](QStringView tag) { return !keepsTag(kept, tag); },
        [&](QStringView tag) { result.tagNames.append(tag.toString()); });
    if (!keeps(Kind::List))
        line.extractWithGroups(p.list, [&](const QRegularExpressionMatch &match) {
            return takeTokenValue(result.listName, std::optional(match.captured(1)));
        });
    if (!keeps(Kind::Priority)) {
        for (const auto &[pattern, level] : p.priorities)
            line.extractWithGroups(pattern, [&result, priority = level](const auto &) {
                result.priority = priority;
                return true;
            });
    }
    if (!keeps(Kind::Duration)) {
        line.extractWithGroups(p.duration, [&](const QRegularExpressionMatch &match) {
            return takeTokenValue(result.durationMinutes,
                                  durationMinutes(match.capturedView(1), match.capturedView(2)));
        });
    }
    // Must run before extractDate, whose weekday pattern would otherwise cut the day out of "every
    // friday" and leave "every" behind.
    if (!keeps(Kind::Recurrence))
        extractRecurrence(line, p, referenceDate, calendar, result.recurrence);
    const bool datesKept = keeps(Kind::Date);
    const std::optional<QTime> time = datesKept || keeps(Kind::Time) ? std::nullopt : extractTime(line, p);
    const QuickAddDays days(referenceDate, calendar);
    const std::optional<QDate> date = datesKept ? std::nullopt : extractDate(line, p, days);
    resolveDue(result, date, time, referenceDate, days);
    // A recurrence is still read when the date is kept, and resolveDue gives it a due date; that
    // is cleared here while the rule stays.
    if (datesKept) {
        result.dueDate = std::nullopt;
        result.hasDueTime = false;
    }
    result.title = line.title();
    return result;
}

} // namespace QuickAddParser
