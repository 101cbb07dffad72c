/*
 * Checks the calendar's work on tasks: order within a day, colours, week and month grids, finding
 * a dropped task, rescheduling and quick creation. Sorting, colour and date functions are compared
 * by their results alone. Edits go through the model context and save themselves; settle() then
 * lets the follow-up work finish before the outbox, activity log, reminders or widget builds are
 * read. Tests that read the outbox first save and empty it, so what they find belongs to the edit
 * under test. The clock changes in Berlin serve as edge cases for dates.
 */
#include "core/services/calendar/calendarscheduler.h"

#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/calendar/calendarquickcreate.h"
#include "core/support/colorhex.h"
#include "core/support/datehelpers.h"
#include "core/support/theme/thememanager.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QSignalSpy>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin; the clocks go forward on 29 March at 02:00
// and back on 25 October at 03:00.
class CalendarSchedulerTest : public ServicesFixture {
protected:
    // A fetch that fails counts as an empty log, so callers check for emptiness before taking the
    // last entry.
    [[nodiscard]] QStringList activityDetails() const
    {
        QStringList details;
        for (const ActivityEvent *event : context().fetch<ActivityEvent>().valueOr({}))
            details.append(event->detail());
        return details;
    }
    [[nodiscard]] QDateTime at(int year, int month, int dayOfMonth, int hour = 0, int minute = 0) const
    {
        return m_calendar.at(year, month, dayOfMonth, hour, minute);
    }
};

// Also checks that each day is its own midnight. Stepping by 24 hours would fail here over the
// spring change: 29 March has 23 hours, so its midnight plus 24 hours is 01:00 on the 30th.
QStringList isoDatesOfDays(const QList<QDateTime> &days, const Calendar &calendar)
{
    QStringList texts;
    for (const QDateTime &day : days) {
        EXPECT_EQ(day, calendar.startOfDay(day));
        texts.append(calendar.dateOf(day).toString(Qt::ISODate));
    }
    return texts;
}
} // namespace

TEST_F(CalendarSchedulerTest, DaySortPutsOpenBeforeDoneAllDayBeforeTimedThenTimePriorityAndAge)
{
    TaskItem *doneTimed = task(u"done 08:00"_s).due(day(0, 8), true).completed().build();
    TaskItem *doneAllDay = task(u"done all-day"_s).due(day(0)).completed().build();
    // Shares its time with the two low tasks, so priority decides between them. The 09:00 task has
    // no priority set and still comes first, because time outranks priority.
    TaskItem *lateHigh = task(u"14:00 high"_s).due(day(0, 14), true).priority(3).build();
    TaskItem *lateLow = task(u"14:00 low"_s).due(day(0, 14), true).priority(1).createdAt(day(-9)).build();
    TaskItem *lateLowNewer = task(u"14:00 low newer"_s).due(day(0, 14), true).priority(1).createdAt(day(-1)).build();
    TaskItem *early = task(u"09:00"_s).due(day(0, 9), true).build();
    TaskItem *allDayNew = task(u"all-day newer"_s).due(day(0)).createdAt(day(-1)).build();
    TaskItem *allDayOld = task(u"all-day older"_s).due(day(0)).createdAt(day(-5)).build();
    // The newest of the open all-day tasks, yet it sorts first: age decides only between equal
    // priorities, and then the older task leads.
    TaskItem *allDayHigh = task(u"all-day high"_s).due(day(0)).priority(3).createdAt(day(0)).build();
    const QList<TaskItem *> given { doneTimed, doneAllDay, lateLowNewer, lateHigh,  lateLow,
                                    early,     allDayNew,  allDayOld,    allDayHigh };

    const QList<TaskItem *> sorted = CalendarScheduler::daySort(given);

    EXPECT_EQ(titlesOf(sorted),
              (QStringList { u"all-day high"_s, u"all-day older"_s, u"all-day newer"_s, u"09:00"_s, u"14:00 high"_s,
                             u"14:00 low"_s, u"14:00 low newer"_s, u"done all-day"_s, u"done 08:00"_s }));
    ASSERT_FALSE(given.isEmpty());
    // Sorting returns a new list and leaves the given one in its order.
    EXPECT_EQ(given.first(), doneTimed);
}

