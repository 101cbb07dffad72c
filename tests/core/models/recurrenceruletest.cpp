/*
 * Checks how a RecurrenceRule picks its next date, words itself in English and passes through
 * JSON. The next date and the summary are worked out against a Calendar in Berlin time, while the
 * JSON checks need no calendar. Inputs and expected results sit in tables that a loop walks, so a
 * new case is usually a new row. Weekdays are numbered from 1 for Sunday, which makes 2 Monday and
 * 6 Friday.
 */
#include "core/models/recurrencerule.h"

#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;
using Frequency = RecurrenceRule::Frequency;

// Day, month and year steps keep the local clock time. Month steps clamp to the end of a shorter
// month and then forget the original day: 31 January 2027 gives 28 February, and from there the
// next date is 28 March, not the 31st.
TEST(RecurrenceRuleTest, NextDateFollowsFrequencyIntervalAndWeekdays)
{
    // Berlin changes its clocks on 29 March and 25 October 2026, so a daily step onto these dates
    // lasts 23 or 25 hours. Adding a fixed 24 hours to 09:00 on 28 March would land on 10:00.
    ZonedCalendar zoned("Europe/Berlin");
    const Calendar &calendar = zoned.calendar();
    struct Case {
        const char *name;
        // Braces fill the rule in the order frequency, interval, weekdays, end date.
        RecurrenceRule rule;
        QDateTime after;
        // Holds nullopt when the series has ended or the step can't be taken. The end date counts
        // as a whole day: an end at 00:00 on 31 May still allows 23:00 that day.
        std::optional<QDateTime> expected;
    };
    // Weekly rules use up the remaining weekdays of the current week first and apply the interval
    // on moving to a new week. From Monday 14 December 2026, Monday and Friday every 2 weeks gives
    // Friday the 18th, while Monday alone gives the 28th. Weeks start on Sunday here, so from
    // Saturday the 19th a 3-week Sunday rule counts from the 13th and gives 3 January. If weeks
    // started on Monday, Sunday the 20th would still belong to the current week.
    const Case cases[] = {
        { "daily", { Frequency::Daily, 1, {}, {} }, zoned.at(2026, 3, 10, 9), zoned.at(2026, 3, 11, 9) },
        { "every third day", { Frequency::Daily, 3, {}, {} }, zoned.at(2026, 3, 10, 9), zoned.at(2026, 3, 13, 9) },
        { "daily across spring forward",
          { Frequency::Daily, 1, {}, {} },
          zoned.at(2026, 3, 28, 9),
          zoned.at(2026, 3, 29, 9) },
        { "daily across fall back",
          { Frequency::Daily, 1, {}, {} },
          zoned.at(2026, 10, 24, 23, 30),
          zoned.at(2026, 10, 25, 23, 30) },
        { "daily ignores weekdays",
          { Frequency::Daily, 1, { 2 }, {} },
          zoned.at(2026, 3, 10, 9),
          zoned.at(2026, 3, 11, 9) },
        { "interval zero", { Frequency::Daily, 0, {}, {} }, zoned.at(2026, 3, 10, 9), zoned.at(2026, 3, 10, 9) },
        { "monthly clamps to February",
          { Frequency::Monthly, 1, {}, {} },
          zoned.at(2027, 1, 31, 8),
          zoned.at(2027, 2, 28, 8) },
        { "monthly in a leap year",
          { Frequency::Monthly, 1, {}, {} },
          zoned.at(2028, 1, 31, 8),
          zoned.at(2028, 2, 29, 8) },
        { "monthly keeps the clamped day",
          { Frequency::Monthly, 1, {}, {} },
          zoned.at(2027, 2, 28, 8),
          zoned.at(2027, 3, 28, 8) },
        { "yearly from leap day",
          { Frequency::Yearly, 1, {}, {} },
          zoned.at(2028, 2, 29, 8),
          zoned.at(2029, 2, 28, 8) },
        { "weekly without weekdays",
          { Frequency::Weekly, 2, {}, {} },
          zoned.at(2026, 12, 14, 8),
          zoned.at(2026, 12, 28, 8) },
        { "Mon/Wed after Monday",
          { Frequency::Weekly, 1, { 2, 4 }, {} },
          zoned.at(2026, 12, 14, 8),
          zoned.at(2026, 12, 16, 8) },
        { "Mon/Wed after Wednesday",
          { Frequency::Weekly, 1, { 2, 4 }, {} },
          zoned.at(2026, 12, 16, 8),
          zoned.at(2026, 12, 21, 8) },
        { "every other Monday",
          { Frequency::Weekly, 2, { 2 }, {} },
          zoned.at(2026, 12, 14, 8),
          zoned.at(2026, 12, 28, 8) },
        { "Mon/Fri every other week",
          { Frequency::Weekly, 2, { 2, 6 }, {} },
          zoned.at(2026, 12, 14, 8),
          zoned.at(2026, 12, 18, 8) },
        { "Monday every 5000 weeks",
          { Frequency::Weekly, 5000, { 2 }, {} },
          zoned.at(2026, 12, 14, 8),
          zoned.at(2122, 10, 12, 8) },
        { "rest of the first week before the interval",
          { Frequency::Weekly, 5000, { 2, 6 }, {} },
          zoned.at(2026, 12, 14, 8),
          zoned.at(2026, 12, 18, 8) },
        { "Sunday from Saturday, first weekday Sunday",
          { Frequency::Weekly, 3, { 1 }, {} },
          zoned.at(2026, 12, 19, 8),
          zoned.at(2027, 1, 3, 8) },
        { "weekly interval beyond the calendar",
          { Frequency::Weekly, qint64(1) << 60, { 2 }, {} },
          zoned.at(2026, 12, 14, 8),
          std::nullopt },
        { "weekdays out of range", { Frequency::Weekly, 1, { 0, 8 }, {} }, zoned.at(2026, 12, 14, 8), std::nullopt },
        { "end date day allowed",
          { Frequency::Daily, 1, {}, zoned.at(2026, 5, 31, 0) },
          zoned.at(2026, 5, 30, 23),
          zoned.at(2026, 5, 31, 23) },
        { "past end date",
          { Frequency::Daily, 1, {}, zoned.at(2026, 5, 31, 12) },
          zoned.at(2026, 5, 31, 23),
          std::nullopt },
        { "huge interval", { Frequency::Monthly, qint64(1) << 50, {}, {} }, zoned.at(2026, 5, 31, 23), std::nullopt },
        { "every day there is",
          { Frequency::Daily, std::numeric_limits<qint64>::max(), {}, {} },
          zoned.at(2026, 5, 31, 23),
          std::nullopt },
        { "yearly past the last instant",
          { Frequency::Yearly, std::numeric_limits<int>::max(), {}, {} },
          zoned.at(2026, 5, 31, 23),
          std::nullopt },
    };
    // The huge intervals guard the arithmetic. 2^50 has only zeros in its low 32 bits, so cutting
    // it down to an int would make the step 0 and return the start instead of nullopt. 2^60 weeks
    // is about 8.07e18 days, which still fits a qint64 but lies far past the last QDateTime.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule.nextDate(c.after, calendar), c.expected);
    }
}

