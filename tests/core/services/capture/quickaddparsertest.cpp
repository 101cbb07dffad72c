/*
 * Checks how one typed line is split into a title and the fields of a task: due moment, priority,
 * tags, list, recurrence and duration. Tests list lines next to the expected fields, written as a
 * local day and time; these are turned into a full result through the same calendar the parser is
 * given and then compared as a whole. A field that a case doesn't name is therefore checked to be
 * empty. Unless a test says otherwise the reference is Wednesday 12 March 2025 at 10:00, which
 * decides what counts as past and which year a date without one falls in.
 */
#include "core/services/capture/quickaddparser.h"

#include "core/services/capture/quickaddtask.h"
#include "platform/textbounds.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

using Frequency = RecurrenceRule::Frequency;

// Has to stay outside the unnamed namespace below: GoogleTest finds it by argument-dependent
// lookup, in the namespace of ParsedQuickAdd. Without it a failed comparison couldn't show the
// fields by name.
void PrintTo(const ParsedQuickAdd &value, std::ostream *os)
{
    *os << "{title ";
    PrintTo(value.title, os);
    *os << ", due ";
    // An if rather than a conditional expression like those below, because PrintTo writes to the
    // stream and returns nothing that could be chained.
    if (value.dueDate)
        PrintTo(*value.dueDate, os);
    else
        *os << "none";
    *os << (value.hasDueTime ? " (timed)" : "") << ", priority " << value.priority << ", tags ["
        << value.tagNames.join(u',').toStdString() << "], list " << value.listName.value_or(u"none"_s).toStdString()
        << ", recurrence " << (value.recurrence ? value.recurrence->toJson().toStdString() : std::string("none"))
        << ", duration " << (value.durationMinutes ? std::to_string(*value.durationMinutes) : std::string("none"))
        << '}';
}

namespace {
// Weekdays count from Sunday as 1, so the default week starts on Sunday and 2 makes it start on
// Monday. The locale is fixed so that the machine's own settings have no say in the results.
Calendar englishCalendar(const char *zone, int firstWeekday = 1)
{
    return Calendar(QTimeZone(zone), firstWeekday, QLocale(QLocale::English, QLocale::UnitedStates));
}

// Weekdays use the calendar's numbers, with Sunday as 1: { 2 } is Monday, { 3 } Tuesday, { 5 }
// Thursday and { 6 } Friday. An empty list means the rule names no weekday.
RecurrenceRule every(Frequency frequency, qint64 interval = 1, QList<qint64> weekdays = {})
{
    RecurrenceRule rule;
    rule.frequency = frequency;
    rule.interval = interval;
    rule.weekdays = weekdays;
    return rule;
}

// The fields of an expected result, with the due moment as a local day and time.
struct Expected {
    // The empty initialisers let a case name just the fields it is about. Those left out take the
    // value the parser gives when it reads nothing of that kind.
    QString title {};
    std::optional<QDate> day {};
    std::optional<QTime> time {};
    int priority = 0;
    QStringList tags {};
    std::optional<QString> list {};
    std::optional<RecurrenceRule> recurrence {};
    std::optional<qint64> duration {};

    // Builds the result the parser should return in this calendar. A case that gives a time has to
    // give a day as well: without a day the due date stays empty while hasDueTime would still be
    // set, a pair that stands for no moment.
    [[nodiscard]] ParsedQuickAdd in(const Calendar &calendar) const
    {
        ParsedQuickAdd parsed;
        parsed.title = title;
        if (day)
            parsed.dueDate = time ? calendar.instant(*day, *time) : calendar.startOfDay(*day);
        parsed.hasDueTime = time.has_value();
        parsed.priority = priority;
        parsed.tagNames = tags;
        parsed.listName = list;
        parsed.recurrence = recurrence;
        parsed.durationMinutes = duration;
        return parsed;
    }
};

struct Case {
    QString line;
    Expected expected;
};

// Takes a pointer range so that arrays of different lengths can share it. The reference should be
// a moment built with the same calendar, since the expected days are read in that one.
void expectCases(const Case *begin, const Case *end, const Calendar &calendar, const QDateTime &reference)
{
    for (const Case *c = begin; c != end; ++c) {
        SCOPED_TRACE(c->line.toStdString());
        // An EXPECT, so one failing line doesn't hide the others; the trace above tells which line
        // it was.
        EXPECT_EQ(QuickAddParser::parse(c->line, reference, calendar), c->expected.in(calendar));
    }
}

// Wednesday 12 March 2025.
const QDate wednesday(2025, 3, 12);
} // namespace

