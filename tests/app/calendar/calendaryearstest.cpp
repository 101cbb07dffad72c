/*
 * Pins down how dates turn into year offsets around the current year, and how the year view
 * reports scrolling. Dates are built in the Europe/Berlin zone and the offsets are counted from a
 * clock set to 11 March 2026, so the expected numbers are fixed. Two tests check the conversions
 * in both directions; the last drives a controller through its anchor and position, where 2026
 * sits at position 10.
 */
#include "app/calendar/calendaryears.h"

#include "app/calendar/calendaryearviewcontroller.h"
#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
class CalendarYearsTest : public ::testing::Test {
protected:
    ZonedCalendar m_calendar { "Europe/Berlin" };
    // Built from m_calendar, so it must stay declared after it: members are initialised in
    // declaration order.
    FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
};

TEST_F(CalendarYearsTest, AYearsOffsetCountsFromTheCurrentYearWithinTenEitherWay)
{
    struct Case {
        const char *name;
        QDateTime date;
        int offset;
    };
    // The year number counts, not the time elapsed: 31 December 2025 at 23:59 gives -1 although it
    // is under three months back. 2038 would be 12 and is held at 10, and an invalid date gives 0.
    const Case cases[] = {
        { "15 June of last year", m_calendar.at(2025, 6, 15, 12), -1 },
        { "1 January of last year", m_calendar.at(2025, 1, 1), -1 },
        { "the last minute of last year", m_calendar.at(2025, 12, 31, 23, 59), -1 },
        { "the first minute of this year", m_calendar.at(2026, 1, 1), 0 },
        { "later this year", m_calendar.at(2026, 11, 30, 8), 0 },
        { "12 years ahead", m_calendar.at(2038, 5, 1), 10 },
        { "30 years back", m_calendar.at(1996, 5, 1), -10 },
        { "no date", QDateTime(), 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarYears::offsetOf(c.date, m_clock.now()), c.offset);
    }
}

TEST_F(CalendarYearsTest, YearDatesAreFirstInstantsAndInverseToOffsets)
{
    for (int offset = -10; offset <= 10; ++offset) {
        SCOPED_TRACE(offset);
        const QDateTime year = CalendarYears::yearDate(offset, m_clock.now());
        EXPECT_EQ(year, m_calendar.at(2026 + offset, 1, 1));
        EXPECT_EQ(CalendarYears::offsetOf(year, m_clock.now()), offset);
    }
    const QList<QDateTime> months = CalendarYears::monthsOf(m_calendar.at(2027, 8, 9, 13));
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first(), m_calendar.at(2027, 1, 1));
    EXPECT_EQ(months.last(), m_calendar.at(2027, 12, 1));
}

TEST_F(CalendarYearsTest, AYearScrolledToTheTopBecomesTheAnchorsYearOnceAndAnAnchorScrollsWithoutCallingBack)
{
    CalendarYearViewController controller;
    QSignalSpy shown(&controller, &CalendarYearViewController::yearShown);
    controller.setAnchor(m_calendar.at(2026, 3, 11));
    EXPECT_EQ(controller.position(), 10);

    controller.setPosition(11);
    ASSERT_EQ(shown.count(), 1);
    // Taking the signal out empties the spy, so each later count of 0 means that nothing more was
    // emitted.
    EXPECT_EQ(shown.takeFirst().at(0).toDateTime(), m_calendar.at(2027, 1, 1));
    controller.setAnchor(m_calendar.at(2027, 1, 1));
    EXPECT_EQ(controller.position(), 11);
    controller.setPosition(11);
    EXPECT_EQ(shown.count(), 0);

    // The anchor's own year at the top calls nothing.
    controller.setAnchor(m_calendar.at(2020, 7, 4));
    EXPECT_EQ(controller.position(), 4);
    EXPECT_EQ(shown.count(), 0);
    controller.setPosition(-1);
    EXPECT_EQ(shown.count(), 0);
}
} // namespace
