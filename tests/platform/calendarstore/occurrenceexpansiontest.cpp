#include "platform/calendarstore/occurrenceexpansion.h"

#include "platform/calendar.h"
#include "platform/calendarstore/expansionbudget.h"
#include "platform/calendarstore/icalendarfile.h"
#include "platform/calendarstore/localcalendarstore.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QDateTime utcAt(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

QDateTime march(int day, int hour, int minute = 0)
{
    return utcAt(2026, 3, day, hour, minute);
}

struct ExpectedOccurrence {
    QDateTime start;
    QDateTime end;
    QString title;
    QDateTime occurrenceStart; // the start itself when not given
};

class OccurrenceExpansionTest : public ::testing::Test {
protected:
    // The occurrences of one event of a fixture whose local days lie in [first, last].
    [[nodiscard]] QList<LocalOccurrence> occurrencesOf(const QString &fixture, const QString &eventID,
                                                       const Calendar &calendar, QDate first = QDate(2026, 3, 1),
                                                       QDate last = QDate(2026, 11, 30))
    {
        return ofEvent(read(fixture, calendar, first, last), eventID);
    }

    [[nodiscard]] static QList<LocalOccurrence> ofEvent(const QList<LocalOccurrence> &all, const QString &eventID)
    {
        QList<LocalOccurrence> ofEvent;
        std::copy_if(all.cbegin(), all.cend(), std::back_inserter(ofEvent),
                     [&eventID](const LocalOccurrence &occurrence) { return occurrence.eventID == eventID; });
        return ofEvent;
    }

    [[nodiscard]] QList<LocalOccurrence> read(const QString &fixture, const Calendar &calendar, QDate first, QDate last)
    {
        const QString file = m_files.copy(fixture);
        const CalendarResult<ICalendarFile> parsed = ICalendarFile::parse(CalendarFixtures::contentsOf(file), file);
        EXPECT_TRUE(parsed.isOk()) << parsed.error().toStdString();
        if (!parsed.isOk())
            return {};
        m_budget = ExpansionBudget();
        return parsed.value().occurrences(calendar.startOfDay(first), calendar.startOfDay(last.addDays(1)), calendar,
                                          file, march(1, 0), m_budget);
    }

    static void expectOccurrences(const QList<LocalOccurrence> &found, const QList<ExpectedOccurrence> &expected)
    {
        ASSERT_EQ(found.size(), expected.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(found[i].start, expected[i].start);
            EXPECT_EQ(found[i].end, expected[i].end);
            if (!expected[i].title.isEmpty()) {
                EXPECT_EQ(found[i].title, expected[i].title);
            }
            EXPECT_EQ(found[i].occurrenceStart,
                      expected[i].occurrenceStart.isValid() ? expected[i].occurrenceStart : expected[i].start);
        }
    }

    const Calendar m_berlin { QTimeZone("Europe/Berlin") };
    const Calendar m_newYork { QTimeZone("America/New_York") };
    CalendarFixtures m_files;
    ExpansionBudget m_budget;
};
} // namespace

TEST_F(OccurrenceExpansionTest, AllDaySeriesMatchesItsOverridesByDate)
{
    struct Case {
        QString eventID;
        const Calendar *calendar;
    };
    const Case cases[] = {
        { u"bins-zoned-rid"_s, &m_newYork }, { u"bins-zoned-rid"_s, &m_berlin },     { u"bins-utc-rid"_s, &m_newYork },
        { u"bins-utc-rid"_s, &m_berlin },    { u"bins-floating-rid"_s, &m_newYork },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.eventID.toStdString() + " in " + c.calendar->timeZone().id().toStdString());
        const Calendar &calendar = *c.calendar;
        const auto day = [&calendar](int day) { return calendar.startOfDay(QDate(2026, 3, day)); };
        expectOccurrences(occurrencesOf(u"all-day-overrides.ics"_s, c.eventID, calendar),
                          {
                              { day(2), day(3).addSecs(-1), u"Bins out"_s, {} },
                              { day(10), day(11).addSecs(-1), u"Bins out (moved)"_s, day(9) },
                              { day(16), day(17).addSecs(-1), u"Bins out"_s, {} },
                              { day(23), day(24).addSecs(-1), u"Bins out"_s, {} },
                          });
    }
}

