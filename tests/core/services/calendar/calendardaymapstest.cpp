/*
 * Checks how tasks, imported events and shared busy blocks are sorted into maps keyed by the start
 * of a local day, how day windows limit them, and which days count as busy. The tests build their
 * items through the fixture, pass them to the mapping functions and compare keys and contents.
 * Days are offsets from the fixture's fixed today, so day(0) is 11 March 2026. Missing keys matter
 * as much as present ones: a day with nothing to show has no entry.
 */
#include "core/services/calendar/calendardaymaps.h"

#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class CalendarDayMapsTest : public ServicesFixture {
protected:
    // value() gives an empty list for a day without an entry, so a missing day and an empty one
    // look the same here; tests check keys() or size() where that matters.
    [[nodiscard]] QStringList titlesOn(const CalendarDayMaps::TasksByDay &map, int daysFromToday) const
    {
        return titlesOf(map.value(day(daysFromToday)));
    }
    ExternalEvent *importedEvent(const QString &title, const QDateTime &start, const QDateTime &end, bool allDay)
    {
        auto *account = context().insert(new CalendarAccount(u"google"_s, u"Work"_s));
        auto *calendar = new ExternalCalendar(title, title, u"FF0000"_s);
        calendar->setAccount(account);
        context().insert(calendar);
        auto *event = context().insert(new ExternalEvent(title, title, start, end, allDay));
        event->setCalendar(calendar);
        return event;
    }
};
} // namespace

TEST_F(CalendarDayMapsTest, TasksAreListedUnderTheirDueDayInDayOrderWithoutHiddenOnes)
{
    TaskItem *parent = task(u"parent"_s).due(day(0, 9), true).build();
    task(u"subtask"_s).due(day(0, 8), true).subtaskOf(parent).build();
    task(u"late evening"_s).due(day(0, 23, 30), true).build();
    task(u"done"_s).due(day(0)).completed().build();
    task(u"all-day"_s).due(day(0)).build();
    task(u"trashed"_s).due(day(0)).trashed().build();
    task(u"undated"_s).build();
    // Midnight in Berlin is 23:00 UTC on 11 March, so a map keyed by UTC days would put this task
    // under today.
    task(u"tomorrow"_s).due(day(1, 0, 0), true).build();

    // The subtask and the trashed task are in no expected list, even with everything shown.
    // All-day tasks lead, timed ones follow by hour, and completed ones come last: "done" has no
    // time of day yet stands after 23:30.
    const struct {
        const char *name;
        bool showTasks;
        bool showCompleted;
        QStringList today;
        QStringList tomorrow;
    } cases[] = {
        { "everything shown",
          true,
          true,
          { u"all-day"_s, u"parent"_s, u"late evening"_s, u"done"_s },
          { u"tomorrow"_s } },
        { "completed hidden", true, false, { u"all-day"_s, u"parent"_s, u"late evening"_s }, { u"tomorrow"_s } },
        { "tasks hidden", false, true, {}, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto map = CalendarDayMaps::tasksByDay(allTasks(), c.showTasks, c.showCompleted);
        EXPECT_EQ(titlesOn(map, 0), c.today);
        EXPECT_EQ(titlesOn(map, 1), c.tomorrow);
        EXPECT_EQ(map.size(), (c.today.isEmpty() ? 0 : 1) + (c.tomorrow.isEmpty() ? 0 : 1));
    }
}

TEST_F(CalendarDayMapsTest, AWindowKeepsOnlyTheDaysAViewShows)
{
    task(u"before"_s).due(day(-1, 23, 59), true).build();
    task(u"first"_s).due(day(0)).build();
    task(u"last"_s).due(day(6, 23), true).build();
    task(u"after"_s).due(day(7)).build();
    auto *early = context().insert(new SharedBusyBlock(QUuid::createUuid(), day(-1, 9), true, 30, day(-2)));
    auto *inside = context().insert(new SharedBusyBlock(QUuid::createUuid(), day(3), false, std::nullopt, day(-2)));

    // The end is exclusive: a task at 23:00 on day 6 is kept under day(6), one at the start of day
    // 7 is not.
    const CalendarDayMaps::DayWindow week { day(0), day(7) };
    const auto tasks = CalendarDayMaps::tasksByDay(allTasks(), true, true, week);
    EXPECT_EQ(tasks.keys(), (QList<QDateTime> { day(0), day(6) }));
    const auto busy = CalendarDayMaps::busyByDay({ early, inside }, week);
    EXPECT_EQ(busy.keys(), QList<QDateTime> { day(3) });
    // Without a window both blocks are mapped, so it was the window that dropped the early one.
    EXPECT_EQ(CalendarDayMaps::busyByDay({ early, inside }).keys(), (QList<QDateTime> { day(-1), day(3) }));
}

// Berlin's clocks go forward on 29 March 2026 and back on 25 October, days of 23 and 25 hours:
// a task is under its own local day on them too, from the day's first minute to its last.
TEST_F(CalendarDayMapsTest, EachTaskIsUnderItsLocalDayAcrossTheClockChanges)
{
    const Calendar calendar = Calendar::current();
    QList<TaskItem *> made;
    // Day 16 is 27 March and day 226 is 23 October, so each run of four days has its clock change
    // on the third.
    for (const int firstDay : { 16, 226 }) {
        // 47 minutes doesn't divide an hour or a day, so the times fall on shifting minutes.
        // addSecs() steps in elapsed time, across the clock change too.
        for (QDateTime at = day(firstDay); at < day(firstDay + 4); at = at.addSecs(47 * 60))
            made.append(task(u"every 47 minutes"_s).due(at, true).build());
        for (int offset = 0; offset < 4; ++offset) {
            made.append(task(u"first minute"_s).due(day(firstDay + offset), true).build());
            // Counted back from the next day's start, which gives 23:59 whatever the length of the
            // day.
            made.append(task(u"last minute"_s).due(day(firstDay + offset + 1).addSecs(-60), true).build());
        }
    }

    const auto map = CalendarDayMaps::tasksByDay(allTasks(), true, true);
    qsizetype listed = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        for (const TaskItem *listedTask : it.value())
            EXPECT_EQ(it.key(), calendar.startOfDay(*listedTask->dueDate()))
                << listedTask->dueDate()->toString(Qt::ISODate).toStdString();
        listed += it.value().size();
    }
    // The loop checks only what is in the map; the count catches tasks that were left out.
    EXPECT_EQ(listed, made.size());
    EXPECT_EQ(map.size(), 8);
}

