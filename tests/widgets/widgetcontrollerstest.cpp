/*
 * Checks the rows, texts and colours that the Today, Upcoming, Habits and Focus controllers derive
 * from a snapshot. Each test starts from the empty snapshot, fills in the fields it is about,
 * hands it over with setSnapshot() and, where the layout matters, picks a size with setFamily().
 * The getters are then compared with literal values. Size limits cut the rows shown, while totals
 * and progress still count what was cut.
 */
#include "tests/support/printers.h"
#include "tests/widgets/widgetsfixture.h"
#include "widgets/focuswidgetcontroller.h"
#include "widgets/habitswidgetcontroller.h"
#include "widgets/snapshotsamples.h"
#include "widgets/todaywidgetcontroller.h"
#include "widgets/upcomingwidgetcontroller.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The controllers need somewhere to send links; no test here opens one.
void ignoreWidgetLink(const QUrl &) { }

// Numbers start at 1, so the row at index 4 is "Task 5" with "5:00 AM". A title thus shows both
// the order and where a list was cut.
QList<WidgetSnapshot::Task> numberedTasks(int count)
{
    QList<WidgetSnapshot::Task> tasks;
    for (int i = 1; i <= count; ++i)
        tasks.append(WidgetsFixture::task(u"Task %1"_s.arg(i), u"%1:00 AM"_s.arg(i)));
    return tasks;
}

QStringList titlesOf(const QList<TodayTaskRow> &rows)
{
    QStringList titles;
    for (const TodayTaskRow &row : rows)
        titles.append(row.title);
    return titles;
}
} // namespace

TEST(TodayWidgetControllerTest, ShowsTheFirstThreeTasksSmallAndFiveMediumWithTimesOnlyWhenMedium)
{
    TodayWidgetController controller(&ignoreWidgetLink);
    WidgetSnapshot snapshot = SnapshotSamples::empty();
    // Seven is more than either size shows, so both limits are seen to cut.
    snapshot.todayTasks = numberedTasks(7);
    snapshot.todayTasks[0].isOverdue = true;
    controller.setSnapshot(snapshot);

    EXPECT_EQ(titlesOf(controller.taskRows()), (QStringList { u"Task 1"_s, u"Task 2"_s, u"Task 3"_s }));
    ASSERT_FALSE(controller.taskRows().isEmpty());
    // The first task does have a time, "1:00 AM"; the small size blanks it.
    EXPECT_EQ(controller.taskRows().at(0).timeLabel, QString());
    EXPECT_TRUE(controller.taskRows().at(0).overdue);

    // The snapshot is not set again: the rows for the new size come from the one already held.
    controller.setFamily(WidgetFamily::Medium);
    ASSERT_EQ(controller.taskRows().size(), 5);
    EXPECT_EQ(controller.taskRows().at(4).title, u"Task 5"_s);
    EXPECT_EQ(controller.taskRows().at(1).timeLabel, u"2:00 AM"_s);

    // The large size, which the widget does not offer, shows the small layout.
    controller.setFamily(WidgetFamily::Large);
    EXPECT_EQ(controller.taskRows().size(), 3);
}

// The widget left the day's other tasks out without a word: "+N more" counts them, from the
// snapshot's counts where they pass the ten tasks it lists.
TEST(TodayWidgetControllerTest, SaysHowManyOfTheDaysTasksItLeavesOut)
{
    // The day's total is the larger of the listed tasks and due plus overdue, and the rows shown
    // are taken off it. With 10 listed, 11 due and 1 late the total is 12: small leaves out 12 - 3
    // = 9, medium 12 - 5 = 7. With 4 listed and both counts at 0 the list wins, and 4 - 3 = 1.
    const struct {
        int listed;
        qint64 dueToday;
        qint64 overdue;
        WidgetFamily family;
        QString more;
    } cases[] = {
        { 3, 3, 0, WidgetFamily::Small, u""_s },          { 4, 2, 2, WidgetFamily::Small, u"+1 more"_s },
        { 4, 0, 0, WidgetFamily::Small, u"+1 more"_s },   { 5, 4, 1, WidgetFamily::Medium, u""_s },
        { 10, 11, 1, WidgetFamily::Small, u"+9 more"_s }, { 10, 11, 1, WidgetFamily::Medium, u"+7 more"_s },
        { 0, 0, 0, WidgetFamily::Medium, u""_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.listed << " listed, " << c.dueToday << " due, " << c.overdue << " late");
        TodayWidgetController controller(&ignoreWidgetLink);
        WidgetSnapshot snapshot = SnapshotSamples::empty();
        snapshot.todayTasks = numberedTasks(c.listed);
        snapshot.todayCount = c.dueToday;
        snapshot.overdueCount = c.overdue;
        controller.setSnapshot(snapshot);
        controller.setFamily(c.family);
        EXPECT_EQ(controller.moreText(), c.more);
    }
}