TEST_F(CalendarSchedulerTest, ColourIsTheListsThenThePrioritysThenTheDefaultBlue)
{
    ThemeManager theme { m_defaults };
    auto *list = context().insert(new TaskList(u"Home"_s, u"2F9E63"_s));
    // The first case sets a list and a priority together, so asking the priority first would give
    // the theme's colour instead of the list's.
    const struct {
        const char *name;
        TaskItem *task;
        QColor color;
    } cases[] = {
        { "list wins over priority", task(u"a"_s).in(list).priority(3).build(), ColorHex::color(u"2F9E63"_s) },
        { "no list, no priority", task(u"b"_s).build(), ColorHex::color(u"4772FA"_s) },
        { "no list, medium", task(u"c"_s).priority(2).build(), theme.priorityColor(2) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarScheduler::color(*c.task, theme), c.color);
    }
}

TEST(CalendarSchedulerDaysTest, WeeksAndMonthGridsFollowTheFirstWeekday)
{
    // Weekdays count from 1 for Sunday, so 2 means Monday. February 2027 starts on a Monday and
    // fills four rows exactly, but the grid keeps its six rows and runs on to 14 March. April 2026
    // starts on a Wednesday, so its grid begins with 30 March.
    const struct {
        const char *name;
        int firstWeekday;
        QDate containing;
        QString firstDay;
        QString lastDay;
    } months[] = {
        { "28 days starting on the first weekday", 2, QDate(2027, 2, 14), u"2027-02-01"_s, u"2027-03-14"_s },
        { "starts midweek, Monday weeks", 2, QDate(2026, 4, 30), u"2026-03-30"_s, u"2026-05-10"_s },
        { "starts on Sunday, Sunday weeks", 1, QDate(2026, 3, 29), u"2026-03-01"_s, u"2026-04-11"_s },
    };
    for (const auto &c : months) {
        SCOPED_TRACE(c.name);
        // Made anew for each case: monthGridDays() receives just a date and takes the first
        // weekday from the calendar in force.
        const ZonedCalendar zone { "Europe/Berlin", c.firstWeekday };
        const QStringList grid = isoDatesOfDays(CalendarScheduler::monthGridDays(zone.at(
                                                    c.containing.year(), c.containing.month(), c.containing.day(), 15)),
                                                zone.calendar());
        ASSERT_EQ(grid.size(), 42);
        EXPECT_EQ(grid.first(), c.firstDay);
        EXPECT_EQ(grid.last(), c.lastDay);
        // Forty-two cells span 41 days. Of the three grids, the one for March 2026 crosses a clock
        // change.
        EXPECT_EQ(QDate::fromString(grid.last(), Qt::ISODate),
                  QDate::fromString(grid.first(), Qt::ISODate).addDays(41));
    }

    // The moment asked for is late on Sunday, the last day of a week that began on Monday the
    // 23rd.
    const ZonedCalendar mondays { "Europe/Berlin", 2 };
    // The week of the spring change still has seven whole days.
    EXPECT_EQ(isoDatesOfDays(CalendarScheduler::weekDays(mondays.at(2026, 3, 29, 23, 30)), mondays.calendar()),
              (QStringList { u"2026-03-23"_s, u"2026-03-24"_s, u"2026-03-25"_s, u"2026-03-26"_s, u"2026-03-27"_s,
                             u"2026-03-28"_s, u"2026-03-29"_s }));
    // An invalid date gives no days at all.
    EXPECT_TRUE(CalendarScheduler::weekDays(QDateTime()).isEmpty());
}

TEST_F(CalendarSchedulerTest, ADroppedTextFindsOnlyATaskOfTheGivenOnes)
{
    TaskItem *given = task(u"Given"_s).build();
    TaskItem *elsewhere = task(u"Elsewhere"_s).build();
    const QString id = UuidText::format(given->id());
    // Letter case doesn't matter, and of several lines the first id is used. The second task
    // exists in the same store but is not among the given ones, so its valid id finds nothing.
    const struct {
        const char *name;
        QString text;
        TaskItem *found;
    } cases[] = {
        { "its id", id, given },
        { "lower case with a line end", id.toLower() + u'\n', given },
        { "several tasks, the first one", id + u'\n' + UuidText::format(elsewhere->id()), given },
        { "not a UUID", u"Given"_s, nullptr },
        { "a task not given", UuidText::format(elsewhere->id()), nullptr },
        { "empty", QString(), nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarScheduler::task(c.text, { given }), c.found);
    }
}

