/*
 * Builds the table of regular expressions for the quick-add grammar, pairing each with cue words
 * that let a line be passed over without running the expression. Most recurrence entries also rely
 * on small functions that turn a match's capture groups into a RecurrenceRule, or into none when
 * the value is out of range. Expressions, cues and group numbers must change together: a spelling
 * without a fitting cue would never be found, and the parser reads the groups by number.
 */
#include "core/services/capture/quickaddpatterns.h"

#include "core/services/capture/capturepattern.h"
#include "core/services/capture/quickaddwords.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {
using CapturePattern::Matching;
using Frequency = RecurrenceRule::Frequency;

// The cues of these patterns are punctuation, which has no case, so looking for them in the
// case-folded line loses nothing.
QuickAddPattern sensitive(QStringView pattern, QList<QuickAddCue> cues)
{
    return { CapturePattern::compile(pattern, Matching::CaseSensitive), std::move(cues) };
}

// Case folding matches what PCRE's caseless matching does to the cues' letters (the Kelvin sign
// folds to k, the long s to s), so the folded line holds a cue whenever a match does.
QuickAddPattern insensitive(QStringView pattern, QList<QuickAddCue> cues)
{
    return { CapturePattern::compile(pattern, Matching::CaseInsensitive), std::move(cues) };
}

// A short form may stand before a longer one, as "tue" does before "tues": when the lookahead
// after the name fails, the expression goes back and tries the next alternative.
constexpr QStringView weekdayAlternatives =
    u"sunday|monday|tuesday|wednesday|thursday|friday|saturday|sun|mon|tue|tues|wed|thu|thur|thurs|fri|sat";
// Three letters cover every spelling of a day, since "thu" is also in "thur", "thurs" and
// "thursday". A new spelling must contain one of these.
const QList<QuickAddCue> weekdayCues = { { u"sun" }, { u"mon" }, { u"tue" }, { u"wed" },
                                         { u"thu" }, { u"fri" }, { u"sat" } };
// The inner groups don't capture, so putting this into a pattern leaves the numbers of the groups
// after it unchanged.
constexpr QStringView monthAlternatives = u"jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|jun(?:e)?|jul(?:y)?"
                                          u"|aug(?:ust)?|sep(?:t|tember)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?";
// A cue may be found where no month is meant, as "mar" is in "market"; that costs a search but
// gives no match.
const QList<QuickAddCue> monthCues = { { u"jan" }, { u"feb" }, { u"mar" }, { u"apr" }, { u"may" }, { u"jun" },
                                       { u"jul" }, { u"aug" }, { u"sep" }, { u"oct" }, { u"nov" }, { u"dec" } };

// The cues, each with a second word that the match holds too.
QList<QuickAddCue> alsoHolding(QStringView word, const QList<QuickAddCue> &cues)
{
    // With "every" added to "mon", a line that only says "monday" isn't searched for a repeat.
    QList<QuickAddCue> both;
    for (const QuickAddCue &cue : cues)
        both.append(QuickAddCue(cue.word, word));
    return both;
}

// Sets the frequency alone; the other fields keep the defaults of RecurrenceRule until a caller
// changes them.
RecurrenceRule everyOne(Frequency frequency)
{
    RecurrenceRule rule;
    rule.frequency = frequency;
    return rule;
}

// For forms whose words alone fix the rule, so the match itself isn't looked at.
QuickAddPatterns::Recurrence everyOne(QuickAddPattern pattern, Frequency frequency)
{
    return { std::move(pattern),
             [frequency](const QRegularExpressionMatch &) { return std::optional(everyOne(frequency)); } };
}

std::optional<RecurrenceRule> everyCount(const QRegularExpressionMatch &match)
{
    // An interval the detail panel can't show or set stays in the title.
    const auto interval = QuickAddWords::wholeNumber(match.capturedView(1));
    if (!interval || *interval < RecurrenceRule::shortestInterval || *interval > RecurrenceRule::longestInterval)
        return std::nullopt;
    // The position in this list is cast to Frequency below, so the order must follow that of the
    // enumerators. "every 2 weeks" captures "2" and "week", finds index 1 and gets interval 2.
    static const QStringList units = { u"day"_s, u"week"_s, u"month"_s, u"year"_s };
    const qsizetype unit = units.indexOf(match.captured(2).toLower());
    if (unit < 0)
        return std::nullopt;
    RecurrenceRule rule = everyOne(Frequency(unit));
    rule.interval = *interval;
    return rule;
}

// "every thurs" captures "thurs", which is weekday 5, and gives a weekly rule on that day. The
// parser later uses the weekday to find the first due date.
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

// Records which characters the words use, as a set of 128 bits in two integers. The letter a is
// 97, so it sets bit 33 of the second integer; "!" is 33 and sets bit 33 of the first. An empty
// second word adds nothing.
QuickAddCue::QuickAddCue(QStringView first, QStringView second)
    : word(first)
    , alsoWord(second)
{
    for (const QStringView cueWord : { first, second }) {
        for (const QChar c : cueWord) {
            // A character from 128 up would index past the two integers.
            Q_ASSERT(c.unicode() < 0x80);
            characters[c.unicode() / 64] |= quint64(1) << (c.unicode() % 64);
        }
    }
}