TEST(QuickAddParserTest, WorkedExamplesGiveTheirFieldsInEveryTimeZone)
{
    // A time with no day falls on the next day once it has passed: at 10:00 "at 3" means 03:00 on
    // the 13th, while "9am today" stays on the 12th. "10/3" is 10 March, two days gone, so it
    // moves to 2026. A bare weekday skips the reference day, which puts "wednesday" on the 19th.
    // Only the first list is taken and "@y" stays in the title, but both tags are.
    const Case cases[] = {
        { u"Pay rent tomorrow 5pm #bills !high every month"_s,
          { .title = u"Pay rent"_s,
            .day = QDate(2025, 3, 13),
            .time = QTime(17, 0),
            .priority = 3,
            .tags = { u"bills"_s },
            .recurrence = every(Frequency::Monthly) } },
        { u"Review notes for 1.5h p2 @Work"_s,
          { .title = u"Review notes"_s, .priority = 2, .list = u"Work"_s, .duration = 90 } },
        { u"Call the plumber at 3"_s,
          { .title = u"Call the plumber"_s, .day = QDate(2025, 3, 13), .time = QTime(3, 0) } },
        { u"Gym 9am today"_s, { .title = u"Gym"_s, .day = wednesday, .time = QTime(9, 0) } },
        { u"Jog daily 6am"_s,
          { .title = u"Jog"_s,
            .day = QDate(2025, 3, 13),
            .time = QTime(6, 0),
            .recurrence = every(Frequency::Daily) } },
        { u"Water plants every monday"_s,
          { .title = u"Water plants"_s, .day = QDate(2025, 3, 17), .recurrence = every(Frequency::Weekly, 1, { 2 }) } },
        { u"Read every 2 weeks"_s,
          { .title = u"Read"_s, .day = wednesday, .recurrence = every(Frequency::Weekly, 2) } },
        { u"Send invoice wednesday"_s, { .title = u"Send invoice"_s, .day = QDate(2025, 3, 19) } },
        { u"Dentist day after tomorrow"_s, { .title = u"Dentist"_s, .day = QDate(2025, 3, 14) } },
        { u"Report 10/3"_s, { .title = u"Report"_s, .day = QDate(2026, 3, 10) } },
        { u"Report 5/4/26"_s, { .title = u"Report"_s, .day = QDate(2026, 4, 5) } },
        { u"Trip 11 march"_s, { .title = u"Trip"_s, .day = QDate(2026, 3, 11) } },
        { u"Lunch at noon"_s, { .title = u"Lunch at"_s, .day = wednesday, .time = QTime(12, 0) } },
        { u"Meet At 14:30"_s, { .title = u"Meet At"_s, .day = wednesday, .time = QTime(14, 30) } },
        { u"Budget !low !high"_s, { .title = u"Budget"_s, .priority = 1 } },
        { u"#a #b @x @y text"_s, { .title = u"@y text"_s, .tags = { u"a"_s, u"b"_s }, .list = u"x"_s } },
        { u"Focus for 45m, tmr"_s, { .title = u"Focus ,"_s, .day = QDate(2025, 3, 13), .duration = 45 } },
    };
    // Offsets on both sides of UTC, up to the 14 hours of Kiritimati, show up any step that works
    // out the day in UTC instead of the calendar's zone.
    for (const char *zone : { "Europe/Berlin", "America/New_York", "Asia/Tokyo", "Pacific/Kiritimati" }) {
        SCOPED_TRACE(zone);
        const Calendar calendar = englishCalendar(zone);
        // The reference is built anew for each zone, so it is 10:00 on Wednesday locally
        // everywhere and one list of local days fits all four.
        expectCases(std::begin(cases), std::end(cases), calendar, calendar.instant(wednesday, QTime(10, 0)));
    }
}

TEST(QuickAddParserTest, TokensMustStandApartAndTheRestIsTheTitle)
{
    // How strictly a token must stand apart depends on its form. A tag may touch the next tag or a
    // comma, which then stays behind as title text, but "!high," is no priority and the "@" inside
    // "mail@home" starts no list. Tags that differ only in case are both kept. Runs of white
    // space, line breaks included, shrink to one space.
    const Case cases[] = {
        { u""_s, {} },
        { u"#a #b !high for 2h"_s, { .priority = 3, .tags = { u"a"_s, u"b"_s }, .duration = 120 } },
        { u"#a#b"_s, { .tags = { u"a"_s, u"b"_s } } },
        { u"#a,"_s, { .title = u","_s, .tags = { u"a"_s } } },
        { u"Fix #Bug and #bug"_s, { .title = u"Fix and"_s, .tags = { u"Bug"_s, u"bug"_s } } },
        { u"Ship ~Launch"_s, { .title = u"Ship"_s, .list = u"Launch"_s } },
        { u"Task !high,"_s, { .title = u"Task !high,"_s } },
        { u"Task !high"_s, { .title = u"Task"_s, .priority = 3 } },
        { u"Task P3"_s, { .title = u"Task"_s, .priority = 1 } },
        { u"mail@home"_s, { .title = u"mail@home"_s } },
        { u"  spaced \t out\n line  "_s, { .title = u"spaced out line"_s } },
    };
    const Calendar calendar = englishCalendar("Europe/Berlin");
    expectCases(std::begin(cases), std::end(cases), calendar, calendar.instant(wednesday, QTime(10, 0)));
}

TEST(QuickAddParserTest, DurationsRoundToWholeMinutes)
{
    // 0.4 hours are 24 minutes, and 1.5 minutes round up to 2. Only the first duration is read, so
    // "for 3h" stays in the title. Days are not a unit of duration, which leaves "for 2 days"
    // untouched.
    const Case cases[] = {
        { u"Rest for 0.4h"_s, { .title = u"Rest"_s, .duration = 24 } },
        { u"Rest For 2 Hours"_s, { .title = u"Rest"_s, .duration = 120 } },
        { u"Rest for 1.5m"_s, { .title = u"Rest"_s, .duration = 2 } },
        { u"Rest for 90 mins."_s, { .title = u"Rest ."_s, .duration = 90 } },
        { u"Rest for 2 hrs for 3h"_s, { .title = u"Rest for 3h"_s, .duration = 120 } },
        { u"Rest for 2 days"_s, { .title = u"Rest for 2 days"_s } },
    };
    const Calendar calendar = englishCalendar("Europe/Berlin");
    expectCases(std::begin(cases), std::end(cases), calendar, calendar.instant(wednesday, QTime(10, 0)));
}