TEST(TodayWidgetControllerTest, ColoursRingsByPriorityAndNotesOverdueTasks)
{
    // Priorities 1 to 3 have a colour; 0 and the out-of-range 7 give an invalid one.
    const struct {
        qint64 priority;
        QColor color;
    } rings[] = { { 0, QColor() },
                  { 1, QColor(0x47, 0x72, 0xFA) },
                  { 2, QColor(0xF5, 0xA6, 0x23) },
                  { 3, QColor(0xE0, 0x31, 0x31) },
                  { 7, QColor() } };
    for (const auto &ring : rings) {
        SCOPED_TRACE(ring.priority);
        EXPECT_EQ(TodayWidgetController::priorityColor(ring.priority).rgba(), ring.color.rgba());
        // An invalid QColor has the same rgba() as opaque black, so the comparison above can't
        // tell the two apart.
        EXPECT_EQ(TodayWidgetController::priorityColor(ring.priority).isValid(), ring.color.isValid());
    }

    TodayWidgetController controller(&ignoreWidgetLink);
    EXPECT_EQ(controller.lateNote(), QString());
    EXPECT_FALSE(controller.isOverdueHighlighted());
    EXPECT_FALSE(controller.hasTasks());
    WidgetSnapshot snapshot = SnapshotSamples::empty();
    // No task is listed, so the note and the highlight can only come from the count.
    snapshot.overdueCount = 2;
    controller.setSnapshot(snapshot);
    EXPECT_EQ(controller.lateNote(), u"2 late"_s);
    EXPECT_TRUE(controller.isOverdueHighlighted());
}

TEST(UpcomingWidgetControllerTest, ShowsPopulatedDaysUpToTheSizesLimitsAndCountsEveryItem)
{
    // Days with 5, 0, 2, 3, 1, 1, 4, 2 items: seven populated days and one empty one between.
    const int counts[] = { 5, 0, 2, 3, 1, 1, 4, 2 };
    WidgetSnapshot snapshot = SnapshotSamples::empty();
    for (int day = 0; day < int(std::size(counts)); ++day) {
        WidgetSnapshot::Day entry { QDate(2026, 12, 14 + day).toString(Qt::ISODate), u"Day %1"_s.arg(day), {} };
        entry.items = numberedTasks(counts[day]);
        snapshot.upcomingDays.append(entry);
    }
    UpcomingWidgetController controller(&ignoreWidgetLink);
    controller.setSnapshot(snapshot);
    EXPECT_EQ(controller.totalText(), u"18 tasks"_s);

    // Medium shows two days of up to two rows, large the seven populated days of up to three. Day
    // 0 with 5 items therefore says "+3 more" or "+2 more", and Day 6 with 4 says "+1 more" when
    // large. Day 3 has exactly three and says nothing. The empty Day 1 is passed over and takes no
    // place from the limit.
    const struct {
        WidgetFamily family;
        QStringList labels;
        QStringList more;
        qsizetype firstDayRows;
    } sizes[] = {
        { WidgetFamily::Medium, { u"Day 0"_s, u"Day 2"_s }, { u"+3 more"_s, QString() }, 2 },
        { WidgetFamily::Large,
          { u"Day 0"_s, u"Day 2"_s, u"Day 3"_s, u"Day 4"_s, u"Day 5"_s, u"Day 6"_s, u"Day 7"_s },
          { u"+2 more"_s, QString(), QString(), QString(), QString(), u"+1 more"_s, QString() },
          3 },
    };
    for (const auto &size : sizes) {
        SCOPED_TRACE(WidgetKinds::familyName(size.family).toStdString());
        controller.setFamily(size.family);
        const QList<UpcomingDayGroup> groups = controller.dayGroups();
        QStringList labels;
        QStringList more;
        for (const UpcomingDayGroup &group : groups) {
            labels.append(group.label);
            more.append(group.moreText);
        }
        EXPECT_EQ(labels, size.labels);
        EXPECT_EQ(more, size.more);
        ASSERT_FALSE(groups.isEmpty());
        EXPECT_EQ(groups.first().items.size(), size.firstDayRows);
    }
}

TEST(UpcomingWidgetControllerTest, AWeekWithoutTasksSaysSoAndAnItemWithoutListHasNoColour)
{
    UpcomingWidgetController controller(&ignoreWidgetLink);
    WidgetSnapshot snapshot = SnapshotSamples::empty();
    // The list holds two days, but neither has an item, so there is nothing to group.
    snapshot.upcomingDays = { { u"2026-12-14"_s, u"Today"_s, {} }, { u"2026-12-15"_s, u"Tomorrow"_s, {} } };
    controller.setSnapshot(snapshot);
    EXPECT_EQ(controller.totalText(), u"0 tasks"_s);
    EXPECT_FALSE(controller.hasDays());
    EXPECT_TRUE(controller.dayGroups().isEmpty());

    snapshot.upcomingDays[1].items = { WidgetsFixture::task(u"Plain"_s),
                                       WidgetsFixture::task(u"Listed"_s, std::nullopt, 0, false, u"#E03131"_s) };
    // The controller is handed the snapshot again after the change to the local one.
    controller.setSnapshot(snapshot);
    EXPECT_EQ(controller.totalText(), u"2 tasks"_s);
    ASSERT_FALSE(controller.dayGroups().isEmpty());
    // Today is still empty and left out, so the first group is Tomorrow.
    const QVariantList items = controller.dayGroups().constFirst().items;
    ASSERT_FALSE(items.isEmpty());
    EXPECT_FALSE(items.at(0).value<UpcomingItemRow>().hasListColor());
    EXPECT_EQ(items.at(1).value<UpcomingItemRow>().dotColor, QColor(0xE0, 0x31, 0x31));
}

