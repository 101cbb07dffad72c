/*
 * Runs the calendar section's controllers together over a real store, a fake clock and fake
 * timers. Edits to tasks and events reach the content controller, which builds maps from a day to
 * its items; the tests hand those maps to day columns, month cells and the agenda as the section's
 * bindings would. Mode and anchor live in the shared app state, so the navigation, mode and
 * content controllers all react to a change there. Much of what is checked is work not done: maps,
 * layouts and rows are to be kept until something they depend on changes, which signal spies
 * count. Changes to the store need settle() before the maps show them.
 */
#include "app/calendar/calendaragendacontroller.h"
#include "app/calendar/calendarcontainercontroller.h"
#include "app/calendar/calendarcontentcontroller.h"
#include "app/calendar/calendardaycontroller.h"
#include "app/calendar/calendarfiltercontroller.h"
#include "app/calendar/calendarminieditorcontroller.h"
#include "app/calendar/calendarmodecontroller.h"
#include "app/calendar/calendarmonthcellcontroller.h"
#include "app/calendar/calendarnavigationcontroller.h"
#include "app/calendar/calendarrecords.h"
#include "app/tasks/taskdrag.h"
#include "core/models/activityevent.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskindex.h"
#include "core/support/datehelpers.h"
#include "core/support/theme/thememanager.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin, weeks from Monday.
class CalendarControllersTest : public ServicesFixture {
protected:
    CalendarControllersTest()
    {
        // The container and its controllers already exist when this body runs, so they see these
        // as changes of state. The section has to be the calendar, because the maps aren't rebuilt
        // while another section is shown.
        m_appState.setSection(AppSection::Calendar);
        m_appState.setCalendarAnchor(m_clock.now());
        m_appState.setCalendarMode(CalendarMode::Week);
    }
    [[nodiscard]] QStringList activityDetails() const
    {
        QStringList details;
        // A failed fetch reads as an empty list, so tests assert that the list isn't empty before
        // they take its last entry. They treat that last entry as the newest.
        for (const ActivityEvent *event : context().fetch<ActivityEvent>().valueOr({}))
            details.append(event->action() + u": "_s + event->detail());
        return details;
    }
    // A controller of one day of the week, fed by the section's maps.
    void feed(CalendarDayController &day, const CalendarContentController &content, int daysFromToday) const
    {
        // The parameter hides the fixture's day(), hence this->.
        day.setDay(this->day(daysFromToday));
        day.setTasksByDay(content.tasksByDayValue());
        day.setExternalByDay(content.externalByDayValue());
        day.setBusyByDay(content.busyByDayValue());
        // The lanes' expected positions are worked out for this width; a test that wants another
        // one sets it after feeding and settles again.
        day.setColumnWidth(300);
        settle();
    }
    // Imported events of one calendar the section shows, each an hour long.
    void addEvents(int count, const QDateTime &firstStart, int secondsApart, bool allDay, int firstNumber = 0)
    {
        // The account and calendar are made on the first call and shared by later ones, so a test
        // can add events in several batches to one calendar.
        if (!m_events) {
            auto *account = context().insert(new CalendarAccount(u"apple"_s, u"System Calendar"_s, u"live"_s));
            m_events = context().insert(new ExternalCalendar(u"ticks"_s, u"Ticks"_s, u"FF9500"_s));
            m_events->setAccount(account);
        }
        for (int i = 0; i < count; ++i) {
            // Widened before multiplying, so a long run of widely spaced events can't overflow an
            // int.
            const QDateTime start = firstStart.addSecs(qint64(i) * secondsApart);
            auto *event = context().insert(new ExternalEvent(
                QUuid::createUuid().toString(), u"Tick %1"_s.arg(firstNumber + i), start, start.addSecs(3600), allDay));
            event->setCalendar(m_events);
        }
    }

    ZonedCalendar m_mondays { "Europe/Berlin", 2 };
    AppState m_appState { m_settings };
    ThemeManager m_theme { m_defaults };
    AppleCalendarProvider m_systemCalendar;
    CalendarSyncService m_sync { m_systemCalendar };
    TaskIndex m_taskIndex { context() };
    ExternalCalendar *m_events = nullptr;
    CalendarRecords m_records { context(), m_appState };
    // Takes references to the state, sync, theme and records above, so those have to be declared
    // first; they are then also destroyed after it.
    CalendarContainerController m_container { context(), m_settings, m_appState, m_sync, m_theme, m_records };
    // These four are shorthands into the container and are valid only while it lives.
    CalendarModeController &m_modes = *m_container.modes();
    CalendarNavigationController &m_navigation = *m_container.navigation();
    CalendarFilterController &m_filters = *m_container.filters();
    CalendarContentController &m_content = *m_container.content();
};
} // namespace

