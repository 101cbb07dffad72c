/*
 * Checks which events and tasks the tray's agenda lists, in what order, and how entries are
 * dimmed, coloured and cut off on a crowded day. Each test stores its models in the fixture's
 * context and hands events and tasks to TrayAgenda::build along with the fixture clock's time, so
 * the outcome doesn't hang on the real date. Tests of choice and order read the result through
 * agenda(), which flattens each day to one string; the others look at the Day and Item values
 * directly.
 */
#include "app/tray/trayagenda.h"

#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/calendar.h"
#include "platform/store/modelcontext.h"
#include "tests/app/tray/trayfixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TrayAgendaTest : public TrayFixture {
protected:
    ExternalCalendar *addCalendar(const QString &name, CalendarAccount *account)
    {
        auto *calendar = context().insert(new ExternalCalendar(name, name, u"AF52DE"_s));
        calendar->setAccount(account);
        return calendar;
    }

    ExternalEvent *addEvent(const QString &title, const QDateTime &start, ExternalCalendar *calendar,
                            bool allDay = false)
    {
        // The end is always one hour after the start, also for an all-day event.
        auto *event = context().insert(new ExternalEvent(title, title, start, start.addSecs(3600), allDay));
        event->setCalendar(calendar);
        return event;
    }

    // "Day label: title, title" per day.
    [[nodiscard]] QStringList agenda(const TrayAgenda::Inputs &inputs = {}) const
    {
        const Calendar calendar = Calendar::current();
        QStringList days;
        // A failed fetch counts as an empty list, so it shows up in a test as missing entries.
        for (const TrayAgenda::Day &day :
             TrayAgenda::build(context().fetch<ExternalEvent>().valueOr({}), context().fetch<TaskItem>().valueOr({}),
                               inputs, calendar, m_clock.now())) {
            QStringList titles;
            for (const TrayAgenda::Item &item : day.items)
                titles.append(item.title);
            days.append(u"%1: %2"_s.arg(TrayAgenda::dayLabel(day.date, calendar, m_clock.now()), titles.join(u", "_s)));
        }
        return days;
    }

    // Initialised after the TrayFixture base is constructed, so context() can already be called
    // here.
    CalendarAccount *m_account = context().insert(new CalendarAccount());
};

TEST_F(TrayAgendaTest, ShowsOnlyTheEventsTheCalendarShows)
{
    ExternalCalendar *work = addCalendar(u"Work"_s, m_account);
    addEvent(u"Standup"_s, day(0, 11), work);
    // Each of the next entries breaks one condition and is otherwise like Standup, so a stray
    // title in the result names the filter that let it through.
    addEvent(u"Hidden"_s, day(0, 12), addCalendar(u"Hidden"_s, m_account))->calendar()->setIsVisible(false);
    addEvent(u"Switched off"_s, day(0, 13), addCalendar(u"Off"_s, m_account))->calendar()->setSyncMode(u"off"_s);
    auto *disabled = context().insert(new CalendarAccount());
    disabled->setIsEnabled(false);
    addEvent(u"Disabled account"_s, day(0, 14), addCalendar(u"Other"_s, disabled));
    addEvent(u"No calendar"_s, day(0, 15), nullptr);

    EXPECT_THAT(agenda(), testing::ElementsAre(u"Today: Standup"_s));
    // Standup would still qualify; the false alone empties the agenda.
    EXPECT_TRUE(agenda({ ViewScope::Combined, false, {} }).isEmpty());
}

TEST_F(TrayAgendaTest, KeepsSevenDaysFromTheStartOfTodayByTheirStart)
{
    ExternalCalendar *work = addCalendar(u"Work"_s, m_account);
    // Runs from 23:00 to midnight, so it touches today only with its end; the start decides.
    addEvent(u"Began yesterday"_s, day(-1, 23), work);
    addEvent(u"Midnight"_s, day(0), work);
    addEvent(u"Sixth day"_s, day(6, 9), work);
    // The window is half-open: day 0 at midnight is in, day 7 at midnight is out.
    addEvent(u"Window end"_s, day(7), work);
    task(u"Call back"_s).due(day(1)).build();
    task(u"Done"_s).due(day(1)).completed().build();
    task(u"Undated"_s).build();
    TaskItem *parent = task(u"Parent"_s).build();
    task(u"Subtask"_s).due(day(1)).subtaskOf(parent).build();

    const QStringList days = agenda();
    // Only days 0, 1 and 6 have entries; days without any are left out rather than listed empty.
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days[0], u"Today: Midnight"_s);
    EXPECT_EQ(days[1], u"Tomorrow: Call back"_s);
    EXPECT_TRUE(days[2].endsWith(u": Sixth day"_s));
}