TEST_F(OccurrenceExpansionTest, ClockChangesMoveOnlyTheTimesTheyTouch)
{
    // Berlin springs forward on 29 March (02:00 to 03:00) and falls back on 25 October (03:00 to
    // 02:00); New York springs forward on 8 March.
    struct Case {
        QString eventID;
        QList<ExpectedOccurrence> expected;
    };
    const QList<ExpectedOccurrence> spring {
        // 02:30 on the 29th does not exist: it is moved forward by the gap, the next day is 02:30 again
        { march(28, 1, 30), march(28, 2), {}, {} },
        { march(29, 1, 30), march(29, 2), {}, {} },
        { march(30, 0, 30), march(30, 1), {}, {} },
    };
    const QList<ExpectedOccurrence> autumn {
        // 02:30 on the 25th happens twice: the first of them counts
        { utcAt(2026, 10, 24, 0, 30), utcAt(2026, 10, 24, 1), {}, {} },
        { utcAt(2026, 10, 25, 0, 30), utcAt(2026, 10, 25, 1), {}, {} },
        { utcAt(2026, 10, 26, 1, 30), utcAt(2026, 10, 26, 2), {}, {} },
    };
    const Case cases[] = {
        { u"spring-builtin"_s, spring },
        { u"spring-vtimezone"_s, spring },
        { u"spring-floating"_s, spring },
        { u"autumn-builtin"_s, autumn },
        { u"autumn-vtimezone"_s, autumn },
        { u"spring-new-york"_s,
          {
              { march(7, 7, 30), march(7, 8), {}, {} },
              { march(8, 7, 30), march(8, 8), {}, {} },
              { march(9, 6, 30), march(9, 7), {}, {} },
          } },
        // A day of duration is a calendar day, 23 or 25 hours across a change; hours are exact.
        { u"day-across-spring"_s, { { march(28, 11), march(29, 10), {}, {} } } },
        { u"week-across-autumn"_s, { { utcAt(2026, 10, 21, 10), utcAt(2026, 10, 28, 11), {}, {} } } },
        { u"day-and-hours-across-spring"_s, { { march(28, 11), march(29, 12), {}, {} } } },
        { u"hours-across-spring"_s, { { march(28, 11), march(29, 11), {}, {} } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.eventID.toStdString());
        expectOccurrences(occurrencesOf(u"clock-changes.ics"_s, c.eventID, m_berlin), c.expected);
    }
}

TEST_F(OccurrenceExpansionTest, OverridesRangesAndExtraDatesFollowTheSeries)
{
    struct Case {
        QString eventID;
        QList<ExpectedOccurrence> expected;
    };
    const Case cases[] = {
        // The override of the 16th moves it and every later one to 11:00 for half an hour,
        // in Berlin's wall-clock time across the change of 29 March.
        { u"sync-moved-for-good"_s,
          {
              { march(2, 8), march(2, 9), u"Sync"_s, {} },
              { march(9, 8), march(9, 9), u"Sync"_s, {} },
              { march(16, 10), march(16, 10, 30), u"Sync (later)"_s, march(16, 8) },
              { march(23, 10), march(23, 10, 30), u"Sync (later)"_s, march(23, 8) },
              { march(30, 9), march(30, 9, 30), u"Sync (later)"_s, march(30, 7) },
          } },
        // Extra dates given as periods keep their own ends.
        { u"clinic-with-periods"_s,
          {
              { march(5, 10), march(5, 11), {}, {} },
              { march(10, 14), march(10, 17), {}, {} },
              { march(12, 8), march(12, 8, 30), {}, {} },
          } },
        { u"call-with-new-york-date"_s,
          {
              { march(4, 8), march(4, 9), {}, {} },
              { march(6, 13), march(6, 14), {}, {} },
          } },
        // Two rules expand to their union, each date once.
        { u"two-rules"_s,
          {
              { march(2, 9), march(2, 10), {}, {} },
              { march(4, 9), march(4, 10), {}, {} },
              { march(9, 9), march(9, 10), {}, {} },
              { march(11, 9), march(11, 10), {}, {} },
              { march(16, 9), march(16, 10), {}, {} },
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.eventID.toStdString());
        expectOccurrences(occurrencesOf(u"overrides-and-dates.ics"_s, c.eventID, m_berlin), c.expected);
    }
}

TEST_F(OccurrenceExpansionTest, EditingAnExtraDateInAnotherZoneOverridesThatOccurrence)
{
    const QString file = m_files.copy(u"overrides-and-dates.ics"_s);
    LocalCalendarStore store;
    const auto read = [&] {
        const auto result = store.occurrences({ file }, m_berlin.startOfDay(QDate(2026, 3, 1)),
                                              m_berlin.startOfDay(QDate(2026, 4, 1)), m_berlin);
        EXPECT_TRUE(result.unreadFiles.isEmpty());
        QList<LocalOccurrence> calls;
        for (const LocalOccurrence &occurrence : result.occurrences) {
            if (occurrence.eventID == u"call-with-new-york-date"_s)
                calls.append(occurrence);
        }
        return calls;
    };
    const QList<LocalOccurrence> before = read();
    ASSERT_EQ(before.size(), 2);
    const CalendarStatus written = store.write(
        { file, before[1].eventID, before[1].occurrenceStart, u"Call, moved"_s, march(6, 15), march(6, 16) },
        march(1, 12), m_berlin);
    ASSERT_TRUE(written.isOk()) << written.error().toStdString();

    expectOccurrences(read(),
                      {
                          { march(4, 8), march(4, 9), u"Call"_s, {} },
                          { march(6, 15), march(6, 16), u"Call, moved"_s, march(6, 13) },
                      });
    EXPECT_TRUE(CalendarFixtures::contentsOf(file).contains("RECURRENCE-ID;TZID=Europe/Berlin:20260306T140000"));
}

TEST_F(OccurrenceExpansionTest, ZonesAsOtherProgramsWriteThem)
{
    struct Case {
        QString fixture;
        QString eventID;
        QList<ExpectedOccurrence> expected;
    };
    const Case cases[] = {
        // A Windows zone name means the zone it stands for, not floating time.
        { u"zones-in-the-wild.ics"_s, u"windows-zone"_s, { { march(12, 8), march(12, 9), {}, {} } } },
        // So does the zone after a vendor's path, without a VTIMEZONE of that name.
        { u"zones-in-the-wild.ics"_s, u"vendor-path-zone"_s, { { march(12, 8), march(12, 9), {}, {} } } },
        // The excluded date is the 11th in Tokyo, which is still the 10th in New York.
        { u"zones-in-the-wild.ics"_s,
          u"tokyo-mornings"_s,
          {
              { march(9, 23), march(10, 0), {}, {} },
              { march(11, 23), march(12, 0), {}, {} },
              { march(12, 23), march(13, 0), {}, {} },
          } },
        // An end before the start counts as no length.
        { u"zones-in-the-wild.ics"_s, u"end-before-start"_s, { { march(13, 10), march(13, 10), {}, {} } } },
        // A calendar's X-WR-TIMEZONE is the zone of its floating times.
        { u"wr-timezone.ics"_s, u"floating-in-berlin"_s, { { march(12, 8), march(12, 9), {}, {} } } },
        { u"wr-timezone.ics"_s, u"utc-stays-utc"_s, { { march(12, 15), march(12, 16), {}, {} } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.eventID.toStdString());
        expectOccurrences(occurrencesOf(c.fixture, c.eventID, m_newYork), c.expected);
    }
}

TEST_F(OccurrenceExpansionTest, LongSeriesShowTheWindowWhateverCameBefore)
{
    // March in Berlin: from 28 February 23:00 to 31 March 22:00 UTC; each occurrence lasts an hour.
    struct Case {
        QString eventID;
        QDateTime first;
        QDateTime last;
        qsizetype count;
        qint64 step; // seconds between occurrences, 0 when they are not evenly spaced
    };
    const Case cases[] = {
        { u"hourly-since-2010"_s, utcAt(2026, 2, 28, 22, 30), march(31, 21, 30), 744, 3600 },
        { u"hourly-counted"_s, utcAt(2026, 2, 28, 22, 30), march(31, 21, 30), 744, 3600 },
        { u"hourly-until"_s, utcAt(2026, 2, 28, 22, 30), march(14, 23, 30), 338, 3600 },
        { u"every-seven-minutes"_s, utcAt(2026, 2, 28, 22, 1), march(31, 22), 6378, 420 },
        { u"twice-daily-counted"_s, march(1, 9), march(31, 21), 62, 0 },
        { u"monthly-31st-counted"_s, march(31, 9), march(31, 9), 1, 0 },
        // A rule in minutes whose days are rare is not searched minute by minute for them.
        { u"half-hourly-on-pi-day"_s, march(14, 9), march(14, 9, 30), 2, 1800 },
    };
    const QList<LocalOccurrence> all = read(u"long-series.ics"_s, m_berlin, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_FALSE(m_budget.wasCut());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.eventID.toStdString());
        const QList<LocalOccurrence> found = ofEvent(all, c.eventID);
        EXPECT_EQ(found.size(), c.count);
        ASSERT_FALSE(found.isEmpty());
        EXPECT_EQ(found.first().start, c.first);
        EXPECT_EQ(found.last().start, c.last);
        for (qsizetype i = 1; c.step && i < found.size(); ++i)
            ASSERT_EQ(found[i - 1].start.secsTo(found[i].start), c.step) << i;
    }
    // Nor one whose days never come.
    EXPECT_TRUE(ofEvent(all, u"every-second-of-30-february"_s).isEmpty());
}

TEST_F(OccurrenceExpansionTest, HostileSeriesAreCutAtTheBoundsAndSaySo)
{
    struct Case {
        int events;
        qsizetype expectedCount;
    };
    const Case cases[] = {
        // One series every second: cut at its own bound, counted from the window.
        { 1, ExpansionBudget::maxOccurrencesPerSeries },
        // Many of them: cut where the calendar's read reaches its bound.
        { 30, ExpansionBudget::maxOccurrences },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.events);
        QByteArray data = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvale tests//EN\r\n";
        for (int i = 0; i < c.events; ++i)
            data += "BEGIN:VEVENT\r\nUID:tick-" + QByteArray::number(i)
                + "\r\nDTSTAMP:20200101T000000Z\r\nDTSTART:20200101T000000Z\r\nRRULE:FREQ=SECONDLY\r\n"
                  "SUMMARY:Tick\r\nEND:VEVENT\r\n";
        data += "END:VCALENDAR\r\n";
        const CalendarResult<ICalendarFile> parsed = ICalendarFile::parse(data, u"ticks.ics"_s);
        ASSERT_TRUE(parsed.isOk()) << parsed.error().toStdString();

        ExpansionBudget budget;
        const QDateTime from = march(1, 0);
        const QList<LocalOccurrence> found =
            parsed.value().occurrences(from, march(31, 0), m_berlin, u"ticks.ics"_s, from, budget);
        EXPECT_TRUE(budget.wasCut());
        ASSERT_EQ(found.size(), c.expectedCount);
        // What is kept starts at the window, not at the series' start.
        EXPECT_EQ(std::min_element(found.cbegin(), found.cend(),
                                   [](const auto &a, const auto &b) { return a.start < b.start; })
                      ->start,
                  from.addSecs(-3600));
    }
}

// A series that began a thousand years ago is read from near the window: its rule is moved on by
// whole periods, its count keeps what is left, and the steps it takes are those of the window.
TEST_F(OccurrenceExpansionTest, SeriesFromLongAgoAreReadFromNearTheWindow)
{
    struct Case {
        const char *start; // floating times are Berlin's, "Z" is UTC
        const char *rule;
        QDate firstDay;
        QDate lastDay;
        qsizetype count;
        QDateTime first;
        QDateTime last;
    };
    const QDate inMarch(2026, 3, 1);
    const QDate endOfMarch(2026, 3, 31);
    const QDate february2028(2028, 2, 1);
    const QDate endOfFebruary2028(2028, 2, 29);
    const Case cases[] = {
        { "09950301T091500", "FREQ=DAILY;COUNT=1000000", inMarch, endOfMarch, 31, march(1, 8, 15), march(31, 7, 15) },
        // The count runs out on the window's last day, or the day before.
        { "09950301T091500", "FREQ=DAILY;COUNT=376596", inMarch, endOfMarch, 31, march(1, 8, 15), march(31, 7, 15) },
        { "09950301T091500", "FREQ=DAILY;COUNT=376595", inMarch, endOfMarch, 30, march(1, 8, 15), march(30, 7, 15) },
        { "09950301T091500", "FREQ=DAILY;INTERVAL=3;COUNT=400000", inMarch, endOfMarch, 10, march(2, 8, 15),
          march(29, 7, 15) },
        { "09950303T091500", "FREQ=WEEKLY;INTERVAL=2;COUNT=100000", inMarch, endOfMarch, 2, march(10, 8, 15),
          march(24, 8, 15) },
        // Months without the day have no occurrence and don't count: the 7219th 31st is in March 2026.
        { "09950131T091500", "FREQ=MONTHLY;COUNT=7219", inMarch, endOfMarch, 1, march(31, 7, 15), march(31, 7, 15) },
        { "09950131T091500", "FREQ=MONTHLY;COUNT=7218", inMarch, endOfMarch, 0, {}, {} },
        { "09950530T091500", "FREQ=MONTHLY;INTERVAL=5;COUNT=10000", inMarch, endOfMarch, 1, march(30, 7, 15),
          march(30, 7, 15) },
        { "09950314T091500", "FREQ=YEARLY;COUNT=5000", inMarch, endOfMarch, 1, march(14, 8, 15), march(14, 8, 15) },
        // The 251st 29 February from 996 on is in 2028.
        { "09960229T091500", "FREQ=YEARLY;COUNT=251", february2028, endOfFebruary2028, 1, utcAt(2028, 2, 29, 8, 15),
          utcAt(2028, 2, 29, 8, 15) },
        { "09960229T091500", "FREQ=YEARLY;COUNT=250", february2028, endOfFebruary2028, 0, {}, {} },
        // Times before 1902 are times too.
        { "18500301T091500Z", "FREQ=YEARLY;COUNT=3", QDate(1851, 3, 1), QDate(1851, 3, 31), 1, utcAt(1851, 3, 1, 9, 15),
          utcAt(1851, 3, 1, 9, 15) },
        // Hours across the change of the clocks, and minutes in UTC.
        { "09950301T001500", "FREQ=HOURLY;INTERVAL=5;COUNT=60000000", inMarch, endOfMarch, 149,
          utcAt(2026, 2, 28, 23, 15), march(31, 18, 15) },
        { "09950301T001500Z", "FREQ=MINUTELY;INTERVAL=7", inMarch, endOfMarch, 6373, utcAt(2026, 2, 28, 22, 30),
          march(31, 21, 54) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.rule);
        const QByteArray data = QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvale tests//EN\r\n"
                                           "BEGIN:VEVENT\r\nUID:old\r\nDTSTAMP:20200101T000000Z\r\nDTSTART:")
            + c.start + "\r\nDURATION:PT30M\r\nRRULE:" + c.rule + "\r\nSUMMARY:Old\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        const CalendarResult<ICalendarFile> parsed = ICalendarFile::parse(data, u"old.ics"_s);
        ASSERT_TRUE(parsed.isOk()) << parsed.error().toStdString();

        ExpansionBudget budget;
        const QDateTime from = m_berlin.startOfDay(c.firstDay);
        const QList<LocalOccurrence> found = parsed.value().occurrences(from, m_berlin.startOfDay(c.lastDay.addDays(1)),
                                                                        m_berlin, u"old.ics"_s, from, budget);
        EXPECT_FALSE(budget.wasCut());
        ASSERT_EQ(found.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(found.first().start, c.first);
            EXPECT_EQ(found.last().start, c.last);
        }
        EXPECT_LE(ExpansionBudget::maxSteps - budget.stepsLeft(), c.count + 4);
    }
}