TEST_F(CalendarControllersTest, TitlesAndStepsFollowTheMode)
{
    const struct {
        const char *name;
        CalendarMode mode;
        // Several anchors carry a time of day, because a step has to keep it: 15:00 on 11 March
        // goes to 15:00 a week later.
        QDateTime anchor;
        QString title;
        int direction;
        QDateTime next;
    } cases[] = {
        { "year", CalendarMode::Year, day(0, 15), u"2026"_s, -1, day(-365, 15) },
        { "week", CalendarMode::Week, day(0, 15), u"Mar 9 \u2013 15, 2026"_s, 1, day(7, 15) },
        { "week across months", CalendarMode::Week, day(20), u"Mar 30 \u2013 Apr 5, 2026"_s, 1, day(27) },
        { "week across years", CalendarMode::Week, m_calendar.at(2025, 12, 30), u"Dec 29, 2025 \u2013 Jan 4, 2026"_s,
          -1, m_calendar.at(2025, 12, 23) },
        { "day", CalendarMode::Day, day(0), u"Wednesday, 11 March 2026"_s, 1, day(1) },
        { "agenda today", CalendarMode::Agenda, day(0, 22), u"Agenda"_s, -1, day(-1, 22) },
        { "agenda another day", CalendarMode::Agenda, day(-6), u"Agenda \u00B7 Mar 5"_s, 1, day(-5) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The mode goes first and the anchor second, so that each row starts from its own anchor
        // whatever the mode change did to the old one.
        m_modes.chooseMode(int(c.mode));
        m_appState.setCalendarAnchor(c.anchor);
        // A day's title is worded by the locale, so for that row only the step is compared.
        if (c.mode != CalendarMode::Day) {
            EXPECT_EQ(m_navigation.title(), c.title);
        }
        m_navigation.step(c.direction);
        EXPECT_EQ(m_appState.calendarAnchor(), c.next);
        EXPECT_EQ(m_navigation.pageDirection(), c.direction);
    }
    // The last row left the agenda shown, and the tooltip names the mode in use.
    EXPECT_EQ(m_navigation.previousToolTip(), u"Previous agenda (Alt+Left)"_s);

    m_modes.chooseMode(int(CalendarMode::Month));
    // In the month, a step only asks the view to glide, passing the direction along; the anchor is
    // left for the grid to move once it has scrolled.
    QSignalSpy glides(&m_navigation, &CalendarNavigationController::monthStepRequested);
    const QDateTime before = m_appState.calendarAnchor();
    m_navigation.step(1);
    EXPECT_EQ(m_appState.calendarAnchor(), before) << "the month grid moves the anchor itself";
    ASSERT_EQ(glides.size(), 1);
    EXPECT_EQ(glides.first().first().toInt(), 1);

    m_appState.setCalendarAnchor(day(3));
    m_navigation.today();
    // Today is the clock's present moment, 10:00, not the start of the day. Coming from three days
    // ahead, the page turns backwards.
    EXPECT_EQ(m_appState.calendarAnchor(), m_clock.now());
    EXPECT_EQ(m_navigation.pageDirection(), -1);
}

TEST_F(CalendarControllersTest, TheToolbarTitleFollowsEveryChangeOfModeAndAnchor)
{
    // What a binding shows: the title as read each time it is announced.
    const QMetaObject *meta = m_navigation.metaObject();
    // The notify signal is looked up through the property, as a binding does it, so the test still
    // holds if the signal is renamed or shared with other properties.
    QSignalSpy announced(&m_navigation, meta->property(meta->indexOfProperty("title")).notifySignal());
    QString shown = m_navigation.title();
    const auto shownTitle = [&] {
        // Without an announcement the old text stays, just as it would on screen. Reading the
        // title afresh here would hide a change that was never announced.
        if (!announced.isEmpty())
            shown = m_navigation.title();
        announced.clear();
        return shown;
    };
    m_modes.chooseMode(int(CalendarMode::Month));
    m_appState.setCalendarAnchor(m_calendar.at(2026, 12, 15, 10));
    EXPECT_EQ(shownTitle(), u"December 2026"_s);

    using Change = std::function<void()>;
    // Returns the change instead of making it, so that the table can be built first and each row
    // run in its turn.
    const auto chooseMode = [this](CalendarMode mode) { return [this, mode] { m_modes.chooseMode(int(mode)); }; };
    const struct {
        const char *name;
        Change change;
        QString title; // empty where the locale words it
    } cases[] = {
        { "month to year", chooseMode(CalendarMode::Year), u"2026"_s },
        { "year to month", chooseMode(CalendarMode::Month), u"December 2026"_s },
        { "month to week", chooseMode(CalendarMode::Week), u"Dec 14 \u2013 20, 2026"_s },
        { "week to day", chooseMode(CalendarMode::Day), {} },
        { "day to agenda", chooseMode(CalendarMode::Agenda), u"Agenda \u00B7 Dec 15"_s },
        { "the next agenda day", [this] { m_navigation.step(1); }, u"Agenda \u00B7 Dec 16"_s },
        { "agenda to week", chooseMode(CalendarMode::Week), u"Dec 14 \u2013 20, 2026"_s },
        { "a day header of the week", [this] { m_modes.openDay(m_calendar.at(2026, 12, 18)); }, {} },
        { "day to month", chooseMode(CalendarMode::Month), u"December 2026"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // The first check catches a title that changed silently; the literal below catches one
        // that was announced but is wrong. For a day, whose wording depends on the locale, only
        // the first applies.
        EXPECT_EQ(shownTitle(), m_navigation.title());
        if (!c.title.isEmpty()) {
            EXPECT_EQ(shownTitle(), c.title);
        }
    }
}

TEST_F(CalendarControllersTest, FiltersHideTasksAndCompletedOnesButNeverBusyBlocks)
{
    task(u"open"_s).due(day(0, 9), true).build();
    task(u"done"_s).due(day(1)).completed().build();
    // Placed at 13:00 on its day, yet found below under day(2): the maps are keyed by the start of
    // the day.
    context().insert(new SharedBusyBlock(QUuid::createUuid(), day(2, 13), true, 30, day(0)));
    settle();
    const auto titlesOnDay = [this](int d) { return titlesOf(m_content.tasksByDay().value(day(d))); };
    EXPECT_EQ(titlesOnDay(0), QStringList { u"open"_s });
    EXPECT_EQ(titlesOnDay(1), QStringList { u"done"_s });

    // No settle() follows the filters: their effect on the maps can be read at once, unlike that
    // of an edit to the store.
    m_filters.setShowCompleted(false);
    EXPECT_TRUE(titlesOnDay(1).isEmpty());
    m_filters.setShowTasks(false);
    // The whole map is empty, not merely the lists in it, so no day is left as a key.
    EXPECT_TRUE(m_content.tasksByDay().isEmpty());
    EXPECT_EQ(m_content.busyByDay().keys(), QList<QDateTime> { day(2) });
    // The filter writes through to the settings.
    EXPECT_FALSE(m_settings.showTasksOnCalendar());
}

// Kept alive behind another section, the calendar reads no task while edits come, and shows them
// all when it is back.
TEST_F(CalendarControllersTest, WhileHiddenTheMapsWaitForTheSectionsReturn)
{
    task(u"before"_s).due(day(0, 9), true).build();
    settle();
    const auto titlesToday = [this] { return titlesOf(m_content.tasksByDay().value(day(0))); };
    QSignalSpy rebuilt(&m_content, &CalendarContentController::contentChanged);

    m_appState.setSection(AppSection::Tasks);
    // The insertion and the renaming are settled separately, so a rebuild caused by either one
    // would be counted.
    TaskItem *added = task(u"added"_s).due(day(0, 11), true).build();
    settle();
    added->setTitle(u"renamed"_s);
    settle();
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_EQ(titlesToday(), QStringList { u"before"_s });

    m_appState.setSection(AppSection::Calendar);
    // The return itself builds the maps, before any settle(), and does so once for both edits.
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(titlesToday(), (QStringList { u"before"_s, u"renamed"_s }));
    m_appState.setSection(AppSection::Matrix);
    m_appState.setSection(AppSection::Calendar);
    // Leaving and coming back with no edit in between finds the maps still good, so the count
    // stays at 1.
    EXPECT_EQ(rebuilt.count(), 1);
}

// A switch back to a mode seen before finds the maps holding its days: they stay as they are, and
// so does everything the views show. An anchor beyond them builds them again.
TEST_F(CalendarControllersTest, ModesWhoseDaysTheMapsHoldLeaveTheMapsAsTheyAre)
{
    task(u"today"_s).due(day(0, 9), true).build();
    task(u"next month"_s).due(day(30)).build();
    settle();
    QSignalSpy rebuilt(&m_content, &CalendarContentController::contentChanged);

    m_modes.chooseMode(int(CalendarMode::Month));
    // Day 30 is 10 April, outside the week's maps, so the month has to build them. The next four
    // modes and the anchor one day on need nothing that these maps lack.
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(titlesOf(m_content.tasksByDay().value(day(30))), QStringList { u"next month"_s });
    for (const CalendarMode mode : { CalendarMode::Week, CalendarMode::Day, CalendarMode::Month, CalendarMode::Week })
        m_modes.chooseMode(int(mode));
    m_appState.setCalendarAnchor(day(1));
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(titlesOf(m_content.tasksByDay().value(day(0))), QStringList { u"today"_s });

    m_appState.setCalendarAnchor(day(200));
    EXPECT_EQ(rebuilt.count(), 2);
    // New maps replace the old ones instead of adding to them: today is no longer held once the
    // anchor is 200 days away.
    EXPECT_TRUE(m_content.tasksByDay().value(day(0)).isEmpty());
    // An edit builds them again for the shown mode's days alone.
    m_modes.chooseMode(int(CalendarMode::Year));
    m_modes.chooseMode(int(CalendarMode::Day));
    task(u"added"_s).due(day(200)).build();
    settle();
    // Two so far, one for the year, whose days the maps lacked, none for the day inside that year,
    // and one for the edit. That last build covers only the day shown, so today's task, which the
    // year's maps held, is gone again from the keys.
    EXPECT_EQ(rebuilt.count(), 4);
    EXPECT_EQ(m_content.tasksByDay().keys(), QList<QDateTime> { day(200) });
}

// A mode or anchor beyond the maps' days maps the tasks again but keeps the imported events' map,
// which covers the days around today whatever is shown, so the views that hold it read none of
// its days again; on another day the events are mapped again.
TEST_F(CalendarControllersTest, NewDaysShownKeepTheEventsMapUntilTodayMoves)
{
    addEvents(3, day(0, 9), 3600, false);
    task(u"today"_s).due(day(0, 9), true).build();
    settle();
    // Holding on to the variants keeps the old maps alive, so they can be compared with the later
    // ones for being the very same map and not just equal.
    const QVariant events = m_content.externalByDayValue();
    const QVariant tasks = m_content.tasksByDayValue();
    QSignalSpy rebuilt(&m_content, &CalendarContentController::contentChanged);

    m_modes.chooseMode(int(CalendarMode::Year));
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_FALSE(CalendarDayMaps::isHeld<CalendarDayMaps::TasksByDay>(tasks, m_content.tasksByDayValue()));
    EXPECT_TRUE(CalendarDayMaps::isHeld<CalendarDayMaps::ExternalByDay>(events, m_content.externalByDayValue()));
    EXPECT_EQ(m_content.externalByDay().value(day(0)).size(), 3);

    // Far from today in either direction of time, the events' map still covers the days around
    // today and is handed out unchanged; only the tasks are mapped again.
    m_appState.setCalendarAnchor(day(5000));
    EXPECT_EQ(rebuilt.count(), 2);
    EXPECT_TRUE(CalendarDayMaps::isHeld<CalendarDayMaps::ExternalByDay>(events, m_content.externalByDayValue()));

    // The fixture's day() counts from the clock's today, so after this the events' day is day(-1).
    // The new anchor then leads to a build that notices the date has moved.
    m_clock.advance(24 * 3600);
    m_appState.setCalendarAnchor(day(-1));
    EXPECT_EQ(rebuilt.count(), 3);
    EXPECT_FALSE(CalendarDayMaps::isHeld<CalendarDayMaps::ExternalByDay>(events, m_content.externalByDayValue()));
    EXPECT_EQ(m_content.externalByDay().value(day(-1)).size(), 3);
}

// A month cell's chips stay while new maps hold the same items for its day.
TEST_F(CalendarControllersTest, AMonthCellTellsOfItsItemsOnlyWhenTheyChange)
{
    TaskItem *first = task(u"first"_s).due(day(0)).build();
    task(u"elsewhere"_s).due(day(3)).build();
    settle();
    CalendarMonthCellController cell(context(), m_records);
    // Checks each change the model announces against its contents and, in Fatal mode, ends the run
    // at the first mismatch.
    QAbstractItemModelTester tester(cell.shownTasks(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    cell.setDay(day(0));
    cell.setTasksByDay(m_content.tasksByDayValue());
    QSignalSpy items(&cell, &CalendarMonthCellController::itemsChanged);

    // A different map with the same task for this day: the cell compares the items of its own day,
    // so neither the new map nor tasks elsewhere make it speak up.
    cell.setTasksByDay(QVariant::fromValue(CalendarDayMaps::TasksByDay { { day(0), { first } } }));
    cell.setExternalByDay(m_content.externalByDayValue());
    EXPECT_EQ(items.count(), 0);

    TaskItem *second = task(u"second"_s).due(day(0)).build();
    settle();
    cell.setTasksByDay(m_content.tasksByDayValue());
    EXPECT_EQ(items.count(), 1);
    // The new task joins behind the one already there; the first keeps its place.
    EXPECT_EQ(cell.shownTasks()->records(), (QList<PersistentModel *> { first, second }));
    cell.setDay(day(1));
    EXPECT_EQ(items.count(), 2);
    EXPECT_EQ(cell.shownTasks()->count(), 0);
    // Its spoken label names the day, whatever the items.
    cell.setDay(day(2));
    // Day 1 and day 2 are both empty, so this third signal comes from the day alone.
    EXPECT_EQ(items.count(), 3);
}

TEST_F(CalendarControllersTest, ZoomChangesModeAndAnchorButNotToTheSameMode)
{
    m_modes.zoomTo(CalendarMode::Week, day(5), true);
    // Zooming to the mode already shown is ignored as a whole: the day passed along doesn't move
    // the anchor either.
    EXPECT_EQ(m_appState.calendarAnchor(), m_clock.now());
    m_modes.zoomTo(CalendarMode::Day, day(5), true);
    EXPECT_EQ(m_appState.calendarMode(), CalendarMode::Day);
    EXPECT_EQ(m_appState.calendarAnchor(), day(5));
    EXPECT_TRUE(m_modes.lastModeChangeZoomed());
    m_modes.chooseMode(int(CalendarMode::Agenda));
    // The flag describes the latest change only, so choosing a mode clears it, while the anchor
    // the zoom set is kept.
    EXPECT_FALSE(m_modes.lastModeChangeZoomed());
    EXPECT_EQ(m_appState.calendarAnchor(), day(5));
}

// Escape in a day opened from the month or the week goes back there, on the day shown then;
// a day reached any other way has nowhere to go back to.
TEST_F(CalendarControllersTest, LeavingADayGoesBackToTheMonthOrWeekItWasOpenedFrom)
{
    const struct {
        const char *name;
        CalendarMode from;
        std::function<void()> open;
        // Empty where there is nothing to go back to; leaving then returns false and the day stays
        // on screen.
        std::optional<CalendarMode> back;
        QDateTime anchor;
    } cases[] = {
        { "a month's day", CalendarMode::Month, [this] { m_modes.openDay(day(4)); }, CalendarMode::Month, day(4) },
        { "a week's day header", CalendarMode::Week, [this] { m_modes.openDay(day(2)); }, CalendarMode::Week, day(2) },
        { "the day paged on", CalendarMode::Month,
          [this] {
              m_modes.openDay(day(4));
              m_navigation.step(1);
          },
          CalendarMode::Month, day(5) },
        { "the picker from the month", CalendarMode::Month, [this] { m_modes.chooseMode(int(CalendarMode::Day)); },
          CalendarMode::Month, day(0) },
        { "the agenda", CalendarMode::Agenda, [this] { m_modes.openDay(day(1)); }, std::nullopt, day(1) },
        { "a zoom from the year", CalendarMode::Year, [this] { m_modes.zoomTo(CalendarMode::Day, day(3), true); },
          std::nullopt, day(3) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets its own starting mode and anchor, since the row before may have ended in a
        // day or in the mode it went back to.
        m_modes.chooseMode(int(c.from));
        m_appState.setCalendarAnchor(day(0));
        c.open();
        ASSERT_EQ(m_appState.calendarMode(), CalendarMode::Day);

        EXPECT_EQ(m_modes.leaveDay(), c.back.has_value());
        EXPECT_EQ(m_appState.calendarMode(), c.back.value_or(CalendarMode::Day));
        // Going back keeps the day shown last: opened on day 4 and paged once, the month returns
        // on day 5.
        EXPECT_EQ(m_appState.calendarAnchor(), c.anchor);
        // A way back is used up by the first call; for the rows without one, the second call is
        // refused like the first.
        EXPECT_FALSE(m_modes.leaveDay()) << "only once, and only from a day";
    }
}

TEST_F(CalendarControllersTest, SlotsFollowTheWallClockOfTheRow)
{
    CalendarDayController column(context(), m_theme, m_records);
    const struct {
        const char *name;
        QDateTime day;
        double y;
        bool nearest;
        QDateTime slot;
    } cases[] = {
        { "click at 2:05", day(0), 100, false, day(0, 2) },
        { "drop at 2:05", day(0), 100, true, day(0, 2) },
        { "drop at 2:17", day(0), 110, true, day(0, 2, 30) },
        { "click at 2:17", day(0), 110, false, day(0, 2) },
        { "last half hour", day(0), 1151, false, day(0, 23, 30) },
        { "first quarter hour", day(0), 10, true, day(0) },
        { "the 05:00 row on the spring change", m_calendar.at(2026, 3, 29), 5 * 48, false,
          m_calendar.at(2026, 3, 29, 5) },
        { "the last slot on the autumn change", m_calendar.at(2026, 10, 25), 1440, true,
          m_calendar.at(2026, 10, 25, 23, 30) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        column.setDay(c.day);
        // An hour is 48 high, so 100 is 2:05 and 110 is about 2:17. A click takes the half hour it
        // falls in, 2:00 for both; a drop takes the nearest, so 110 becomes 2:30. On the spring
        // change the row at 5 x 48 means 05:00 on the clock, though only four hours have passed
        // since midnight. 1440 lies below the 1152 of the grid and is held at the last slot,
        // 23:30.
        EXPECT_EQ(column.slotAt(c.y, c.nearest), c.slot);
    }
}

TEST_F(CalendarControllersTest, ColumnsPlaceBlocksInLanesAndLabelTheEndTheyDraw)
{
    task(u"A"_s).due(day(0, 9), true).duration(60).build();
    task(u"B"_s).due(day(0, 9, 30), true).duration(60).build();
    task(u"C"_s).due(day(0, 9, 45), true).duration(30).build();
    // A length of zero, unlike the busy block below, which has no length at all; both are drawn
    // and counted as an hour.
    TaskItem *instant = task(u"No length"_s).due(day(0, 14), true).duration(0).build();
    task(u"All day"_s).due(day(0)).build();
    context().insert(new SharedBusyBlock(QUuid::createUuid(), day(0, 18), true, std::nullopt, day(0)));
    context().insert(new SharedBusyBlock(QUuid::createUuid(), day(0), false, std::nullopt, day(0)));
    settle();
    CalendarDayController column(context(), m_theme, m_records);
    QAbstractItemModelTester tester(column.blocks(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    feed(column, m_content, 0);

    const QList<CalendarDayItemsModel::Row> &blocks = column.blocks()->rows();
    // The two items without a time go to the all-day list, leaving A, B, C, the instant and the
    // busy block, in order of start.
    ASSERT_EQ(blocks.size(), 5);
    const struct {
        double x;
        double width;
    } lanes[] = { { 3, 96 }, { 101, 96 }, { 199, 96 } };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks.at(i).x, lanes[i].x);
        EXPECT_EQ(blocks.at(i).width, lanes[i].width);
    }
    EXPECT_EQ(blocks.at(0).y, 9 * 48);
    // Half an hour is 24, drawn one less; the hour below is 47 for the same reason.
    EXPECT_EQ(blocks.at(2).height, 23) << "30 minutes";
    EXPECT_EQ(blocks.at(3).object, instant);
    EXPECT_EQ(blocks.at(3).height, 47);
    const QLocale locale = m_mondays.calendar().locale();
    // The label gives the end that is drawn, 15:00, although the task itself has no length.
    EXPECT_EQ(blocks.at(3).timeText,
              DateHelpers::shortTime(QTime(14, 0), locale) + u" \u2013 "_s
                  + DateHelpers::shortTime(QTime(15, 0), locale));
    EXPECT_TRUE(blocks.at(3).showsTime);
    // At 23 high, C has no room for a line with its time, whereas the instant at 47 does.
    EXPECT_FALSE(blocks.at(2).showsTime);
    EXPECT_EQ(blocks.at(4).kind, CalendarDayItemsModel::Kind::Busy);
    const QList<CalendarDayItemsModel::Row> &allDay = column.allDayItems()->rows();
    ASSERT_EQ(allDay.size(), 2);
    EXPECT_EQ(allDay.at(0).title, u"All day"_s);
    EXPECT_EQ(allDay.at(1).kind, CalendarDayItemsModel::Kind::Busy);
    // A, B and C overlap from 9:00 to 10:30; the instant and the busy block add an hour each.
    EXPECT_EQ(column.loadLabel(), u"3h 30m planned"_s);
}

TEST_F(CalendarControllersTest, AColumnLaysItsDayOutOnceForAllTheInputsOneChangeSets)
{
    task(u"A"_s).due(day(0, 9), true).build();
    settle();
    CalendarDayController column(context(), m_theme, m_records);
    feed(column, m_content, 0);
    ASSERT_EQ(column.blocks()->rowCount(), 1);
    QSignalSpy layouts(&column, &CalendarDayController::contentChanged);

    // As the section's bindings hand every input on after one change of the store.
    task(u"B"_s).due(day(0, 11), true).build();
    settle();
    column.setTasksByDay(m_content.tasksByDayValue());
    column.setExternalByDay(m_content.externalByDayValue());
    column.setBusyByDay(m_content.busyByDayValue());
    settle();

    // Three setters and one layout: laying out inside each setter would do the same work again for
    // every input and pass through states where the maps don't match.
    EXPECT_EQ(layouts.size(), 1);
    EXPECT_EQ(column.blocks()->rowCount(), 2);
}

// A mode's view shown again is handed the very maps it held while hidden: its columns, cells and
// agenda read their days again only for maps built anew, so the switch back to it is one frame.
TEST_F(CalendarControllersTest, AViewShownAgainReadsOnlyMapsBuiltAnew)
{
    // The local name hides the fixture's task(), hence this->.
    TaskItem *task = this->task(u"A"_s).due(day(0, 9), true).build();
    settle();
    CalendarDayController column(context(), m_theme, m_records);
    feed(column, m_content, 0);
    CalendarMonthCellController cell(context(), m_records);
    cell.setDay(day(0));
    CalendarAgendaController agenda;
    agenda.setAnchor(day(0));
    // Gives all three views the same maps, as the section does. Only the tasks' map varies between
    // calls; the events' and busy blocks' maps are the ones already held, so the counts below come
    // from the tasks alone.
    const auto handOver = [&](const QVariant &tasks) {
        column.setTasksByDay(tasks);
        column.setExternalByDay(m_content.externalByDayValue());
        column.setBusyByDay(m_content.busyByDayValue());
        cell.setTasksByDay(tasks);
        cell.setExternalByDay(m_content.externalByDayValue());
        agenda.setTasksByDay(tasks);
        agenda.setExternalByDay(m_content.externalByDayValue());
        agenda.setBusyByDay(m_content.busyByDayValue());
    };
    // Done once before the spies are attached, so that the cell and the agenda also hold the maps
    // before anything is counted.
    handOver(m_content.tasksByDayValue());
    QSignalSpy columnReads(&column, &CalendarDayController::inputsChanged);
    QSignalSpy cellReads(&cell, &CalendarMonthCellController::mapsChanged);
    QSignalSpy agendaReads(&agenda, &CalendarAgendaController::mapsChanged);

    handOver(m_content.tasksByDayValue());
    EXPECT_EQ(columnReads.count(), 0);
    EXPECT_EQ(cellReads.count(), 0);
    EXPECT_EQ(agendaReads.count(), 0);

    // Built anew around the same task, this map is read again: what counts is being the same map,
    // not having equal contents.
    handOver(QVariant::fromValue(CalendarDayMaps::TasksByDay { { day(0), { task } } }));
    EXPECT_EQ(columnReads.count(), 1);
    EXPECT_EQ(cellReads.count(), 1);
    EXPECT_EQ(agendaReads.count(), 1);
    // Maps of another kind, or none, are never taken for the ones held.
    handOver(QVariant());
    EXPECT_EQ(columnReads.count(), 2);
    EXPECT_EQ(cellReads.count(), 2);
    EXPECT_EQ(agendaReads.count(), 2);
}

TEST_F(CalendarControllersTest, AColumnHoldsTheBlocksNearItsViewportLaidOutAsOverTheWholeDay)
{
    task(u"Early"_s).due(day(0, 1), true).duration(60).build();
    task(u"Noon"_s).due(day(0, 12), true).duration(60).build();
    task(u"Evening"_s).due(day(0, 20), true).duration(60).build();
    task(u"All day"_s).due(day(0)).build();
    // More at 03:00 than the column's lanes, so a "+N"; and one past midnight.
    addEvents(10, day(0, 3), 60, false);
    addEvents(1, day(0, 23, 30), 0, false, 10);
    settle();
    // Given no viewport, this column holds the whole day and serves as the reference for every row
    // of the other one.
    CalendarDayController whole(context(), m_theme, m_records);
    feed(whole, m_content, 0);
    CalendarDayController column(context(), m_theme, m_records);
    QAbstractItemModelTester tester(column.blocks(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    column.setViewportHeight(4 * CalendarDayController::hourHeight);
    column.setViewportTop(10 * CalendarDayController::hourHeight);
    feed(column, m_content, 0);
    QSignalSpy resets(column.blocks(), &QAbstractItemModel::modelReset);
    const auto shown = [&column, &whole] {
        QStringList titles;
        for (const CalendarDayItemsModel::Row &row : column.blocks()->rows()) {
            titles.append(row.kind == CalendarDayItemsModel::Kind::More ? u"+N"_s : row.title);
            // Where the whole day's column has it: lanes don't change with the scroll.
            const auto same = std::ranges::find(whole.blocks()->rows(), row.id, &CalendarDayItemsModel::Row::id);
            // Found by id and then compared as a whole row, so position and lane have to match
            // too. If lanes were worked out from the visible blocks alone, they would shift while
            // scrolling.
            EXPECT_TRUE(same != whole.blocks()->rows().end() && *same == row) << row.title.toStdString();
        }
        return titles;
    };
    const QString noon = column.blocks()->rows().isEmpty() ? QString() : column.blocks()->rows().first().id;

    // Three timed tasks, Tick 0 to 6, the "+N" for the other three of the ten, and Tick 10. The
    // all-day task is not among them.
    EXPECT_EQ(whole.blocks()->rowCount(), 12);
    // The viewport from 10 to 14 gives a window from 8 to 16, which only Noon meets. The "+N" at
    // 03:00 is there all the same: it stays whatever the window.
    EXPECT_EQ(shown(), (QStringList { u"Noon"_s, u"+N"_s }));
    EXPECT_EQ(column.allDayItems()->rowCount(), 1);
    // A held block stays, wherever the grid goes, until it is let go.
    column.hold(noon, true);
    // The window is now 18 to 24. Noon lies outside it and would go if it weren't held, taking
    // with it whatever is being done to the block.
    column.setViewportTop(20 * CalendarDayController::hourHeight);
    EXPECT_EQ(shown(), (QStringList { u"Noon"_s, u"Evening"_s, u"Tick 10"_s, u"+N"_s }));
    column.hold(noon, false);
    // Noon has been let go, and with this scroll to a window from 0 to 6 it leaves.
    column.setViewportTop(0);
    EXPECT_EQ(shown(),
              (QStringList { u"Early"_s, u"Tick 0"_s, u"Tick 1"_s, u"Tick 2"_s, u"Tick 3"_s, u"Tick 4"_s, u"Tick 5"_s,
                             u"Tick 6"_s, u"+N"_s }));
    // A reset would make a view throw away all its delegates, the held block's included; single
    // insertions and removals leave the others alone.
    EXPECT_EQ(resets.size(), 0) << "blocks come and go one by one";
    // A column that isn't shown builds nothing but its "+N".
    column.setViewportHeight(0);
    EXPECT_EQ(shown(), (QStringList { u"+N"_s }));
}

// At a larger text size a crowded Week column kept as many lanes as at 100 %, and their titles
// showed a letter or two: the narrowest lane grows with the text, and more fold into "+N".
TEST_F(CalendarControllersTest, ACrowdedColumnsLanesGrowWithTheTextSize)
{
    addEvents(10, day(0, 9), 0, false);
    settle();
    for (const double scale : { 1.0, 1.3 }) {
        SCOPED_TRACE(scale);
        // Set before the column is made, so each pass lays out at one scale from the start.
        m_theme.setTextScale(scale);
        CalendarDayController column(context(), m_theme, m_records);
        feed(column, m_content, 0);
        // Feeding sets 300, so the narrow width has to come after it and be settled again.
        column.setColumnWidth(166);
        settle();
        const QList<CalendarDayItemsModel::Row> &blocks = column.blocks()->rows();
        // At least one event and the fold; this also guards last() below against an empty list.
        ASSERT_GE(blocks.size(), 2);
        EXPECT_EQ(blocks.last().kind, CalendarDayItemsModel::Kind::More);
        for (const CalendarDayItemsModel::Row &block : blocks)
            EXPECT_GE(block.width, CalendarDayController::minimumLaneWidth * scale) << block.title.toStdString();
    }
}

// Built ahead, hidden, a column builds no block for the hours around the viewport; shown, it
// changes nothing until it is scrolled or outgrows its window, and then holds them as any column
// does.
TEST_F(CalendarControllersTest, AColumnBuiltHiddenHoldsTheHoursInViewAloneUntilItIsShownAndScrolled)
{
    constexpr double hour = CalendarDayController::hourHeight;
    task(u"Before"_s).due(day(0, 9), true).duration(60).build();
    task(u"Noon"_s).due(day(0, 12), true).duration(60).build();
    task(u"After"_s).due(day(0, 15), true).duration(60).build();
    settle();
    CalendarDayController column(context(), m_theme, m_records);
    const auto titles = [&column] {
        QStringList shown;
        for (const CalendarDayItemsModel::Row &row : column.blocks()->rows())
            shown.append(row.title);
        return shown;
    };
    // Has to come before the viewport and the maps, or the first window would be built with its
    // margin.
    column.setShown(false);
    column.setViewportHeight(4 * hour);
    column.setViewportTop(10 * hour);
    feed(column, m_content, 0);
    // Without a margin the window is just 10 to 14. Before ends at its top edge at 10:00 and After
    // starts at 15:00, so both stay out.
    EXPECT_EQ(titles(), QStringList { u"Noon"_s });

    column.setShown(true);
    settle();
    EXPECT_EQ(titles(), QStringList { u"Noon"_s }) << "showing builds nothing";
    // The grid's height settles as the column shows: what the window still covers builds nothing,
    // what it doesn't cover is followed as a scroll is.
    column.setViewportHeight(3.5 * hour);
    EXPECT_EQ(titles(), QStringList { u"Noon"_s }) << "a grid that got shorter builds the hours around it";
    column.setViewportHeight(4 * hour);
    EXPECT_EQ(titles(), QStringList { u"Noon"_s });
    // The viewport now ends at 15:30, past the window's 14:00, so the window is built again, this
    // time with its margin: 10 to 16 widened to 8 to 18, which takes in both neighbours.
    column.setViewportHeight(5.5 * hour);
    EXPECT_EQ(titles(), (QStringList { u"Before"_s, u"Noon"_s, u"After"_s }));
    column.setViewportHeight(4 * hour);
    // 10:15 to 14:15 lies well inside 8 to 18, so this scroll leaves the blocks as they are.
    column.setViewportTop(10.25 * hour);
    EXPECT_EQ(titles(), (QStringList { u"Before"_s, u"Noon"_s, u"After"_s }));
    // Hidden again, it keeps what it holds.
    column.setShown(false);
    // Being hidden affects how a new window is built; it doesn't shrink the one held.
    settle();
    EXPECT_EQ(titles(), (QStringList { u"Before"_s, u"Noon"_s, u"After"_s }));
}

TEST_F(CalendarControllersTest, ACrowdedAllDayCellShowsItsFirstChipsAndFoldsTheRest)
{
    const struct {
        const char *name;
        int events;
        QStringList chips;
    } cases[] = {
        { "fits", 4, { u"All day"_s, u"Tick 0"_s, u"Tick 1"_s, u"Tick 2"_s } },
        { "one too many", 5, { u"All day"_s, u"Tick 0"_s, u"Tick 1"_s, u"+2 more"_s } },
        { "crowded", 5000, { u"All day"_s, u"Tick 0"_s, u"Tick 1"_s, u"+4,997 more"_s } },
    };
    task(u"All day"_s).due(day(0)).build();
    int added = 0;
    for (const auto &c : cases) {
        // The rows build on each other: the events of earlier rows stay, so only the difference is
        // added, less one for the all-day task. The third row adds 5000 - 1 - 4 = 4995.
        SCOPED_TRACE(c.name);
        // Each a second later than the last, so they keep their order on the day.
        addEvents(c.events - 1 - added, day(0).addSecs(added), 1, true, added);
        added = c.events - 1;
        settle();
        CalendarDayController column(context(), m_theme, m_records);
        QAbstractItemModelTester tester(column.allDayItems(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        feed(column, m_content, 0);

        QStringList chips;
        // An event's title is read from the event itself, the task's and the fold's from the row.
        for (const CalendarDayItemsModel::Row &row : column.allDayItems()->rows())
            chips.append(row.kind == CalendarDayItemsModel::Kind::Event ? row.object->property("title").toString()
                                                                        : row.title);
        // Four chips fit. With five items the fold takes the fourth place, so three are shown and
        // two folded, not four and one; with 5000 it is 4,997.
        EXPECT_EQ(chips, c.chips);
        ASSERT_FALSE(column.allDayItems()->rows().isEmpty());
        EXPECT_EQ(column.allDayItems()->rows().last().kind == CalendarDayItemsModel::Kind::More, c.events > 4);
    }
}

TEST_F(CalendarControllersTest, ACrowdedAgendaDayListsAPageInOrderAndFoldsTheRestUntilAsked)
{
    // 250 events a second apart from 9:00, a task at 9:00:30 and 25 all-day events.
    addEvents(250, day(0, 9), 1, false);
    addEvents(25, day(0), 1, true);
    TaskItem *call = task(u"Call"_s).due(day(0, 9).addSecs(30), true).build();
    settle();
    CalendarAgendaController agenda;
    QAbstractItemModelTester tester(agenda.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    agenda.setTasksByDay(m_content.tasksByDayValue());
    agenda.setExternalByDay(m_content.externalByDayValue());
    agenda.setBusyByDay(m_content.busyByDayValue());
    agenda.setAnchor(day(0));
    // One model serves every page, so this reference stays good while showMore() adds rows.
    LiveQueryModel &rows = *agenda.rows();
    ASSERT_GT(rows.count(), 0);
    // The section's id is what the agenda's calls for the day's chips and pages take.
    const QString today = rows.rows().first().sectionID;
    // Looked up by name, as a delegate would find it.
    const int foldRole = rows.roleNames().key("foldCount");
    // The day's chips are one model that grows with each page.
    QAbstractItemModelTester chipsTester(agenda.allDayItems(today),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);

    const struct {
        int listed;
        int folded;
        int allDayListed;
    } pages[] = { { 100, 151, 20 }, { 200, 51, 25 }, { 251, 0, 25 } };
    // The 250 events and the task make 251 rows over pages of 100. The all-day items start at 20
    // and reach their full 25 with the second page.
    for (const auto &page : pages) {
        SCOPED_TRACE(page.listed);
        const int folds = page.folded > 0 ? 1 : 0;
        // One row for the day's header, then the listed items, then a fold if something is left.
        ASSERT_EQ(rows.count(), 1 + page.listed + folds);
        // The header counts all 25 all-day items even while only 20 are listed.
        EXPECT_EQ(rows.rows().first().sectionCount(), 25);
        EXPECT_EQ(agenda.allDayItems(today)->count(), page.allDayListed);
        EXPECT_EQ(agenda.allDayFoldCount(today), 25 - page.allDayListed);
        // The events up to 9:00:30 come first; the task starting with the last of them before it.
        EXPECT_EQ(rows.rows()[31].record, call);
        EXPECT_EQ(rows.rows()[32].record->property("title").toString(), u"Tick 30"_s);
        // The header and the task take two places: row 100 is Tick 98.
        EXPECT_EQ(rows.rows()[page.listed].record->property("title").toString(), u"Tick %1"_s.arg(page.listed - 2));
        for (int row = 0; row < rows.count(); ++row) {
            const bool isFold = folds && row == rows.count() - 1;
            // Only the fold row carries a count; every other row has to give 0, or a view would
            // draw it as a fold.
            ASSERT_EQ(rows.data(rows.index(row), foldRole).toInt(), isFold ? page.folded : 0) << row;
        }
        agenda.showMore(today);
    }
    EXPECT_EQ(agenda.moreText(1200), u"+1,200 more"_s);
}

// No view hands the cells and columns the tasks: a task made after them can be dropped there.
TEST_F(CalendarControllersTest, ACellAndAColumnTakeTheDropOfATaskMadeAfterThem)
{
    CalendarMonthCellController cell(context(), m_records);
    cell.setDay(day(1));
    CalendarDayController column(context(), m_theme, m_records);
    column.setDay(day(2));
    // Made after both views, and no map is handed to either, so they can find it only through the
    // store or the records they were given.
    TaskItem *late = task(u"Late"_s).build();
    settle();

    EXPECT_TRUE(cell.drop(TaskDrag::textOf(late)));
    EXPECT_EQ(late->dueDate(), day(1));
    // The column takes the bare id where the cell took the drag's text; the same task moves on
    // from day 1 to day 2.
    EXPECT_TRUE(column.dropAllDay(UuidText::format(late->id())));
    EXPECT_EQ(late->dueDate(), day(2));
}

TEST_F(CalendarControllersTest, DropsAndResizesEditTheTaskTheWayEveryEditGoes)
{
    TaskItem *subject = task(u"Subject"_s).due(day(0, 9), true).duration(30).build();
    TaskItem *other = task(u"Other"_s).build();
    ASSERT_TRUE(context().save().isOk());
    // Clears what making the two tasks queued, so that the change found at the end comes from the
    // edits.
    startFromEmptyOutbox();
    m_widgets.start(m_store.container());
    QSignalSpy widgetBuilds(&m_widgets, &WidgetSnapshotBuilder::rebuilt);
    CalendarDayController column(context(), m_theme, m_records);
    column.setDay(day(2));
    const QString id = UuidText::format(subject->id());

    // Text without a task's id is refused and, as the three log entries at the end show, leaves no
    // trace.
    EXPECT_FALSE(column.dropOnSlot(u"not a task"_s, 100));
    // Two ids in one drag, but only the first task moves; the other still has no due date. 110 is
    // about 2:17, which a drop takes to 2:30.
    EXPECT_TRUE(column.dropOnSlot(id + u'\n' + UuidText::format(other->id()), 110));
    EXPECT_EQ(subject->dueDate(), day(2, 2, 30));
    EXPECT_EQ(other->dueDate(), std::nullopt);
    column.resize(subject, 95);
    // 95 high is 118.75 minutes at 48 an hour, and the task gets 120.
    EXPECT_EQ(subject->durationMinutes(), 120);
    EXPECT_TRUE(column.dropAllDay(id));
    EXPECT_EQ(subject->dueDate(), day(2));
    // An all-day drop takes the time away as well, not just the date.
    EXPECT_FALSE(subject->hasDueTime());
    settle();
    // The widgets are rebuilt from a timer, which the fake clockwork runs only when told to.
    m_timers.advance(1s);

    EXPECT_EQ(activityDetails().size(), 3);
    EXPECT_FALSE(context().hasChanges());
    EXPECT_THAT(outbox(), ::testing::Contains(SyncChangeRecorder::Change { u"task"_s, subject->id(), u"upsert"_s }));
    EXPECT_GE(widgetBuilds.size(), 1);
}

TEST_F(CalendarControllersTest, MiniEditorEditsAreSavedLoggedQueuedAndShownOnTheWidgets)
{
    auto *list = context().insert(new TaskList(u"Home"_s, u"2F9E63"_s));
    TaskItem *subject = task(u"Water plants"_s).due(day(1, 16, 45), true).in(list).build();
    ASSERT_TRUE(context().save().isOk());
    m_widgets.start(m_store.container());
    CalendarMiniEditorController editor(context(), m_taskIndex, m_settings, m_theme, m_appState, m_widgets);
    // The editor works on this one task; the due date is tomorrow at 16:45.
    editor.setTask(subject);
    EXPECT_EQ(editor.listName(), u"Home"_s);
    EXPECT_EQ(editor.completeToolTip(), u"Mark complete"_s);

    using Edit = std::function<void()>;
    const struct {
        const char *name;
        Edit edit;
        QDateTime due;
        bool hasTime;
        QString activity;
    } cases[] = {
        { "another day keeps 16:45", [&] { editor.setDueDay(QDate(2026, 3, 14)); }, day(3, 16, 45), true, {} },
        { "a time of day keeps the day", [&] { editor.setDueTime(14, 30); }, day(3, 14, 30), true, {} },
        { "time off", [&] { editor.setHasTime(false); }, day(3), false, {} },
        { "time on is 9:00", [&] { editor.setHasTime(true); }, day(3, 9), true, {} },
        { "priority", [&] { editor.setPriority(3); }, day(3, 9), true, u"edited: priority \u2192 High"_s },
        { "complete", [&] { editor.toggleCompleted(); }, day(3, 9), true, u"completed: "_s },
    };
    // Each edit starts from what the last one left. 16:45 survives the move to 14 March, becomes
    // 14:30, is lost when the time is switched off, and so comes back as 9:00 rather than 14:30.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, or the first edit's entry would satisfy the check for all the
        // later ones.
        startFromEmptyOutbox();
        QSignalSpy widgetBuilds(&m_widgets, &WidgetSnapshotBuilder::rebuilt);
        // Moves the clock on, so that a stamp left over from the row before can't pass for a new
        // one.
        m_clock.advance(60);

        c.edit();
        settle();
        m_timers.advance(1s);

        EXPECT_EQ(subject->dueDate(), c.due);
        EXPECT_EQ(subject->hasDueTime(), c.hasTime);
        // An empty activity is the due date's edit, as the detail panel logs it.
        const QString activity =
            c.activity.isEmpty() ? u"edited: due \u2192 "_s + DateHelpers::taskDueLabel(c.due, c.hasTime) : c.activity;
        ASSERT_FALSE(activityDetails().isEmpty());
        EXPECT_EQ(activityDetails().constLast(), activity);
        EXPECT_EQ(subject->modifiedAt(), m_clock.now());
        EXPECT_FALSE(context().hasChanges());
        EXPECT_THAT(outbox(),
                    ::testing::Contains(SyncChangeRecorder::Change { u"task"_s, subject->id(), u"upsert"_s }));
        // Exactly one build: an edit that refreshed the widgets twice would fail here as well.
        EXPECT_EQ(widgetBuilds.size(), 1);
    }

    // Typing keeps the stamp; Return stamps it and refreshes the widgets.
    const QDateTime stamped = subject->modifiedAt();
    QSignalSpy widgetBuilds(&m_widgets, &WidgetSnapshotBuilder::rebuilt);
    m_clock.advance(60);
    editor.editTitle(u"Water the plants"_s);
    // The title changes with each keystroke, but a stamp for each would mark the task as modified
    // over and over; that waits for the commit.
    EXPECT_EQ(subject->modifiedAt(), stamped);
    editor.commitTitle();
    m_timers.advance(1s);
    EXPECT_EQ(subject->title(), u"Water the plants"_s);
    EXPECT_EQ(subject->modifiedAt(), m_clock.now());
    EXPECT_EQ(widgetBuilds.size(), 1);

    editor.moveToTrash();
    EXPECT_TRUE(subject->isInTrash());
    ASSERT_FALSE(activityDetails().isEmpty());
    // The entry has no detail, so nothing follows the colon.
    EXPECT_EQ(activityDetails().constLast(), u"deleted: "_s);
    // Also works for a task already in the trash: it switches to the tasks section and selects the
    // task there.
    editor.openDetails();
    EXPECT_EQ(m_appState.section(), AppSection::Tasks);
    EXPECT_EQ(m_appState.selectedTaskID(), subject->id());
}