// Every expression wants whitespace before its token, and all but tag and list also want
// whitespace, or in some a comma or full stop, after it. That keeps "noon" from matching inside
// "afternoon". Order matters within the arrays too: "day after tomorrow" stands before "tomorrow",
// which would otherwise cut its last word first. Where two words may be joined, as in "everyday",
// the cues name both parts and so fit either spelling. In the weekday pattern the optional "next"
// takes group 1, so the name is group 2.
QuickAddPatterns::QuickAddPatterns()
    : tag(sensitive(uR"((?<=\s)#([\p{L}\p{N}_-]+))", { { u"#" } }))
    , list(sensitive(uR"((?<=\s)[@~]([\p{L}\p{N}_-]+))", { { u"@" }, { u"~" } }))
    // Tried in this order, so the last level typed among them wins: low over medium over high.
    , priorities{
          {insensitive(uR"((?<=\s)(?:!high|!h|!3|p1)(?=\s))", { { u"!h" }, { u"!3" }, { u"p1" } }), 3},
          {insensitive(uR"((?<=\s)(?:!med(?:ium)?|!m|!2|p2)(?=\s))", { { u"!m" }, { u"!2" }, { u"p2" } }), 2},
          {insensitive(uR"((?<=\s)(?:!low|!l|!1|p3)(?=\s))", { { u"!l" }, { u"!1" }, { u"p3" } }), 1},
      }
    , duration(insensitive(uR"((?<=\s)for\s+(\d+(?:\.\d+)?)\s?(hours?|hrs?|h|minutes?|mins?|m)(?=[\s,.]))", { { u"for" } }))
    , recurrences{
          everyOne(insensitive(uR"((?<=\s)every\s?day(?=\s)|(?<=\s)daily(?=\s))", { { u"every", u"day" }, { u"daily" } }), Frequency::Daily),
          everyOne(insensitive(uR"((?<=\s)every\s?week(?=\s)|(?<=\s)weekly(?=\s))", { { u"every", u"week" }, { u"weekly" } }), Frequency::Weekly),
          everyOne(insensitive(uR"((?<=\s)every\s?month(?=\s)|(?<=\s)monthly(?=\s))", { { u"every", u"month" }, { u"monthly" } }), Frequency::Monthly),
          everyOne(insensitive(uR"((?<=\s)every\s?year(?=\s)|(?<=\s)yearly(?=\s)|(?<=\s)annually(?=\s))", { { u"every", u"year" }, { u"yearly" }, { u"annually" } }),
                   Frequency::Yearly),
          {insensitive(uR"((?<=\s)every\s+(\d+)\s+(day|week|month|year)s?(?=\s))",
                       { { u"every", u"day" }, { u"every", u"week" }, { u"every", u"month" }, { u"every", u"year" } }),
           everyCount},
          {insensitive(uR"((?<=\s)every\s+(%1)(?=\s))"_s.arg(weekdayAlternatives), alsoHolding(u"every", weekdayCues)),
           everyWeekday},
      }
    , noon(insensitive(uR"((?<=\s)noon(?=\s))", { { u"noon" } }))
    , midnight(insensitive(uR"((?<=\s)midnight(?=\s))", { { u"midnight" } }))
    , twelveHour(insensitive(uR"((?<=\s)(?:at\s+)?(\d{1,2})(?:[:.](\d{2}))?\s?(am|pm)(?=[\s,.]))", { { u"am" }, { u"pm" } }))
    , twentyFourHour(sensitive(uR"((?<=\s)(?:at\s+)?(\d{1,2}):(\d{2})(?=[\s,.]))", { { u":" } }))
    , atHour(insensitive(uR"((?<=\s)at\s+(\d{1,2})(?=[\s,.]))", { { u"at" } }))
    , relativeDays{
          {insensitive(uR"((?<=\s)today(?=[\s,.]))", { { u"today" } }), 0},
          {insensitive(uR"((?<=\s)tonight(?=[\s,.]))", { { u"tonight" } }), 0},
          {insensitive(uR"((?<=\s)day after tomorrow(?=[\s,.]))", { { u"after", u"tomorrow" } }), 2},
          {insensitive(uR"((?<=\s)tomorrow(?=[\s,.]))", { { u"tomorrow" } }), 1},
          {insensitive(uR"((?<=\s)tmr(?=[\s,.]))", { { u"tmr" } }), 1},
      }
    , inUnits(insensitive(uR"((?<=\s)in\s+(\d+)\s+(day|week|month)s?(?=[\s,.]))", { { u"in", u"day" }, { u"in", u"week" }, { u"in", u"month" } }))
    , nextWeek(insensitive(uR"((?<=\s)next\s+week(?=[\s,.]))", { { u"next", u"week" } }))
    , nextMonth(insensitive(uR"((?<=\s)next\s+month(?=[\s,.]))", { { u"next", u"month" } }))
    , weekday(insensitive(uR"((?<=\s)(next\s+)?(%1)(?=[\s,.]))"_s.arg(weekdayAlternatives), weekdayCues))
    , monthDay(insensitive(uR"((?<=\s)(%1)\s+(\d{1,2})(?=[\s,.]))"_s.arg(monthAlternatives), monthCues))
    , dayMonth(insensitive(uR"((?<=\s)(\d{1,2})\s+(%1)(?=[\s,.]))"_s.arg(monthAlternatives), monthCues))
    , numericDate(sensitive(uR"((?<=\s)(\d{1,2})/(\d{1,2})(?:/(\d{2,4}))?(?=[\s,.]))", { { u"/" } }))
{
}