TEST_F(CalendarSchedulerTest, EachRescheduleSavesLogsQueuesTheTaskAndRefreshesTheWidgets)
{
    using Edit = std::function<void(TaskItem &, ModelContext &)>;
    // The overload taking a date keeps the wall-clock time of a timed task: 14:30 on the 11th
    // becomes 14:30 on the 13th. Moved to 29 March, 02:30 falls in the hour that is skipped and
    // becomes 03:00. The overload taking a moment makes even an all-day task timed, and
    // rescheduleAllDay() drops the time.
    const struct {
        const char *name;
        std::optional<QDateTime> due;
        bool timed;
        Edit edit;
        QDateTime expectedDue;
        bool expectedTimed;
    } cases[] = {
        { "timed to another day keeps its time", day(0, 14, 30), true,
          [](TaskItem &t, ModelContext &c) { CalendarScheduler::reschedule(t, QDate(2026, 3, 13), c); }, day(2, 14, 30),
          true },
        { "all-day to another day stays all-day", day(0), false,
          [](TaskItem &t, ModelContext &c) { CalendarScheduler::reschedule(t, QDate(2026, 3, 12), c); }, day(1),
          false },
        { "timed without a date becomes all-day", std::nullopt, true,
          [](TaskItem &t, ModelContext &c) { CalendarScheduler::reschedule(t, QDate(2026, 3, 12), c); }, day(1),
          false },
        { "into the skipped hour moves to the next existing time", at(2026, 3, 20, 2, 30), true,
          [](TaskItem &t, ModelContext &c) { CalendarScheduler::reschedule(t, QDate(2026, 3, 29), c); },
          at(2026, 3, 29, 3, 0), true },
        { "to a slot", day(0), false,
          [this](TaskItem &t, ModelContext &c) { CalendarScheduler::reschedule(t, day(1, 16, 30), c); }, day(1, 16, 30),
          true },
        { "to the all-day row", day(0, 9), true,
          [](TaskItem &t, ModelContext &c) { CalendarScheduler::rescheduleAllDay(t, QDate(2026, 3, 12), c); }, day(1),
          false },
    };
    // Has to run before the edits, so that the builder is already following the store when they
    // are saved.
    m_widgets.start(m_store.container());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *subject = task(QString::fromUtf8(c.name)).reminders({ 0 }).duration(45).build();
        // Date and timed flag are set separately because one case has the flag without a date.
        // There is no time to keep then, so the task becomes all-day.
        subject->setDueDate(c.due);
        subject->setHasDueTime(c.timed);
        // Saves the setup before the outbox is emptied; otherwise the new task's own change could
        // be mistaken for that of the edit.
        ASSERT_TRUE(context().save().isOk());
        startFromEmptyOutbox();
        QSignalSpy widgetBuilds(&m_widgets, &WidgetSnapshotBuilder::rebuilt);
        // Moves the clock on so that modifiedAt shows the time of the edit and not that of the
        // setup.
        m_clock.advance(60);

        c.edit(*subject, context());
        settle();
        // Lets delayed follow-up work run before the widget builds are counted.
        m_timers.advance(1s);

        EXPECT_EQ(subject->dueDate(), c.expectedDue);
        EXPECT_EQ(subject->hasDueTime(), c.expectedTimed);
        // The duration survives each kind of move, even when the task becomes all-day.
        EXPECT_EQ(subject->durationMinutes(), 45);
        EXPECT_EQ(subject->modifiedAt(), m_clock.now());
        ASSERT_FALSE(activityDetails().isEmpty());
        EXPECT_EQ(activityDetails().constLast(),
                  u"due \u2192 "_s + DateHelpers::taskDueLabel(c.expectedDue, c.expectedTimed, m_calendar.calendar()));
        EXPECT_FALSE(context().hasChanges());
        EXPECT_THAT(outbox(),
                    ::testing::Contains(SyncChangeRecorder::Change { u"task"_s, subject->id(), u"upsert"_s }));
        // One edit causes exactly one rebuild, although it changes several fields.
        EXPECT_EQ(widgetBuilds.size(), 1);
    }
}

