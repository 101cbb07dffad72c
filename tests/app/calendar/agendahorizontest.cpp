/*
 * Checks how the agenda chooses its days: which days inside a horizon hold items, how the horizon
 * grows, and how far it reaches while its days are empty. The fixture replaces the item maps with
 * a yes-or-no function over starts of days, so a case needs only offsets from the anchor's day.
 */
#include "app/calendar/agendahorizon.h"

#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
class AgendaHorizonTest : public ::testing::Test {
protected:
    // A day map with items on these days after the anchor's.
    [[nodiscard]] AgendaHorizon::HasItems itemsOn(const QList<int> &daysAhead) const
    {
        // Holds starts of days, so a query at another time of day finds nothing. The anchor is at
        // 17:30, so the code under test has to ask for its day's start.
        QSet<QDateTime> days;
        for (int ahead : daysAhead)
            days.insert(m_calendar.calendar().startOfDay(m_calendar.calendar().dateOf(m_anchor).addDays(ahead)));
        return [days](const QDateTime &day) { return days.contains(day); };
    }

    ZonedCalendar m_calendar { "Europe/Berlin" };
    FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    QDateTime m_anchor { m_calendar.at(2026, 3, 11, 17, 30) };
};

TEST_F(AgendaHorizonTest, ListsTheDaysWithItemsInsideTheHorizonFromTheAnchorsDay)
{
    // Days 0 to 44 make up the 45, so day 44, 24 April, is the last one listed; 45 and -1 lie just
    // outside.
    const QList<QDateTime> days = AgendaHorizon::populatedDays(m_anchor, 45, itemsOn({ 0, 3, 44, 45, -1 }));
    const QList<QDateTime> expected { m_calendar.at(2026, 3, 11), m_calendar.at(2026, 3, 14),
                                      m_calendar.at(2026, 4, 24) };
    EXPECT_EQ(days, expected);
}

TEST_F(AgendaHorizonTest, GrowsByThirtyUpToTheMaximum)
{
    int horizon = AgendaHorizon::initialDays;
    QList<int> steps { horizon };
    while (horizon < 365) {
        horizon = AgendaHorizon::grown(horizon, 365);
        steps.append(horizon);
    }
    EXPECT_EQ(steps.size(), 12);
    EXPECT_EQ(steps.at(1), 75);
    // 45 + 10 x 30 = 345; one more step would give 375 and is cut to 365, the twelfth entry.
    EXPECT_EQ(steps.at(10), 345);
    EXPECT_EQ(steps.last(), 365);
    EXPECT_EQ(AgendaHorizon::grown(365, 365), 365);
}

// "Nothing scheduled" showed while the first item lay beyond the first 45 days.
TEST_F(AgendaHorizonTest, AnEmptyHorizonReachesOnToTheFirstItemBeforeCallingTheAgendaEmpty)
{
    struct Case {
        const char *name;
        QList<int> daysAhead;
        int horizon;
    };
    const Case cases[] = {
        { "an item inside the first 45 days", { 10, 200 }, 45 },
        { "the first item on day 45", { 45 }, 75 },
        { "the first item on day 100", { 100, 300 }, 105 },
        { "the first item on the last day of the maximum", { 364 }, 365 },
        { "nothing within the maximum", { 365 }, 45 },
        { "nothing at all", {}, 45 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Day 100 takes two steps, 45 to 75 to 105. With no item inside the maximum, the starting
        // 45 comes back rather than 365.
        const int horizon = AgendaHorizon::reachingFirstItem(m_anchor, 45, 365, itemsOn(c.daysAhead));
        EXPECT_EQ(horizon, c.horizon);
        EXPECT_EQ(AgendaHorizon::populatedDays(m_anchor, horizon, itemsOn(c.daysAhead)).isEmpty(),
                  c.horizon == 45 && (c.daysAhead.isEmpty() || c.daysAhead.first() >= 45));
    }
}
} // namespace