// Tasks a day's order can't tell apart keep the order they were made in, whatever their
// instants.
TEST_F(CalendarDayMapsTest, EqualTasksOfADayKeepTheOrderTheyWereMadeIn)
{
    // All three are all-day tasks that differ in their hours. Sorting by instant would give
    // morning, noon, evening.
    task(u"evening"_s).due(day(0, 20)).build();
    task(u"morning"_s).due(day(0, 8)).build();
    task(u"noon"_s).due(day(0, 12)).build();

    EXPECT_EQ(titlesOn(CalendarDayMaps::tasksByDay(allTasks(), true, true), 0),
              (QStringList { u"evening"_s, u"morning"_s, u"noon"_s }));
}

// A window is covered when it reaches past neither end of the other: days 0 to 8 overrun the week
// by one, and a window without an end overruns it too. The default window has no bounds and so
// covers the week.
TEST_F(CalendarDayMapsTest, AWindowCoversTheWindowsInsideIt)
{
    const CalendarDayMaps::DayWindow week { day(0), day(7) };
    const struct {
        const char *name;
        CalendarDayMaps::DayWindow other;
        bool covered;
    } cases[] = {
        { "itself", week, true },
        { "a day inside", { day(3), day(4) }, true },
        { "one day more", { day(0), day(8) }, false },
        { "a day before", { day(-1), day(1) }, false },
        { "open at its end", { day(1), {} }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(week.covers(c.other), c.covered);
    }
    EXPECT_TRUE(CalendarDayMaps::DayWindow {}.covers(week));
}

TEST_F(CalendarDayMapsTest, ImportedEventsAreMappedOverTheTwoHundredDayWindowWhileShown)
{
    // The window runs from 40 days back to 159 ahead, today included: 40 + 1 + 159 = 200.
    const QSet<QDateTime> window = CalendarDayMaps::externalDaySet(m_clock.now());
    EXPECT_EQ(window.size(), 200);
    EXPECT_TRUE(window.contains(day(-40)));
    EXPECT_TRUE(window.contains(day(159)));
    EXPECT_FALSE(window.contains(day(-41)));
    EXPECT_FALSE(window.contains(day(160)));

    ExternalEvent *trip = importedEvent(u"trip"_s, day(2), day(4), true);
    ExternalEvent *late = importedEvent(u"late"_s, day(0, 22), day(1, 2), false);
    ExternalEvent *old = importedEvent(u"old"_s, day(-41, 9), day(-41, 10), false);
    const QList<ExternalEvent *> events { trip, late, old };

    const auto shown = CalendarDayMaps::externalByDay(events, true, window);
    // An all-day event is listed under its end day too, so "trip" takes days 2, 3 and 4. The timed
    // one from 22:00 to 2:00 is listed under its first day only, and "old" falls one day before
    // the window.
    EXPECT_EQ(shown.keys(), (QList<QDateTime> { day(0), day(2), day(3), day(4) }));
    EXPECT_EQ(shown.value(day(0)), QList<ExternalEvent *> { late });
    EXPECT_TRUE(CalendarDayMaps::externalByDay(events, false, window).isEmpty());
}

TEST_F(CalendarDayMapsTest, ADayIsBusyWithATaskOrAnImportedEventButNotWithAPartnersBlockAlone)
{
    task(u"late"_s).due(day(1, 23, 30), true).build();
    task(u"all-day"_s).due(day(5)).build();
    ExternalEvent *trip = importedEvent(u"trip"_s, day(4), day(6), true);
    auto *partner = context().insert(new SharedBusyBlock(QUuid::createUuid(), day(8, 9), true, 30, day(-2)));

    // busyDays() joins the days of the two maps it is given, and a partner's block is in neither.
    // The trip fills days 4 to 6; day 5 also has a task but is in the set once.
    const auto busy = CalendarDayMaps::busyDays(
        CalendarDayMaps::tasksByDay(allTasks(), true, true),
        CalendarDayMaps::externalByDay({ trip }, true, CalendarDayMaps::externalDaySet(m_clock.now())));
    ASSERT_FALSE(CalendarDayMaps::busyByDay({ partner }).isEmpty());

    const QDate today = m_calendar.calendar().dateOf(m_clock.now());
    EXPECT_EQ(busy, (QSet<QDate> { today.addDays(1), today.addDays(4), today.addDays(5), today.addDays(6) }));
}