TEST(QuickAddParserTest, RecurrenceFormsAndTheirDueDays)
{
    // The reference is this Monday itself, which separates two rules. "every monday" may start on
    // the reference day, so it is due on the 17th, whereas plain "monday" and "next monday" look
    // past it to the 24th.
    const QDate monday(2025, 3, 17);
    // A rule without a date makes the task due on the reference day. With "daily 9am" that moment
    // has passed at 10:00, so the task moves on to the 18th. Of "daily weekly" both words leave
    // the title and the weekly rule stands.
    const Case cases[] = {
        { u"Sync everyday"_s, { .title = u"Sync"_s, .day = monday, .recurrence = every(Frequency::Daily) } },
        { u"Sync every day"_s, { .title = u"Sync"_s, .day = monday, .recurrence = every(Frequency::Daily) } },
        { u"Sync every weekday"_s, { .title = u"Sync every weekday"_s } },
        { u"Sync Annually"_s, { .title = u"Sync"_s, .day = monday, .recurrence = every(Frequency::Yearly) } },
        { u"Sync every 3 Months"_s, { .title = u"Sync"_s, .day = monday, .recurrence = every(Frequency::Monthly, 3) } },
        { u"Sync daily weekly"_s, { .title = u"Sync"_s, .day = monday, .recurrence = every(Frequency::Weekly) } },
        { u"Water every monday"_s,
          { .title = u"Water"_s, .day = monday, .recurrence = every(Frequency::Weekly, 1, { 2 }) } },
        { u"Water every thurs"_s,
          { .title = u"Water"_s, .day = QDate(2025, 3, 20), .recurrence = every(Frequency::Weekly, 1, { 5 }) } },
        { u"Water monday"_s, { .title = u"Water"_s, .day = QDate(2025, 3, 24) } },
        { u"Water next monday"_s, { .title = u"Water"_s, .day = QDate(2025, 3, 24) } },
        // The weekday search counts as a given date, so a passed time stays on it.
        { u"Stretch every monday 9am"_s,
          { .title = u"Stretch"_s,
            .day = monday,
            .time = QTime(9, 0),
            .recurrence = every(Frequency::Weekly, 1, { 2 }) } },
        { u"Stretch daily 9am"_s,
          { .title = u"Stretch"_s,
            .day = QDate(2025, 3, 18),
            .time = QTime(9, 0),
            .recurrence = every(Frequency::Daily) } },
    };
    const Calendar calendar = englishCalendar("Europe/Berlin");
    expectCases(std::begin(cases), std::end(cases), calendar, calendar.instant(monday, QTime(10, 0)));
}

TEST(QuickAddParserTest, TimeForms)
{
    // The day for times that have already passed at the 10:00 reference, such as 05:00, 09:00 and
    // midnight. Later ones such as 14:30 stay on Wednesday.
    const QDate thursday(2025, 3, 13);
    // "at 5" is 05:00, as no afternoon is assumed. 12am is 00:00 and 12pm is 12:00. When two times
    // meet, the form matters more than the position: "noon 5pm" uses up both and gives 17:00,
    // while "9am 14:30" takes 9am and leaves 14:30 in the title. "tonight" sets the day but no
    // time.
    const Case cases[] = {
        { u"Call at 5"_s, { .title = u"Call"_s, .day = thursday, .time = QTime(5, 0) } },
        { u"Call 14:30"_s, { .title = u"Call"_s, .day = wednesday, .time = QTime(14, 30) } },
        { u"Call at 14:30"_s, { .title = u"Call"_s, .day = wednesday, .time = QTime(14, 30) } },
        { u"Call 5.30pm"_s, { .title = u"Call"_s, .day = wednesday, .time = QTime(17, 30) } },
        { u"Call 5:30 PM"_s, { .title = u"Call"_s, .day = wednesday, .time = QTime(17, 30) } },
        { u"Call at 5pm"_s, { .title = u"Call"_s, .day = wednesday, .time = QTime(17, 0) } },
        { u"Call 12am"_s, { .title = u"Call"_s, .day = thursday, .time = QTime(0, 0) } },
        { u"Call 12pm"_s, { .title = u"Call"_s, .day = wednesday, .time = QTime(12, 0) } },
        { u"Call midnight"_s, { .title = u"Call"_s, .day = thursday, .time = QTime(0, 0) } },
        { u"Call noon 5pm"_s, { .title = u"Call"_s, .day = wednesday, .time = QTime(17, 0) } },
        { u"Call noon, then"_s, { .title = u"Call noon, then"_s } },
        { u"Call 9am 14:30"_s, { .title = u"Call 14:30"_s, .day = thursday, .time = QTime(9, 0) } },
        { u"Dinner tonight"_s, { .title = u"Dinner"_s, .day = wednesday } },
    };
    const Calendar calendar = englishCalendar("Europe/Berlin");
    expectCases(std::begin(cases), std::end(cases), calendar, calendar.instant(wednesday, QTime(10, 0)));
}

TEST(QuickAddParserTest, DateFormsAndTheLastOneWins)
{
    // A date without a year stays in this year unless its day is before the reference day: "12/3"
    // is today and stays, "1 March" becomes 2026. A written year is kept even when past, as in
    // "5/4/2024", and three digits are taken literally, giving the year 123. "in 1 month" keeps
    // the day and gives 12 April, but "next month" is the first, 1 April. "march 12 8am" stays on
    // Wednesday although 8:00 has passed, because the day was given.
    const Case cases[] = {
        { u"Plan tomorrow dec 5"_s, { .title = u"Plan"_s, .day = QDate(2025, 12, 5) } },
        { u"Plan 31/12"_s, { .title = u"Plan"_s, .day = QDate(2025, 12, 31) } },
        { u"Plan 12/3"_s, { .title = u"Plan"_s, .day = wednesday } },
        { u"Plan 5/4/2024"_s, { .title = u"Plan"_s, .day = QDate(2024, 4, 5) } },
        { u"Plan 5/4/123"_s, { .title = u"Plan"_s, .day = QDate(123, 4, 5) } },
        { u"Plan Sept 3rd"_s, { .title = u"Plan Sept 3rd"_s } },
        { u"Plan sept 3"_s, { .title = u"Plan"_s, .day = QDate(2025, 9, 3) } },
        { u"Plan 1 March"_s, { .title = u"Plan"_s, .day = QDate(2026, 3, 1) } },
        { u"Plan in 3 days"_s, { .title = u"Plan"_s, .day = QDate(2025, 3, 15) } },
        { u"Plan in 2 weeks"_s, { .title = u"Plan"_s, .day = QDate(2025, 3, 26) } },
        { u"Plan in 1 month"_s, { .title = u"Plan"_s, .day = QDate(2025, 4, 12) } },
        { u"Plan next month"_s, { .title = u"Plan"_s, .day = QDate(2025, 4, 1) } },
        { u"Plan next week"_s, { .title = u"Plan"_s, .day = QDate(2025, 3, 16) } },
        { u"Plan TMR."_s, { .title = u"Plan ."_s, .day = QDate(2025, 3, 13) } },
        { u"Plan day after tomorrow 9am"_s, { .title = u"Plan"_s, .day = QDate(2025, 3, 14), .time = QTime(9, 0) } },
        { u"Plan march 12 8am"_s, { .title = u"Plan"_s, .day = wednesday, .time = QTime(8, 0) } },
    };
    const Calendar calendar = englishCalendar("Europe/Berlin");
    expectCases(std::begin(cases), std::end(cases), calendar, calendar.instant(wednesday, QTime(10, 0)));
}

