#include "core/services/capture/quickaddpatterns.h"

#include "core/services/capture/capturepattern.h"
#include "core/services/capture/quickaddwords.h"

#include <QStringList>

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

RecurrenceRule everyOne(Frequency frequency)
{
    RecurrenceRule rule;
    rule.frequency = frequency;
    return rule;
}

QuickAddPatterns::Recurrence everyOne(QRegularExpression pattern, Frequency frequency)
{
    return { std::move(pattern),
             [frequency](const QRegularExpressionMatch &) { return std::optional(everyOne(frequency)); } };
}

std::optional<RecurrenceRule> everyCount(const QRegularExpressionMatch &match)
{
    // Every 0 days would repeat the task onto the day it was completed on.
    const auto interval = QuickAddWords::wholeNumber(match.capturedView(1));
    if (!interval || *interval < 1)
        return std::nullopt;
    static const QStringList units = { u"day"_s, u"week"_s, u"month"_s, u"year"_s };
    const qsizetype unit = units.indexOf(match.captured(2).toLower());
    if (unit < 0)
        return std::nullopt;
    RecurrenceRule rule = everyOne(Frequency(unit));
    rule.interval = *interval;
    return rule;
}

std::optional<RecurrenceRule> everyWeekday(const QRegularExpressionMatch &match)
{
    const auto weekday = QuickAddWords::weekdayNumber(match.capturedView(1));
    if (!weekday)
        return std::nullopt;
    RecurrenceRule rule = everyOne(Frequency::Weekly);
    rule.weekdays = { *weekday };
    return rule;
}
} // namespace

QuickAddPatterns::QuickAddPatterns()
    : tag(sensitive(uR"((?<=\s)#([\p{L}\p{N}_-]+))"))
    , list(sensitive(uR"((?<=\s)[@~]([\p{L}\p{N}_-]+))"))
    // Tried in this order, so the last level typed among them wins: low over medium over high.
    , priorities{
          {insensitive(uR"((?<=\s)(?:!high|!h|!3|p1)(?=\s))"), 3},
          {insensitive(uR"((?<=\s)(?:!med(?:ium)?|!m|!2|p2)(?=\s))"), 2},
          {insensitive(uR"((?<=\s)(?:!low|!l|!1|p3)(?=\s))"), 1},
      }
    , duration(insensitive(uR"((?<=\s)for\s+(\d+(?:\.\d+)?)\s?(hours?|hrs?|h|minutes?|mins?|m)(?=[\s,.]))"))
    , recurrences{
          everyOne(insensitive(uR"((?<=\s)every\s?day(?=\s)|(?<=\s)daily(?=\s))"), Frequency::Daily),
          everyOne(insensitive(uR"((?<=\s)every\s?week(?=\s)|(?<=\s)weekly(?=\s))"), Frequency::Weekly),
          everyOne(insensitive(uR"((?<=\s)every\s?month(?=\s)|(?<=\s)monthly(?=\s))"), Frequency::Monthly),
          everyOne(insensitive(uR"((?<=\s)every\s?year(?=\s)|(?<=\s)yearly(?=\s)|(?<=\s)annually(?=\s))"),
                   Frequency::Yearly),
          {insensitive(uR"((?<=\s)every\s+(\d+)\s+(day|week|month|year)s?(?=\s))"), everyCount},
          {insensitive(uR"((?<=\s)every\s+(%1)(?=\s))"_s.arg(weekdayAlternatives)), everyWeekday},
      }
    , noon(insensitive(uR"((?<=\s)noon(?=\s))"))
    , midnight(insensitive(uR"((?<=\s)midnight(?=\s))"))
    , twelveHour(insensitive(uR"((?<=\s)(?:at\s+)?(\d{1,2})(?:[:.](\d{2}))?\s?(am|pm)(?=[\s,.]))"))
    , twentyFourHour(sensitive(uR"((?<=\s)(?:at\s+)?(\d{1,2}):(\d{2})(?=[\s,.]))"))
    , atHour(insensitive(uR"((?<=\s)at\s+(\d{1,2})(?=[\s,.]))"))
    , relativeDays{
          {insensitive(uR"((?<=\s)today(?=[\s,.]))"), 0},
          {insensitive(uR"((?<=\s)tonight(?=[\s,.]))"), 0},
          {insensitive(uR"((?<=\s)day after tomorrow(?=[\s,.]))"), 2},
          {insensitive(uR"((?<=\s)tomorrow(?=[\s,.]))"), 1},
          {insensitive(uR"((?<=\s)tmr(?=[\s,.]))"), 1},
      }
    , inUnits(insensitive(uR"((?<=\s)in\s+(\d+)\s+(day|week|month)s?(?=[\s,.]))"))
    , nextWeek(insensitive(uR"((?<=\s)next\s+week(?=[\s,.]))"))
    , nextMonth(insensitive(uR"((?<=\s)next\s+month(?=[\s,.]))"))
    , weekday(insensitive(uR"((?<=\s)(next\s+)?(%1)(?=[\s,.]))"_s.arg(weekdayAlternatives)))
    , monthDay(insensitive(uR"((?<=\s)(%1)\s+(\d{1,2})(?=[\s,.]))"_s.arg(monthAlternatives)))
    , dayMonth(insensitive(uR"((?<=\s)(\d{1,2})\s+(%1)(?=[\s,.]))"_s.arg(monthAlternatives)))
    , numericDate(sensitive(uR"((?<=\s)(\d{1,2})/(\d{1,2})(?:/(\d{2,4}))?(?=[\s,.]))"))
{
}