TEST_F(TrayAgendaTest, OrdersAllDayEntriesFirstThenByStartThenByTitle)
{
    ExternalCalendar *work = addCalendar(u"Work"_s, m_account);
    addEvent(u"Early"_s, day(2, 8), work);
    // Same start as the next event and added first, so only the title can put it second. Titles
    // compare by case here: "B" sorts before "b", while ignoring case would put "b lower" ahead.
    addEvent(u"b lower"_s, day(2, 9), work);
    addEvent(u"B upper"_s, day(2, 9), work);
    addEvent(u"Holiday"_s, day(2), work, true);
    task(u"Errand"_s).due(day(2)).build();

    const QStringList days = agenda();
    ASSERT_EQ(days.size(), 1);
    EXPECT_TRUE(days[0].endsWith(u": Errand, Holiday, Early, B upper, b lower"_s)) << days[0].toStdString();
}

TEST_F(TrayAgendaTest, DimsTodaysEndedEntriesAndColoursTasksByTheirList)
{
    auto *home = context().insert(new TaskList(u"Home"_s, u"FF9500"_s));
    // The fixture's clock has to stand between this entry and Later at 15:00 for only this one to
    // be past.
    task(u"Ended"_s).due(day(0, 8), true).build();
    task(u"Later"_s).due(day(0, 15), true).in(home).build();
    task(u"All day"_s).due(day(0)).build();

    const Calendar calendar = Calendar::current();
    const QList<TrayAgenda::Day> days =
        TrayAgenda::build({}, allTasks(), { ViewScope::Combined, true, QColor(u"#4772FA"_s) }, calendar, m_clock.now());
    ASSERT_EQ(days.size(), 1);
    QStringList past;
    for (const TrayAgenda::Item &item : days.first().items) {
        if (TrayAgenda::isPast(item, calendar, m_clock.now()))
            past.append(item.title);
        // Ended and All day have no list, so they take the colour given in the inputs.
        EXPECT_EQ(item.color, item.title == u"Later"_s ? QColor(u"#FF9500"_s) : QColor(u"#4772FA"_s));
    }
    EXPECT_THAT(past, testing::ElementsAre(u"Ended"_s));
    // The all-day task sorts first although it was added last.
    EXPECT_EQ(TrayAgenda::timeText(days.first().items.first(), calendar), u"all-day"_s);
}

TEST_F(TrayAgendaTest, ACrowdedDayListsItsFirstEntriesAndCountsTheRest)
{
    // The ticks start one second apart, from 9:00:00 to 9:08:19, and their zero-padded numbers
    // follow that order.
    ExternalCalendar *ticks = addCalendar(u"Ticks"_s, m_account);
    // Added latest first, so the list has to sort them.
    for (int i = 499; i >= 0; --i)
        addEvent(u"Tick %1"_s.arg(i, 3, 10, QChar(u'0')), day(1, 9).addSecs(i), ticks);
    addEvent(u"Holiday"_s, day(1), ticks, true);
    addEvent(u"Dentist"_s, day(2, 8), ticks);

    const Calendar calendar = Calendar::current();
    const QList<TrayAgenda::Day> days =
        TrayAgenda::build(context().fetch<ExternalEvent>().valueOr({}), {}, {}, calendar, m_clock.now());
    ASSERT_EQ(days.size(), 2);
    ASSERT_EQ(days[0].items.size(), TrayAgenda::maxEntriesPerDay);
    // 501 is the 500 ticks plus Holiday.
    EXPECT_EQ(days[0].moreCount, 501 - TrayAgenda::maxEntriesPerDay);
    EXPECT_EQ(days[0].items.first().title, u"Holiday"_s);
    EXPECT_EQ(days[0].items[1].title, u"Tick 000"_s);
    // Holiday takes index 0, so tick n sits at index n + 1. With a limit of 50, say, the last
    // index is 49 and holds Tick 048.
    EXPECT_EQ(days[0].items.last().title, u"Tick %1"_s.arg(TrayAgenda::maxEntriesPerDay - 2, 3, 10, QChar(u'0')));
    // The limit counts per day, so the crowded day takes nothing from the next.
    EXPECT_EQ(days[1].items.size(), 1);
    EXPECT_EQ(days[1].moreCount, 0);
}
} // namespace