TEST(QuickAddParserTest, TokensThatDoNotResolveStayInTheTitleAndSetNothing)
{
    // What "tomorrow" still gives when the date next to it can't be read: a failed token doesn't
    // undo one that did resolve.
    const QDate thursday(2025, 3, 13);
    // A token can match its pattern and still have no value: 2025 has no 29 February, April has no
    // 31st, there is no hour 24 and no minute 75. "0.2m" rounds to 0 minutes and counts as no
    // duration. Intervals run from 1 to 99, so 99 years is read and 100 days is not.
    const Case cases[] = {
        // Numbers are read day first: there is no twentieth month.
        { u"Book hotel 12/20"_s, { .title = u"Book hotel 12/20"_s } },
        { u"Plan 3/13"_s, { .title = u"Plan 3/13"_s } },
        { u"Plan 29/2"_s, { .title = u"Plan 29/2"_s } },
        { u"Plan tomorrow 32/1"_s, { .title = u"Plan 32/1"_s, .day = thursday } },
        { u"Plan 31 april"_s, { .title = u"Plan 31 april"_s } },
        { u"Pay jan 45 today"_s, { .title = u"Pay jan 45"_s, .day = wednesday } },
        { u"Plan today jan 45"_s, { .title = u"Plan jan 45"_s, .day = wednesday } },
        { u"Party 13pm"_s, { .title = u"Party 13pm"_s } },
        { u"Call at 24"_s, { .title = u"Call at 24"_s } },
        { u"Call 24:00"_s, { .title = u"Call 24:00"_s } },
        { u"Call 5:75pm"_s, { .title = u"Call 5:75pm"_s } },
        { u"Rest for 0 minutes"_s, { .title = u"Rest for 0 minutes"_s } },
        { u"Rest for 0.2m"_s, { .title = u"Rest for 0.2m"_s } },
        // An interval below one would repeat the task onto the day it was completed on, and one
        // the detail panel's stepper doesn't reach couldn't be shown or changed there.
        { u"Sync every 0 days"_s, { .title = u"Sync every 0 days"_s } },
        { u"Sync every 00 weeks"_s, { .title = u"Sync every 00 weeks"_s } },
        { u"Sync every 100 days"_s, { .title = u"Sync every 100 days"_s } },
        { u"Sync every 95000 months"_s, { .title = u"Sync every 95000 months"_s } },
        { u"Sync every 7000 years"_s, { .title = u"Sync every 7000 years"_s } },
        { u"Sync every 9999999999 weeks"_s, { .title = u"Sync every 9999999999 weeks"_s } },
        { u"Sync every 99 years"_s,
          { .title = u"Sync"_s, .day = wednesday, .recurrence = every(Frequency::Yearly, 99) } },
        // A later token of the same form that does resolve is still read.
        { u"Book hotel 12/20 10/3"_s, { .title = u"Book hotel 12/20"_s, .day = QDate(2026, 3, 10) } },
        { u"Party 13pm 5pm"_s, { .title = u"Party 13pm"_s, .day = wednesday, .time = QTime(17, 0) } },
        { u"Sync every 0 days every 2 days"_s,
          { .title = u"Sync every 0 days"_s, .day = wednesday, .recurrence = every(Frequency::Daily, 2) } },
    };
    const Calendar calendar = englishCalendar("Europe/Berlin");
    expectCases(std::begin(cases), std::end(cases), calendar, calendar.instant(wednesday, QTime(10, 0)));
}

// A pasted line of any length makes a task whose title a row can show.
TEST(QuickAddParserTest, TheTitleOfAQuickAddedTaskIsCutToTheBoundOfAName)
{
    // Three times the bound, in one word without a token, so the parser returns the whole line as
    // title and the cut has to happen in titleOf.
    const QString line = QString(TextBounds::nameLength * 3, u'w');
    const Calendar calendar = englishCalendar("Europe/Berlin");
    const ParsedQuickAdd parsed = QuickAddParser::parse(line, calendar.instant(wednesday, QTime(10, 0)), calendar);
    EXPECT_EQ(QuickAddTask::titleOf(parsed, line), line.left(TextBounds::nameLength));
    // With an empty parsed title the typed line itself is used, without the spaces around it, so a
    // line made up of tokens alone still gets a name.
    EXPECT_EQ(QuickAddTask::titleOf(ParsedQuickAdd(), u"  Call Ann  "_s), u"Call Ann"_s);
}