TEST_F(CalendarSchedulerTest, RescheduleReplansTheRemindersAndTheSameSlotIsNoEdit)
{
    // The offset is in seconds before the due time: 600 puts the reminder for 11:00 at 10:50. A
    // single pending notification afterwards means that the one for the old date was replaced.
    TaskItem *subject = task(u"Call"_s).due(day(1, 9), true).reminders({ 600 }).build();
    CalendarScheduler::reschedule(*subject, day(2, 11), context());
    settle();
    ASSERT_EQ(m_notifications.pending().size(), 1);
    EXPECT_EQ(m_notifications.pending().first().fireDate, day(2, 10, 50));

    const auto logged = activityDetails().size();
    CalendarScheduler::reschedule(*subject, day(2, 11), context());
    // 13 March is the day the task is already on, and a move by date keeps 11:00, so this too
    // changes nothing and logs nothing.
    CalendarScheduler::reschedule(*subject, QDate(2026, 3, 13), context());
    EXPECT_EQ(activityDetails().size(), logged);
}

TEST_F(CalendarSchedulerTest, PlacingAWallClockTimeFollowsTheDaysOwnClock)
{
    // Adding the minutes to midnight would go wrong on both clock changes: five hours after
    // midnight on 29 March is 06:00, and 23 and a half hours after midnight on 25 October is
    // 22:30. In the repeated hour, 02:30 means its first pass, 150 minutes after midnight.
    const struct {
        const char *name;
        QDate day;
        int hour;
        int minute;
        QDateTime expected;
    } cases[] = {
        { "ordinary day", QDate(2026, 3, 12), 5, 0, day(1, 5) },
        { "spring change, after the gap", QDate(2026, 3, 29), 5, 0, at(2026, 3, 29, 5) },
        { "spring change, in the gap", QDate(2026, 3, 29), 2, 30, at(2026, 3, 29, 3) },
        { "autumn change, repeated hour is the first", QDate(2026, 10, 25), 2, 30,
          at(2026, 10, 25, 0).addSecs(150 * 60) },
        { "autumn change, last slot stays on the day", QDate(2026, 10, 25), 23, 30, at(2026, 10, 25, 23, 30) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime placed = CalendarScheduler::place(c.day, c.hour, c.minute);
        EXPECT_EQ(placed, c.expected);
        // Whatever the clock does, the result stays on the day asked for.
        EXPECT_EQ(m_calendar.calendar().dateOf(placed), c.day);
    }
}

TEST_F(CalendarSchedulerTest, QuickCreateAddsATrimmedTaskToTheInboxAndQueuesIt)
{
    // Without a time, the 15:00 in the given date is dropped and the task is due at midnight with
    // no duration. A slot keeps its time and gets 60 minutes.
    const struct {
        const char *name;
        QString title;
        QDateTime date;
        bool hasTime;
        QDateTime due;
        std::optional<int> duration;
    } cases[] = {
        { "a day", u"  Water plants \n"_s, day(1, 15), false, day(1), std::nullopt },
        { "a slot", u"Call Ann"_s, day(1, 14, 30), true, day(1, 14, 30), 60 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away unsaved changes before the outbox is emptied, so it holds just what creating
        // the task adds.
        ASSERT_TRUE(context().save().isOk());
        startFromEmptyOutbox();

        TaskItem *created = CalendarQuickCreate::create(c.title, c.date, c.hasTime, context(), m_localAccount);
        settle();

        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->title(), c.title.trimmed());
        EXPECT_EQ(created->dueDate(), c.due);
        EXPECT_EQ(created->hasDueTime(), c.hasTime);
        EXPECT_EQ(created->durationMinutes(), c.duration);
        ASSERT_NE(created->list(), nullptr);
        EXPECT_TRUE(created->list()->isInbox());
        // Holds for the second task as well, although the first is already in the inbox.
        EXPECT_EQ(created->sortOrder(), 0);
        EXPECT_TRUE(created->reminderOffsets().isEmpty());
        EXPECT_FALSE(context().hasChanges());
        EXPECT_THAT(outbox(),
                    ::testing::Contains(SyncChangeRecorder::Change { u"task"_s, created->id(), u"upsert"_s }));
    }
    const auto count = allTasks().size();
    // A title that is blank once trimmed creates nothing and returns null.
    EXPECT_EQ(CalendarQuickCreate::create(u" \n "_s, day(1), false, context(), m_localAccount), nullptr);
    EXPECT_EQ(allTasks().size(), count);
    EXPECT_EQ(CalendarQuickCreate::dateLabel(day(1), false), u"Mar 12, 2026"_s);
    // The 1h matches the 60 minutes a slot gets. Comparing the end alone leaves out how the time
    // is written.
    EXPECT_TRUE(CalendarQuickCreate::dateLabel(day(1, 14, 30), true).endsWith(u" \u00B7 1h"_s));
}
