/*
 * Checks what WidgetSnapshotContent puts into a snapshot: today's tasks and their counts, the
 * seven days ahead, the habits due today and the focus figures. Each test fills the fixture's
 * context with models, calls build() and compares the plain records that come back. The result
 * depends on the clock, calendar and locale as well as on the store, so dates are given relative
 * to the fixture's today.
 */
#include "core/services/widget/widgetsnapshotcontent.h"

#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/models/habit.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/zonedcalendar.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// "Now" is Wednesday, 11 March 2026, 10:00 in Berlin.
class WidgetSnapshotContentTest : public ServicesFixture {
protected:
    // A first weekday of 0 leaves the choice to the calendar.
    [[nodiscard]] WidgetSnapshot build(const QString &accent = u"2F9E63"_s, int firstWeekday = 0) const
    {
        return WidgetSnapshotContent::build(context(), { accent, firstWeekday });
    }

    static QStringList titles(const QList<WidgetSnapshot::Task> &tasks)
    {
        QStringList result;
        for (const WidgetSnapshot::Task &task : tasks)
            result.append(task.title);
        return result;
    }

    // Created sixty days back, so that the creation day plays no part in whether the habit is due.
    Habit *habit(const QString &name, double sortOrder = 0)
    {
        auto *created = context().insert(new Habit(name, u"leaf"_s, u"35C759"_s, sortOrder));
        created->setCreatedAt(day(-60));
        return created;
    }
};

TEST_F(WidgetSnapshotContentTest, TodayListsOpenTopLevelTasksDueByTodayAndCountsThemByDay)
{
    auto *parent = task(u"Due yesterday"_s).due(day(-1)).build();
    task(u"Earlier today"_s).due(day(0, 8, 30), true).build();
    task(u"Tonight"_s).due(day(0, 21, 0), true).build();
    task(u"Subtask"_s).due(day(0)).subtaskOf(parent).build();
    task(u"Trashed"_s).due(day(0)).trashed().build();
    task(u"Done today"_s).due(day(0)).completed().build();
    // The completion time is overwritten after building, which keeps this task out of today's
    // completed count.
    task(u"Done yesterday"_s).completed().build()->setCompletedAt(day(-1, 12));
    task(u"Next week"_s).due(day(7)).build();
    task(u"Undated"_s).build();

    const WidgetSnapshot snapshot = build();

    EXPECT_EQ(titles(snapshot.todayTasks), (QStringList { u"Due yesterday"_s, u"Earlier today"_s, u"Tonight"_s }));
    // The two counts split by day, not by time: only the task from yesterday is in this one,
    // although the 08:30 task is also late at 10:00.
    EXPECT_EQ(snapshot.overdueCount, 1);
    EXPECT_EQ(snapshot.todayCount, 2) << "a task due earlier today is overdue, yet counts for today";
    EXPECT_EQ(snapshot.completedTodayCount, 1);
    ASSERT_FALSE(snapshot.upcomingDays.isEmpty());
    // The first day holds what is due today and leaves out the task from yesterday, which appears
    // in todayTasks alone.
    EXPECT_EQ(titles(snapshot.upcomingDays.at(0).items), (QStringList { u"Earlier today"_s, u"Tonight"_s }));
    EXPECT_TRUE(snapshot.upcomingDays.at(0).items.at(0).isOverdue);
    EXPECT_FALSE(snapshot.upcomingDays.at(0).items.at(1).isOverdue);
    // The days run from today to six days ahead, so a task due in seven days falls just outside.
    for (const WidgetSnapshot::Day &day : snapshot.upcomingDays)
        EXPECT_FALSE(titles(day.items).contains(u"Next week"_s)) << day.id.toStdString();
}

TEST_F(WidgetSnapshotContentTest, TaskRecordsCarryTimeAndListOnlyWhenTheTaskHasThem)
{
    auto *list = context().insert(new TaskList(u"Errands"_s, u"FF9500"_s));
    auto *timed = task(u"Dentist"_s).due(day(0, 15, 45), true).priority(3).in(list).build();
    task(u"Whole day"_s).due(day(0)).build();

    const QList<WidgetSnapshot::Task> today = build().todayTasks;

    // The due time outranks priority here: Dentist was built first and has priority 3, but the
    // task without a time comes before it.
    ASSERT_EQ(titles(today), (QStringList { u"Whole day"_s, u"Dentist"_s }));
    EXPECT_TRUE(
        today.at(1)
        == (WidgetSnapshot::Task { timed->id(), u"Dentist"_s, u"3:45 PM"_s, false, 3, u"Errands"_s, u"FF9500"_s }));
    ASSERT_FALSE(today.isEmpty());
    EXPECT_EQ(today.at(0).timeLabel, std::nullopt);
    EXPECT_EQ(today.at(0).listName, std::nullopt);
    EXPECT_EQ(today.at(0).listColorHex, std::nullopt);
}

TEST_F(WidgetSnapshotContentTest, TimeLabelsShowHoursAndMinutesOnTheLocaleClock)
{
    // The extra 30 seconds must not show in the label.
    task(u"Dentist"_s).due(day(0, 15, 45).addSecs(30), true).build();
    struct Case {
        QLocale locale;
        QString label;
    };
    const Case cases[] = { { QLocale::c(), u"15:45"_s }, { QLocale(QLocale::German, QLocale::Germany), u"15:45"_s } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Not used by name, but it must stay alive while build() runs: build() is passed no
        // locale, so the calendar object is what brings this one into effect.
        const ZonedCalendar zoned("Europe/Berlin", 2, c.locale);
        const QList<WidgetSnapshot::Task> today = build().todayTasks;
        ASSERT_EQ(today.size(), 1);
        EXPECT_EQ(today.first().timeLabel, c.label);
    }
}