TEST(QuickAddParserTest, NextWeekFollowsTheCalendarsFirstWeekday)
{
    // From Wednesday the 12th, the next first day of a week is Sunday the 16th here and Monday the
    // 17th for the calendar below.
    const Calendar sunday = englishCalendar("Europe/Berlin", 1);
    const Calendar monday = englishCalendar("Europe/Berlin", 2);
    EXPECT_EQ(QuickAddParser::parse(u"Plan next week"_s, sunday.instant(wednesday, QTime(10, 0)), sunday).dueDate,
              sunday.startOfDay(QDate(2025, 3, 16)));
    EXPECT_EQ(QuickAddParser::parse(u"Plan next week"_s, monday.instant(wednesday, QTime(10, 0)), monday).dueDate,
              monday.startOfDay(QDate(2025, 3, 17)));
}

TEST(QuickAddParserTest, ReadsDaysInTheGivenCalendarNotTheMachines)
{
    // 23:30 on Wednesday in New York is already Thursday in Berlin and Tokyo.
    const Calendar newYork = englishCalendar("America/New_York");
    // The same moment is 03:30 UTC on the 13th. A parser that took the day from Berlin or Tokyo
    // would put "tomorrow" on the 14th instead of the 13th.
    const QDateTime lateWednesday = newYork.instant(wednesday, QTime(23, 30));
    const ParsedQuickAdd expected =
        Expected { .title = u"Call"_s, .day = QDate(2025, 3, 13), .time = QTime(9, 0) }.in(newYork);
    EXPECT_EQ(QuickAddParser::parse(u"Call tomorrow 9am"_s, lateWednesday, newYork), expected);
    // The line is parsed again with a Tokyo ZonedCalendar in place, and the result has to stay the
    // same because the parser is given New York.
    const ZonedCalendar machine("Asia/Tokyo");
    EXPECT_EQ(QuickAddParser::parse(u"Call tomorrow 9am"_s, lateWednesday, newYork), expected);
}

TEST(QuickAddParserTest, TimesOnClockChangeDaysTakeTheNextOrFirstExistingMoment)
{
    const Calendar berlin = englishCalendar("Europe/Berlin");
    // Clocks go from 02:00 to 03:00 on 30 March 2025 and from 03:00 back to 02:00 on 26 October.
    const ParsedQuickAdd skipped =
        QuickAddParser::parse(u"Call tomorrow 2:30am"_s, berlin.instant(QDate(2025, 3, 29), QTime(10, 0)), berlin);
    // Stops here when there is no due date, since the next line reads through the optional.
    ASSERT_TRUE(skipped.dueDate);
    // 02:30 doesn't exist on this day. The expected 01:00 UTC is 03:00 local time, the first
    // moment after the gap, and not 03:30 as adding the missing hour would give.
    EXPECT_EQ(skipped.dueDate->toUTC(), QDateTime(QDate(2025, 3, 30), QTime(1, 0), Qt::UTC));
    const ParsedQuickAdd repeated =
        QuickAddParser::parse(u"Call tomorrow 2:30am"_s, berlin.instant(QDate(2025, 10, 25), QTime(10, 0)), berlin);
    ASSERT_TRUE(repeated.dueDate);
    // 02:30 happens twice on this day. 00:30 UTC is the first one, still on summer time at UTC+2;
    // the second would be 01:30 UTC.
    EXPECT_EQ(repeated.dueDate->toUTC(), QDateTime(QDate(2025, 10, 26), QTime(0, 30), Qt::UTC));
    const ParsedQuickAdd dayAfter =
        QuickAddParser::parse(u"Call tomorrow"_s, berlin.instant(QDate(2025, 3, 29), QTime(23, 0)), berlin);
    // Days have to be counted on the calendar, not as 24 hours: the 30th lasts 23 hours, so 24
    // hours after 23:00 on the 29th is already 00:00 on the 31st.
    EXPECT_EQ(dayAfter.dueDate, berlin.startOfDay(QDate(2025, 3, 30)));
}

TEST(QuickAddParserTest, HugeNumbersStayInTheTitleWithoutOverflowing)
{
    // The numbers fail at different steps. Twenty nines don't fit a 64-bit integer at all.
    // 9223372036854775807 is the largest that does, so turning that many weeks into days would
    // overflow. A 1 with 400 zeros is beyond the range of a double. 9999999999 hours do work, as
    // 599999999940 minutes, which needs more than 32 bits. A number that is refused doesn't stop a
    // later "5pm" from being read.
    const Case cases[] = {
        { u"Plan in 99999999999 weeks"_s, { .title = u"Plan in 99999999999 weeks"_s } },
        { u"Plan in 99999999999999999999 days"_s, { .title = u"Plan in 99999999999999999999 days"_s } },
        { u"Plan in 9223372036854775807 weeks"_s, { .title = u"Plan in 9223372036854775807 weeks"_s } },
        { u"Plan in 9223372036854775807 months"_s, { .title = u"Plan in 9223372036854775807 months"_s } },
        { u"Plan in 99999999999 weeks 5pm"_s,
          { .title = u"Plan in 99999999999 weeks"_s, .day = wednesday, .time = QTime(17, 0) } },
        { u"Plan every 99999999999999999999 days"_s, { .title = u"Plan every 99999999999999999999 days"_s } },
        // Its next copy would fall past the calendar's last day.
        { u"Plan every 9223372036854775807 days"_s, { .title = u"Plan every 9223372036854775807 days"_s } },
        { u"Plan for 9999999999 hours"_s, { .title = u"Plan"_s, .duration = 599999999940 } },
        { u"Plan for 99999999999999999999 hours"_s, { .title = u"Plan for 99999999999999999999 hours"_s } },
        { u"Plan for 1"_s + QString(400, u'0') + u"m"_s, { .title = u"Plan for 1"_s + QString(400, u'0') + u"m"_s } },
        { u"Plan at 99"_s, { .title = u"Plan at 99"_s } },
    };
    const Calendar calendar = englishCalendar("Europe/Berlin");
    expectCases(std::begin(cases), std::end(cases), calendar, calendar.instant(wednesday, QTime(10, 0)));
}