// Weekdays are put in week order and a number such as 9 is dropped, so { 6, 2 } reads "Mon, Fri"
// and { 9 } leaves plain "Every week". A daily rule doesn't mention its weekdays.
TEST(RecurrenceRuleTest, SummaryReadsAsEnglish)
{
    ZonedCalendar zoned("Europe/Berlin");
    const struct {
        RecurrenceRule rule;
        QString summary;
    } cases[] = {
        { { Frequency::Yearly, 1, {}, {} }, u"Every year"_s },
        { { Frequency::Daily, 0, {}, {} }, u"Every 0 days"_s },
        { { Frequency::Weekly, 2, { 6, 2 }, {} }, u"Every 2 weeks on Mon, Fri"_s },
        { { Frequency::Weekly, 1, { 9 }, {} }, u"Every week"_s },
        { { Frequency::Daily, 1, { 2 }, {} }, u"Every day"_s },
        { { Frequency::Monthly, 1, {}, zoned.at(2026, 3, 5, 10) }, u"Every month until Mar 5, 2026"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.rule.summary(zoned.calendar()), c.summary);
}

TEST(RecurrenceRuleTest, JsonFormRoundTripsAndRejectsIncompleteDocuments)
{
    // The repeated weekday and the half second in the end date give the round trip something to
    // lose if the writer removed duplicates or rounded.
    const RecurrenceRule rule {
        Frequency::Weekly, 2, { 2, 6, 2 }, QDateTime::fromMSecsSinceEpoch(1790000000500LL, Qt::UTC)
    };
    EXPECT_EQ(RecurrenceRule::fromJson(rule.toJson()), rule);
    EXPECT_FALSE(rule.toJson().contains(' '));

    // Frequency, interval and weekdays must be present with the right type, and the frequency name
    // must match in case. An unknown key is ignored, and a null endDate is accepted like a missing
    // one.
    const struct {
        QByteArray json;
        bool readable;
    } documents[] = {
        { R"({"frequency":"daily","interval":1,"weekdays":[]})", true },
        { R"({"frequency":"daily","interval":1,"weekdays":[],"endDate":null,"extra":1})", true },
        { R"({"frequency":"daily","interval":1})", false },
        { R"({"frequency":"Daily","interval":1,"weekdays":[]})", false },
        { R"({"frequency":"daily","interval":"1","weekdays":[]})", false },
        { R"({"interval":1,"weekdays":[]})", false },
        { "not json", false },
    };
    for (const auto &d : documents) {
        SCOPED_TRACE(d.json.toStdString());
        EXPECT_EQ(RecurrenceRule::fromJson(d.json).has_value(), d.readable);
    }
    // A stored interval below 1 is raised to 1 and the document stays readable. A rule built in
    // code keeps its 0, and nextDate() then returns the start itself.
    for (const QByteArray &below : { QByteArray("0"), QByteArray("-3") }) {
        SCOPED_TRACE(below.toStdString());
        const auto stored =
            RecurrenceRule::fromJson(R"({"frequency":"daily","interval":)" + below + R"(,"weekdays":[]})");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->interval, 1) << "an interval below one would repeat onto the same day";
    }
    const auto noEnd = RecurrenceRule::fromJson(R"({"frequency":"daily","interval":1,"weekdays":[]})");
    ASSERT_TRUE(noEnd);
    EXPECT_EQ(noEnd->endDate, std::nullopt);
    // Zero is a real end date, the first instant of 2001 in UTC, and must not be taken for "no
    // end".
    EXPECT_EQ(RecurrenceRule::fromJson(R"({"frequency":"monthly","interval":1,"weekdays":[],"endDate":0})")->endDate,
              QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
}