TEST(HabitsWidgetControllerTest, CountsCompleteHabitsAndShowsTheFirstFourRows)
{
    using WidgetsFixture::habit;
    HabitsWidgetController controller(&ignoreWidgetLink);
    EXPECT_FALSE(controller.hasHabits());
    // With no habits the share is 0, not the result of dividing by zero.
    EXPECT_EQ(controller.progress(), 0.0);

    WidgetSnapshot snapshot = SnapshotSamples::empty();
    // The numbers are done, target and streak. Meditate at 1/1, Over at 3/2 and Zero target at 0/0
    // are complete, which makes 3 of 6 and a progress of 0.5. The last two lie beyond the four
    // rows and still count.
    snapshot.habits = { habit(u"Meditate"_s, 1, 1, 0),         habit(u"Water"_s, 5, 8, 21),
                        habit(u"Over"_s, 3, 2, 1, u"12345"_s), habit(u"Run"_s, 0, 1),
                        habit(u"Zero target"_s, 0, 0),         habit(u"Read"_s, 0, 1) };
    controller.setSnapshot(snapshot);
    controller.setFamily(WidgetFamily::Medium);

    EXPECT_EQ(controller.done(), 3); // a target of 0 counts as reached
    EXPECT_DOUBLE_EQ(controller.progress(), 0.5);
    EXPECT_EQ(controller.doneText(), u"3/6"_s);
    EXPECT_EQ(controller.doneHeaderText(), u"3/6 done"_s);
    const QList<HabitWidgetRow> rows = controller.habitRows();
    ASSERT_EQ(rows.size(), 4);
    // A row's progress is not capped: 3 of 2 gives 1.5. The count is written only for targets
    // above 1, so Meditate and Run have none, and a streak of 0 stays blank. The checkmark
    // replaces the habit's own symbol once the target is reached.
    const struct {
        const char *name;
        double progress;
        QString symbol;
        QString count;
        QString streak;
    } expected[] = {
        { "Meditate", 1.0, u"checkmark"_s, QString(), QString() },
        { "Water", 5.0 / 8.0, u"drop.fill"_s, u"5/8"_s, u"21"_s },
        { "Over", 1.5, u"checkmark"_s, u"3/2"_s, u"1"_s },
        { "Run", 0.0, u"drop.fill"_s, QString(), QString() },
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_DOUBLE_EQ(rows[i].progress, expected[i].progress);
        EXPECT_EQ(rows[i].symbol, expected[i].symbol);
        EXPECT_EQ(rows[i].countText, expected[i].count);
        EXPECT_EQ(rows[i].streakText, expected[i].streak);
    }
    // A colour text that is not six characters long draws in the fallback blue.
    EXPECT_EQ(rows[2].color.rgb(), QColor::fromRgbF(0.28f, 0.45f, 0.98f).rgb());
}

TEST(FocusWidgetControllerTest, TheRingAndTextsFollowTheGoalStreakAndSessions)
{
    // With a goal the ring shows minutes over goal, capped at full: 75 / 120 = 0.625, while 90 /
    // 60 stops at 1.0. Without one, a single session's 10 minutes fill it and no minutes leave it
    // empty. A streak of 0 has no text, and only a count of 1 reads "session".
    const struct {
        const char *name;
        WidgetSnapshot::Focus focus;
        double progress;
        QString goal;
        QString streak;
        QString sessions;
    } cases[] = {
        { "the empty snapshot", { 0, 0, 0, 0, 0 }, 0.0, u"min today"_s, QString(), u"0 sessions"_s },
        { "no goal with minutes", { 10, 1, 5, 1, 0 }, 1.0, u"min today"_s, u"1d"_s, u"1 session"_s },
        { "part of the goal", { 75, 2, 1240, 6, 120 }, 0.625, u"of 120 min"_s, u"6d"_s, u"2 sessions"_s },
        { "past the goal", { 90, 3, 0, 0, 60 }, 1.0, u"of 60 min"_s, QString(), u"3 sessions"_s },
    };
    // One controller serves all the cases, so each snapshot must fully replace the last: the "6d"
    // streak has to be gone in the case after it.
    FocusWidgetController controller(&ignoreWidgetLink);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WidgetSnapshot snapshot = SnapshotSamples::empty();
        snapshot.focus = c.focus;
        controller.setSnapshot(snapshot);
        EXPECT_DOUBLE_EQ(controller.progress(), c.progress);
        EXPECT_EQ(controller.goalText(), c.goal);
        EXPECT_EQ(controller.streakText(), c.streak);
        EXPECT_EQ(controller.sessionsText(), c.sessions);
    }
}