TEST(QuickAddParserTest, WhiteSpaceAndDigitsAreUnicodeAsInTheGrammar)
{
    // Tag names may use letters and digits of any script, so "#café" and "#۵" are both tags.
    // Numbers that are calculated with have to be ASCII digits. White space of any kind is written
    // back to the title as a plain space.
    const Case cases[] = {
        // No-break and em spaces separate tokens; U+180E is no white space.
        { u"Call\u00A0mom\u2003tomorrow"_s, { .title = u"Call mom"_s, .day = QDate(2025, 3, 13) } },
        { u"Call\u180Etomorrow"_s, { .title = u"Call\u180Etomorrow"_s } },
        { u"Bake #café #۵"_s, { .title = u"Bake"_s, .tags = { u"café"_s, u"۵"_s } } },
        // Other digits match the patterns but read as no number: the token stays in the title.
        { u"Rest for ５m"_s, { .title = u"Rest for ５m"_s } },
        { u"Plan in ٣ days"_s, { .title = u"Plan in ٣ days"_s } },
        { u"Plan ſunday"_s, { .title = u"Plan ſunday"_s } },
    };
    const Calendar calendar = englishCalendar("Europe/Berlin");
    expectCases(std::begin(cases), std::end(cases), calendar, calendar.instant(wednesday, QTime(10, 0)));
}

// A line is only searched for the tokens whose words it holds in some case; those words must be
// found whatever the case, inside other words, and where case folding makes them ASCII.
TEST(QuickAddParserTest, TokensAreFoundInAnyCaseWhereverTheirWordsStand)
{
    // Words that merely contain a token's word have to survive: "everyone" holds "every",
    // "midnightly" holds "midnight" and "Printer" holds "in". In "AT 3 NOON" the time comes from
    // NOON, and "AT 3" remains as text. P1 is the highest priority and gives 3, so these numbers
    // run opposite to the stored value.
    const Case cases[] = {
        { u"Stretch WEEKLY"_s, { .title = u"Stretch"_s, .day = wednesday, .recurrence = every(Frequency::Weekly) } },
        // The Kelvin sign folds to k.
        { u"Stretch wee\u212Aly"_s,
          { .title = u"Stretch"_s, .day = wednesday, .recurrence = every(Frequency::Weekly) } },
        { u"Pay TOMORROW P1 #Bills"_s,
          { .title = u"Pay"_s, .day = QDate(2025, 3, 13), .priority = 3, .tags = { u"Bills"_s } } },
        { u"Plan Next Week"_s, { .title = u"Plan"_s, .day = QDate(2025, 3, 16) } },
        { u"Printer in 2 Days"_s, { .title = u"Printer"_s, .day = QDate(2025, 3, 14) } },
        { u"Trip MAR 20"_s, { .title = u"Trip"_s, .day = QDate(2025, 3, 20) } },
        { u"Tea at 5PM."_s, { .title = u"Tea ."_s, .day = wednesday, .time = QTime(17, 0) } },
        { u"Nap AT 3 NOON"_s, { .title = u"Nap AT 3"_s, .day = wednesday, .time = QTime(12, 0) } },
        { u"Email everyone, midnightly"_s, { .title = u"Email everyone, midnightly"_s } },
        { u"Buy milk"_s, { .title = u"Buy milk"_s } },
    };
    const Calendar calendar = englishCalendar("Europe/Berlin");
    expectCases(std::begin(cases), std::end(cases), calendar, calendar.instant(wednesday, QTime(10, 0)));
}