TEST_F(WidgetSnapshotContentTest, ListsAreCappedAfterTheDefaultOrder)
{
    // Sort orders run backwards, from 11 for the first task down to 1 for the last. Today 10 is
    // therefore inserted last but listed first, which shows that sorting comes before the cut.
    for (int i = 0; i < 11; ++i)
        task(u"Today %1"_s.arg(i)).due(day(0)).sortOrder(11 - i).build();
    for (int i = 0; i < 9; ++i)
        task(u"Friday %1"_s.arg(i)).due(day(2)).build();

    const WidgetSnapshot snapshot = build();

    ASSERT_EQ(snapshot.todayTasks.size(), WidgetSnapshotContent::maximumTodayTasks);
    EXPECT_EQ(snapshot.todayTasks.first().title, u"Today 10"_s) << "the smallest sort order comes first";
    // The count covers all eleven tasks, whatever the cap leaves in the list.
    EXPECT_EQ(snapshot.todayCount, 11);
    // Index 2 is Friday, two days after Wednesday.
    EXPECT_EQ(snapshot.upcomingDays.at(2).items.size(), WidgetSnapshotContent::maximumTasksPerDay);
}

TEST_F(WidgetSnapshotContentTest, AnEmptyStoreStillHasSevenLabelledDays)
{
    const WidgetSnapshot snapshot = build(u"2F9E63"_s);

    QStringList ids;
    QStringList labels;
    for (const WidgetSnapshot::Day &day : snapshot.upcomingDays) {
        ids.append(day.id);
        labels.append(day.label);
        EXPECT_TRUE(day.items.isEmpty());
    }
    ASSERT_FALSE(ids.isEmpty());
    // Ids are ISO dates, whereas the labels use words for the first two days and a short date from
    // the third on.
    EXPECT_EQ(ids.first(), u"2026-03-11"_s);
    EXPECT_EQ(ids.last(), u"2026-03-17"_s);
    EXPECT_EQ(labels,
              (QStringList { u"Today"_s, u"Tomorrow"_s, u"Fri 13 Mar"_s, u"Sat 14 Mar"_s, u"Sun 15 Mar"_s,
                             u"Mon 16 Mar"_s, u"Tue 17 Mar"_s }));
    EXPECT_TRUE(snapshot.todayTasks.isEmpty());
    EXPECT_TRUE(snapshot.habits.isEmpty());
    EXPECT_EQ(snapshot.accentHex, u"2F9E63"_s);
    // An exact match is possible because the fixture's clock moves only when it is set.
    EXPECT_EQ(snapshot.generatedAt, m_clock.now());
    EXPECT_EQ(snapshot.focus, WidgetSnapshot::Focus {}) << "no profile: no points and no goal";
}

TEST_F(WidgetSnapshotContentTest, HabitsDueTodayInTheirOrder)
{
    habit(u"Stretch"_s, 2);
    habit(u"Read"_s, 1);
    // Weekdays count from 1 for Sunday, so { 1, 7 } is the weekend and { 4 } is Wednesday, which
    // is today. Habits without weekdays are due daily.
    habit(u"Weekends"_s, 0)->setScheduledWeekdays({ 1, 7 });
    habit(u"Wednesdays"_s, 3)->setScheduledWeekdays({ 4 });
    // Sort order 0 would put this habit ahead of Read if archived ones were let through.
    habit(u"Archived"_s, 0)->setIsArchived(true);

    QStringList names;
    for (const WidgetSnapshot::Habit &figures : build().habits)
        names.append(figures.name);
    EXPECT_EQ(names, (QStringList { u"Read"_s, u"Stretch"_s, u"Wednesdays"_s }));
}

TEST_F(WidgetSnapshotContentTest, FocusFiguresCountTodaysFocusSessionsOnly)
{
    const auto session = [this](const QDateTime &start, const QString &kind, int minutes, bool completed) {
        auto *created = context().insert(new FocusSession(start, kind));
        // The extra half minute shows where rounding happens: 25:30 and 10:30 add up to 36 whole
        // minutes, while rounding each session down first would give 35.
        created->setDurationSeconds(minutes * 60 + 30);
        created->setCompleted(completed);
    };
    session(day(0, 8), u"focus"_s, 25, true);
    session(day(0, 9), u"focus"_s, 10, false);
    session(day(0, 9, 30), u"shortBreak"_s, 5, true);
    session(day(-1, 9), u"focus"_s, 25, true);
    session(day(-3, 9), u"focus"_s, 25, true);
    auto *profile = context().insert(new ForestProfile);
    profile->setPoints(140);
    profile->setDailyGoalMinutes(90);
    // A protected day without a session does not just bridge the gap but adds to the streak: days
    // 0, -1, -2 and -3 make 4.
    profile->setProtectedDays({ day(-2) });

    const WidgetSnapshot::Focus focus = build().focus;

    EXPECT_EQ(focus.minutesToday, 36) << "started today, finished or not, whole minutes of the sum";
    // Unfinished sessions add minutes but are not counted here, and breaks add to neither figure.
    EXPECT_EQ(focus.sessionsToday, 1);
    EXPECT_EQ(focus.grovePoints, 140);
    EXPECT_EQ(focus.streakDays, 4) << "today, yesterday, the shielded day and the day before it";
    // The goal is passed on as set and does not decide the streak: yesterday counts with a single
    // session of 25 minutes.
    EXPECT_EQ(focus.dailyGoalMinutes, 90);
}
} // namespace