// Each form is read at either end of the line, in any case, twice in one line, and never from
// look-alike letters that case folding alone would turn into its words.
TEST(QuickAddParserTest, FormsAtTheEndsInAnyCaseAndRepeated)
{
    const QDate thursday(2025, 3, 13);
    const QDate friday(2025, 3, 14);
    // Of two priorities the lower one stands, be it first ("!low !high" above) or last ("P2 !1").
    // Cutting out a token can join its neighbours into a new one: "3 Dec 2 jan" loses "Dec 2", and
    // what is left reads as 3 January, which is past in 2025 and so falls in 2026. In "every
    // tuesday every friday" the first sets the rule, then "friday" is read as a plain date and its
    // "every" is left over.
    const Case cases[] = {
        { u"!high Budget"_s, { .title = u"Budget"_s, .priority = 3 } },
        { u"Budget !M"_s, { .title = u"Budget"_s, .priority = 2 } },
        { u"Budget !MEDIUM"_s, { .title = u"Budget"_s, .priority = 2 } },
        { u"Budget !L"_s, { .title = u"Budget"_s, .priority = 1 } },
        { u"Budget P2 !1"_s, { .title = u"Budget"_s, .priority = 1 } },
        { u"Budget !3 !2"_s, { .title = u"Budget"_s, .priority = 2 } },
        { u"Budget p1,"_s, { .title = u"Budget p1,"_s } },
        { u"every day sync"_s, { .title = u"sync"_s, .day = wednesday, .recurrence = every(Frequency::Daily) } },
        { u"Sync EVERY DAY"_s, { .title = u"Sync"_s, .day = wednesday, .recurrence = every(Frequency::Daily) } },
        { u"Sync Every Year"_s, { .title = u"Sync"_s, .day = wednesday, .recurrence = every(Frequency::Yearly) } },
        { u"Sync every 2 years"_s,
          { .title = u"Sync"_s, .day = wednesday, .recurrence = every(Frequency::Yearly, 2) } },
        { u"Sync every 3 Days"_s, { .title = u"Sync"_s, .day = wednesday, .recurrence = every(Frequency::Daily, 3) } },
        { u"Sync every FRIDAY"_s,
          { .title = u"Sync"_s, .day = friday, .recurrence = every(Frequency::Weekly, 1, { 6 }) } },
        { u"Sync every tuesday every friday"_s,
          { .title = u"Sync every"_s, .day = friday, .recurrence = every(Frequency::Weekly, 1, { 3 }) } },
        { u"Sync every other day"_s, { .title = u"Sync every other day"_s } },
        // The long s folds to s and matches the pattern, but the weekday is read from ASCII only.
        { u"Sync every ſunday"_s, { .title = u"Sync every ſunday"_s } },
        { u"Sync every weeＫ"_s, { .title = u"Sync every weeＫ"_s } },
        { u"Dentist Day After Tomorrow"_s, { .title = u"Dentist"_s, .day = friday } },
        { u"Dentist day after tmr"_s, { .title = u"Dentist day after"_s, .day = thursday } },
        { u"day after tomorrow"_s, { .day = friday } },
        { u"Begin in 2 days"_s, { .title = u"Begin"_s, .day = friday } },
        { u"Plan IN 2 WEEKS"_s, { .title = u"Plan"_s, .day = QDate(2025, 3, 26) } },
        { u"Plan in 2 days in 3 weeks"_s, { .title = u"Plan in 3 weeks"_s, .day = friday } },
        { u"in 4 days"_s, { .day = QDate(2025, 3, 16) } },
        { u"Plan Next Week next month"_s, { .title = u"Plan"_s, .day = QDate(2025, 4, 1) } },
        { u"Plan next friday"_s, { .title = u"Plan"_s, .day = friday } },
        { u"Plan THURS"_s, { .title = u"Plan"_s, .day = thursday } },
        { u"Party Tue."_s, { .title = u"Party ."_s, .day = QDate(2025, 3, 18) } },
        { u"Party frİday"_s, { .title = u"Party frİday"_s } },
        { u"Plan SEP 3"_s, { .title = u"Plan"_s, .day = QDate(2025, 9, 3) } },
        { u"Plan ſep 3"_s, { .title = u"Plan ſep 3"_s } },
        { u"Plan 3 Dec 2 jan"_s, { .title = u"Plan"_s, .day = QDate(2026, 1, 3) } },
        { u"Plan octo 5"_s, { .title = u"Plan octo 5"_s } },
        { u"Call 5:30 Pm"_s, { .title = u"Call"_s, .day = wednesday, .time = QTime(17, 30) } },
        { u"Call 11 pM"_s, { .title = u"Call"_s, .day = wednesday, .time = QTime(23, 0) } },
        { u"Call 5AM"_s, { .title = u"Call"_s, .day = thursday, .time = QTime(5, 0) } },
        { u"Rest ~Wörk #Ünïcode"_s, { .title = u"Rest"_s, .tags = { u"Ünïcode"_s }, .list = u"Wörk"_s } },
    };
    const Calendar calendar = englishCalendar("Europe/Berlin");
    expectCases(std::begin(cases), std::end(cases), calendar, calendar.instant(wednesday, QTime(10, 0)));
}

// Kept tokens stay words of the title; kept tags are named in lower case and match in any case.
TEST(QuickAddParserTest, KeptTokensStayInTheTitle)
{
    using Kind = QuickAddToken::Kind;
    // Expected results for a line parsed with tokens to keep. A token of kind Tag names one tag;
    // the other kinds are given with empty text and hold back every token of their form.
    struct KeptCase {
        QString line;
        QuickAddTokens kept;
        Expected expected;
    };
    const QuickAddTokens keptTags = { { Kind::Tag, u"bills"_s }, { Kind::Tag, u"café"_s } };
    // Kept tags match by the whole name, so "bills" holds back neither "#billsx" nor "#bill".
    // Keeping the time leaves the date to be read on its own, but keeping the date leaves the time
    // in the title as well, so the task gets no due moment at all.
    const KeptCase cases[] = {
        { u"Tea #Bills #bills #BILLS #café #Café #CAFÉ #tea"_s,
          keptTags,
          { .title = u"Tea #Bills #bills #BILLS #café #Café #CAFÉ"_s, .tags = { u"tea"_s } } },
        { u"#bills first"_s, keptTags, { .title = u"#bills first"_s } },
        { u"#billsx #bill"_s, keptTags, { .tags = { u"billsx"_s, u"bill"_s } } },
        { u"Call tomorrow 2:30am"_s, { { Kind::Time, {} } }, { .title = u"Call 2:30am"_s, .day = QDate(2025, 3, 13) } },
        { u"Call tomorrow 2:30am"_s, { { Kind::Date, {} } }, { .title = u"Call tomorrow 2:30am"_s } },
        { u"Budget !high for 2h"_s,
          { { Kind::Priority, {} }, { Kind::Duration, {} } },
          { .title = u"Budget !high for 2h"_s } },
        { u"Sync daily @Home"_s, { { Kind::Recurrence, {} }, { Kind::List, {} } }, { .title = u"Sync daily @Home"_s } },
    };
    const Calendar calendar = englishCalendar("Europe/Berlin");
    const QDateTime reference = calendar.instant(wednesday, QTime(10, 0));
    for (const KeptCase &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(QuickAddParser::parse(c.line, reference, calendar, c.kept), c.expected.in(calendar));
    }
}

// Due moments are worked out by arithmetic while the zone keeps one offset; a reference or a due
// day near a clock change, or a switch of zone between lines, must still give the zone's answer.
TEST(QuickAddParserTest, DueMomentsFollowTheZoneAcrossClockChangesAndZoneSwitches)
{
    // The reference is a local day and time in the case's own zone, as is the expected due moment.
    struct ZonedCase {
        const char *zone;
        QDate referenceDay;
        QTime referenceTime;
        QString line;
        Expected expected;
    };
    // From Friday 28 March to Monday the 31st Berlin moves to summer time, so 09:00 is 07:00 UTC;
    // with the reference's offset it would come out as 08:00 UTC. New York had already changed and
    // keeps one offset over the same days. On 26 October at 04:00 both passes of 02:30 are over,
    // so the time moves to the 27th. The order of the cases matters too: zones and seasons
    // alternate, so an offset remembered from one line would spoil the next.
    const ZonedCase cases[] = {
        { "Europe/Berlin",
          QDate(2025, 3, 28),
          QTime(10, 0),
          u"Call monday 9am"_s,
          { .title = u"Call"_s, .day = QDate(2025, 3, 31), .time = QTime(9, 0) } },
        { "America/New_York",
          QDate(2025, 3, 28),
          QTime(10, 0),
          u"Call monday 9am"_s,
          { .title = u"Call"_s, .day = QDate(2025, 3, 31), .time = QTime(9, 0) } },
        { "Europe/Berlin",
          QDate(2025, 3, 30),
          QTime(1, 30),
          u"Call 3:30am"_s,
          { .title = u"Call"_s, .day = QDate(2025, 3, 30), .time = QTime(3, 30) } },
        { "Europe/Berlin",
          QDate(2025, 10, 26),
          QTime(4, 0),
          u"Call 2:30am"_s,
          { .title = u"Call"_s, .day = QDate(2025, 10, 27), .time = QTime(2, 30) } },
        { "Europe/Berlin",
          QDate(2025, 7, 1),
          QTime(10, 0),
          u"Call tomorrow 9am"_s,
          { .title = u"Call"_s, .day = QDate(2025, 7, 2), .time = QTime(9, 0) } },
        { "Europe/Berlin",
          QDate(2025, 3, 12),
          QTime(10, 0),
          u"Call tomorrow 9am"_s,
          { .title = u"Call"_s, .day = QDate(2025, 3, 13), .time = QTime(9, 0) } },
        // Samoa skipped 30 December 2011 and Lord Howe moves its clocks by half an hour.
        { "Pacific/Apia",
          QDate(2011, 12, 29),
          QTime(10, 0),
          u"Plan 31/12 10am"_s,
          { .title = u"Plan"_s, .day = QDate(2011, 12, 31), .time = QTime(10, 0) } },
        { "Pacific/Apia",
          QDate(2011, 12, 29),
          QTime(10, 0),
          u"Plan tomorrow"_s,
          { .title = u"Plan"_s, .day = QDate(2011, 12, 30) } },
        { "Australia/Lord_Howe",
          QDate(2025, 4, 5),
          QTime(10, 0),
          u"Plan tomorrow 2:15am"_s,
          { .title = u"Plan"_s, .day = QDate(2025, 4, 6), .time = QTime(2, 15) } },
        { "Australia/Lord_Howe",
          QDate(2025, 4, 5),
          QTime(10, 0),
          u"Plan 1/5 9am"_s,
          { .title = u"Plan"_s, .day = QDate(2025, 5, 1), .time = QTime(9, 0) } },
        { "UTC",
          QDate(2025, 3, 12),
          QTime(10, 0),
          u"Plan 5/4/9999 9am"_s,
          { .title = u"Plan"_s, .day = QDate(9999, 4, 5), .time = QTime(9, 0) } },
    };
    for (const ZonedCase &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ' ' + c.line.toStdString());
        // A new calendar for each case, so that anything the parser remembers about a zone has to
        // notice the switch.
        const Calendar calendar = englishCalendar(c.zone);
        const ParsedQuickAdd parsed =
            QuickAddParser::parse(c.line, calendar.instant(c.referenceDay, c.referenceTime), calendar);
        EXPECT_EQ(parsed, c.expected.in(calendar));
        // A day that the zone skipped, such as 30 December 2011 in Samoa, may have no valid
        // moment, so the check below is limited to valid ones.
        if (parsed.dueDate && parsed.dueDate->isValid()) {
            // Needs its own check: two QDateTime values are equal when they are the same moment,
            // so the comparison above would also accept a due date held in local time.
            EXPECT_EQ(parsed.dueDate->timeSpec(), Qt::UTC);
        }
    }
}

TEST(QuickAddParserTest, UnpairedSurrogatesDoNotStopTheGrammar)
{
    const Calendar calendar = englishCalendar("Europe/Berlin");
    QString line = u"Call mom tomorrow x"_s;
    // Puts half of a surrogate pair in place of the final x, a string that isn't valid UTF-16. The
    // words before it are still read, and the title shows the replacement character U+FFFD
    // instead.
    line.back() = QChar(0xD800);
    const ParsedQuickAdd parsed = QuickAddParser::parse(line, calendar.instant(wednesday, QTime(10, 0)), calendar);
    EXPECT_EQ(parsed.title, u"Call mom \uFFFD"_s);
    EXPECT_EQ(parsed.dueDate, calendar.startOfDay(QDate(2025, 3, 13)));
}

TEST(QuickAddParserTest, WithoutAReferenceMomentNoDayIsResolved)
{
    const Calendar calendar = englishCalendar("Europe/Berlin");
    // A default QDateTime is invalid and gives no day to count from. "tomorrow" can't be resolved
    // and stays in the title. "5pm" is taken out but sets no time, as there is no day for it,
    // while the tag and the rule need no date and are read as usual.
    const ParsedQuickAdd parsed = QuickAddParser::parse(u"Call tomorrow 5pm daily #x"_s, QDateTime(), calendar);
    // The parentheses around the expected value are needed: the preprocessor would otherwise split
    // the macro's arguments at the commas between the braces.
    EXPECT_EQ(parsed,
              (Expected { .title = u"Call tomorrow"_s, .tags = { u"x"_s }, .recurrence = every(Frequency::Daily) }.in(
                  calendar)));
}
