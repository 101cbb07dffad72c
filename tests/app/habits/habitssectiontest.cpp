/*
 * Exercises the habits page's logic without opening a window: selection, deletion, the stats
 * strip, row figures, the editor, the heat map, the detail panel and the trend chart. Tests that
 * need stored habits put them into the fixture's context, act through the section or one of its
 * helper objects, and compare the exact texts and flags a view would show. Where a change has to
 * travel from the store to the section's lists, settle() runs before the result is read. The
 * fixture's clock is fixed, so day(n) offsets and literal dates name the same days, and expected
 * weekdays can be written out.
 */
#include "app/habits/habitssection.h"

#include "app/habits/habitday.h"
#include "app/habits/habitdetailcontroller.h"
#include "app/habits/habiteditcontroller.h"
#include "app/habits/habitheatmap.h"
#include "app/habits/habithistoryrow.h"
#include "app/habits/habitreminderrow.h"
#include "app/habits/habitrowfigures.h"
#include "app/habits/habitstat.h"
#include "app/habits/habittrendchart.h"
#include "app/habits/habitweekdaycell.h"
#include "app/menuchoice.h"
#include "core/models/habit.h"
#include "tests/support/habitbuilder.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QAbstractItemModelTester>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// "Now" is Wednesday, 11 March 2026, 10:00 in Berlin.
class HabitsSectionTest : public ServicesFixture {
protected:
    // The returned pointer is what the tests compare by identity. The sort order is passed
    // explicitly because it decides which habit counts as the first one.
    Habit *habit(const QString &name, double sortOrder, bool archived = false)
    {
        return HabitBuilder(name).sortOrder(sortOrder).archived(archived).insertInto(context());
    }
};

// Separates a stored selection, which archiving moves on for good, from the fallback, which is
// worked out afresh from the lists each time.
TEST_F(HabitsSectionTest, SelectionFallsBackAndFollowsArchiving)
{
    HabitsSection section(context(), m_settings, m_habitReminders);
    // Attached while the list is still empty, so the inserts and moves below are all watched. In
    // Fatal mode an inconsistent model signal aborts the run instead of only logging.
    QAbstractItemModelTester tester(section.activeHabits(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(section.selectedHabit(), nullptr);
    EXPECT_TRUE(section.isEmpty());

    Habit *a = habit(u"A"_s, 1);
    Habit *b = habit(u"B"_s, 2);
    settle();
    EXPECT_EQ(section.selectedHabit(), a); // nothing picked: the first active habit

    // Picked A: archiving it stores B, unarchiving A leaves B selected.
    section.select(a);
    section.archive(a);
    settle();
    EXPECT_EQ(section.selectedHabit(), b);
    section.unarchive(a);
    settle();
    EXPECT_EQ(section.selectedHabit(), b);
    // A is back ahead of B although it was restored last: the position comes from the sort order,
    // not from the time of the change.
    EXPECT_EQ(section.activeHabits()->records(), (QList<PersistentModel *> { a, b }));

    // Nothing picked: archiving the shown A shows B, unarchiving shows A again.
    section.pageShown();
    // pageShown() has dropped the stored B, so A is shown by fallback. The same two calls as above
    // therefore end on A this time, not on B.
    section.archive(a);
    settle();
    EXPECT_EQ(section.selectedHabit(), b);
    section.unarchive(a);
    settle();
    EXPECT_EQ(section.selectedHabit(), a);

    // Only archived habits: the first of them.
    section.archive(a);
    section.archive(b);
    settle();
    EXPECT_EQ(section.selectedHabit(), a);
    // The active list has no rows here, yet archived habits still count, so the page is not empty.
    EXPECT_FALSE(section.isEmpty());
    EXPECT_EQ(section.archivedAccessibilityLabel(), u"Archived habits, 2"_s);
    EXPECT_EQ(HabitsSection::archiveText(false), u"Archive"_s);
    EXPECT_EQ(HabitsSection::archiveText(true), u"Unarchive"_s);
}

// Deletion takes two steps: requestDelete() only marks the habit, and the data changes in
// confirmDelete().
TEST_F(HabitsSectionTest, DeletingAsksFirstAndClearsTheSelection)
{
    HabitsSection section(context(), m_settings, m_habitReminders);
    Habit *a = habit(u"Read"_s, 1);
    habit(u"Walk"_s, 2);
    settle();
    section.select(a);

    section.requestDelete(a);
    EXPECT_EQ(section.deleteMessage(a),
              u"\u201CRead\u201D and its entire check-in history will be permanently removed."_s);
    section.cancelDelete();
    settle();
    // Both habits survive a cancelled request, which shows that asking alone removes nothing.
    EXPECT_EQ(section.activeHabits()->count(), 2);

    section.requestDelete(a);
    section.confirmDelete();
    settle();
    EXPECT_EQ(section.activeHabits()->count(), 1);
    // The pending habit must be forgotten once confirmed, or the section would keep pointing at a
    // removed record.
    EXPECT_EQ(section.pendingDelete(), nullptr);
    // The deleted habit was the stored selection, so the choice falls back to the first habit
    // left.
    EXPECT_EQ(section.selectedHabit()->name(), u"Walk"_s);
}

TEST_F(HabitsSectionTest, StatsStripCountsTodaysHabitsAndTheChampion)
{
    HabitsSection section(context(), m_settings, m_habitReminders);
    // With no habits the visible label changes its wording, while the spoken one keeps its pattern
    // and says 0 of 0.
    EXPECT_EQ(section.todayLabel(), u"Nothing scheduled"_s);
    EXPECT_EQ(section.todayAccessibilityLabel(), u"Today's progress: 0 of 0 habits done"_s);
    EXPECT_EQ(section.championName(), u"No streaks yet"_s);
    EXPECT_EQ(section.championAccessibilityLabel(), u"Top streak: none yet"_s);

    // Read has check-ins on 9, 10 and 11 March, a run of three days. Swim has a weekly goal, so
    // its streak counts in weeks, and Floss has no check-in at all.
    HabitBuilder(u"Read"_s).checkedIn({ day(-2), day(-1), day(0) }).insertInto(context());
    HabitBuilder(u"Swim"_s).weeklyGoal(2).checkedIn({ day(-1), day(0) }).insertInto(context());
    HabitBuilder(u"Floss"_s).insertInto(context());
    HabitBuilder(u"Old"_s).archived().checkedIn({ day(0) }).insertInto(context());
    settle();

    // Read and Swim are done and Floss is not. Old is checked in today too, but being archived it
    // is left out; otherwise this would read 3 of 4.
    EXPECT_EQ(section.todayLabel(), u"2 of 3 done"_s);
    EXPECT_DOUBLE_EQ(section.todayFraction(), 2.0 / 3);
    EXPECT_FALSE(section.todayAllDone());
    EXPECT_EQ(section.championName(), u"Read"_s);
    EXPECT_EQ(section.championStreak(), u"3 days"_s);
    EXPECT_EQ(section.championAccessibilityLabel(), u"Top streak: Read, 3 days"_s);
}

TEST_F(HabitsSectionTest, ARowCheckInShowsInItsFigures)
{
    HabitsSection section(context(), m_settings, m_habitReminders);
    // Yesterday reaches the target of 3 and today starts with nothing, so a single tap leaves
    // today partly done.
    Habit *read = HabitBuilder(u"Read"_s).target(3).checkedIn({ day(-1), day(-1), day(-1) }).insertInto(context());
    settle();
    // A plain model index is only good while the rows stay put. It can be held over the check-in
    // because that changes the row's data and not the list's structure.
    const QModelIndex row = section.activeHabits()->index(0);
    // Looks the role number up by the name a QML delegate would use. key() gives 0, the display
    // role, if no role has that name.
    const int figuresRole = section.activeHabits()->roleNames().key("figures");

    section.adjust(read, QDate(2026, 3, 11), HabitsSection::DayAction::Tap);
    settle();

    const auto figures = qvariant_cast<HabitRowFigures>(row.data(figuresRole));
    // The one day is yesterday. Today at 1 of 3 does not add to the streak, but does not break it
    // either.
    EXPECT_EQ(figures.streakText, u"1 day"_s);
    const QVariantList days = figures.days;
    // The days run from the oldest to today, so last() is Wednesday the 11th and first() is
    // Thursday the 5th, hence the "T" below.
    ASSERT_EQ(days.size(), 7);
    const auto today = qvariant_cast<HabitDay>(days.last());
    EXPECT_TRUE(today.today);
    EXPECT_TRUE(today.partial);
    EXPECT_EQ(today.help, u"Wed, Mar 11: 1 of 3"_s);
    EXPECT_EQ(today.accessibilityLabel, u"Wednesday, Mar 11, 1 of 3 check-ins"_s);
    EXPECT_TRUE(today.offersClear);
    EXPECT_EQ(qvariant_cast<HabitDay>(days.first()).symbol, u"T"_s);
}

// What the editor's rows and a week dot say by their state: the chosen colour, a scheduled
// weekday, a reminder's time, and how an active habit's dot checks in.
TEST_F(HabitsSectionTest, TheEditorsRowsAndTheDayDotsSayTheirState)
{
    HabitsSection section(context(), m_settings, m_habitReminders);
    HabitEditController *editor = section.editor();
    section.newHabit();
    editor->setColorHex(u"E03131"_s);
    // Weekdays are numbered from Sunday as 1, so 2 is Monday. It was off in the new habit, and the
    // toggle turns it on.
    editor->toggleWeekday(2);
    editor->addReminder();
    editor->setReminderTime(0, 7, 30);
    struct Swatch {
        QString hex;
        bool chosen;
        QString name;
    };
    // One chosen and one unchosen colour cover both states. The values carry no "#"; it is added
    // only to build the QColor compared below.
    const Swatch swatches[] = { { u"E03131"_s, true, u"Red"_s }, { u"4772FA"_s, false, u"Blue"_s } };
    const QVariantList palette = editor->palette();
    ASSERT_EQ(palette.size(), 10);
    for (const Swatch &c : swatches) {
        SCOPED_TRACE(c.hex.toStdString());
        const auto found = std::find_if(palette.cbegin(), palette.cend(), [&c](const QVariant &entry) {
            return qvariant_cast<MenuChoice>(entry).value == c.hex;
        });
        // Must stop the test here, since the next line dereferences the iterator.
        ASSERT_NE(found, palette.cend());
        const auto swatch = qvariant_cast<MenuChoice>(*found);
        EXPECT_EQ(swatch.isCurrent, c.chosen);
        EXPECT_EQ(swatch.accessibleName, c.name);
        EXPECT_EQ(swatch.color, QColor(u"#"_s + c.hex));
    }
    // Icons and colours are read by their words; the view's choice says which is chosen.
    editor->setIcon(u"brain.head.profile"_s);
    // Only two icons are picked out, so others can be added without touching the test. Their order
    // in the result is still that of the editor's choices: leaf before brain.
    QStringList iconNames;
    for (const QVariant &entry : editor->iconChoices()) {
        const auto icon = qvariant_cast<MenuChoice>(entry);
        if (icon.value == u"brain.head.profile"_s || icon.value == u"leaf"_s)
            iconNames.append(icon.accessibleName + (icon.isCurrent ? u" (chosen)"_s : QString()));
    }
    EXPECT_EQ(iconNames, (QStringList { u"Leaf icon"_s, u"Brain icon (chosen)"_s }));
    struct Weekday {
        int weekday;
        HabitWeekdayCell cell;
    };
    const Weekday weekdays[] = { { 2, { 2, u"M"_s, u"Monday"_s, true } }, { 3, { 3, u"T"_s, u"Tuesday"_s, false } } };
    const QVariantList cells = editor->weekdayCells();
    ASSERT_EQ(cells.size(), 7);
    for (const Weekday &c : weekdays) {
        SCOPED_TRACE(c.weekday);
        const auto found = std::find_if(cells.cbegin(), cells.cend(), [&c](const QVariant &cell) {
            return qvariant_cast<HabitWeekdayCell>(cell).weekday == c.weekday;
        });
        ASSERT_NE(found, cells.cend());
        EXPECT_EQ(qvariant_cast<HabitWeekdayCell>(*found), c.cell);
    }
    ASSERT_EQ(editor->reminders().size(), 1);
    EXPECT_EQ(qvariant_cast<HabitReminderRow>(editor->reminders().constFirst()),
              (HabitReminderRow { 7, 30, u"7:30 AM"_s, u"Remove reminder at 7:30 AM"_s }));

    struct Dot {
        bool archived;
        QString description;
    };
    const Dot dots[] = { { false, u"Click to check in. Shift-click removes one check-in."_s }, { true, QString() } };
    for (const Dot &c : dots) {
        SCOPED_TRACE(c.archived);
        // make() hands over a habit that is not put into the context, so the unique_ptr owns it
        // for this pass of the loop.
        const std::unique_ptr<Habit> habit = HabitBuilder(u"Read"_s).archived(c.archived).make();
        const HabitRowFigures figures =
            HabitRowFigures::of(*habit, HabitMetrics::Moment::current(m_settings.firstWeekday()));
        ASSERT_EQ(figures.days.size(), 7);
        // Said once a row, on its first day.
        EXPECT_EQ(qvariant_cast<HabitDay>(figures.days.first()).accessibleDescription, c.description);
        // The other six days must stay silent, or a screen reader would repeat the hint for each
        // dot.
        for (const QVariant &day : figures.days.sliced(1))
            EXPECT_EQ(qvariant_cast<HabitDay>(day).accessibleDescription, QString());
    }
}

// The heat map's day under the pointer: a day up to today takes check-ins and says its count, a
// day ahead says only its date, and no day or no habit takes nothing.
TEST_F(HabitsSectionTest, AHeatMapDayTakesCheckInsUpToToday)
{
    Habit *read =
        HabitBuilder(u"Read"_s).target(3).checkedIn({ day(-1), day(-1), day(-1), day(0) }).insertInto(context());
    HabitHeatMap map;
    // No habit has been set yet, so even a past day takes no check-ins.
    EXPECT_FALSE(map.cellInfo(QDate(2026, 3, 10)).takesCheckIns);
    map.setHabit(read);
    struct Case {
        QDate day;
        bool takesCheckIns;
        QString help;
        QString spoken;
        bool canAdd;
        bool canRemove;
    };
    // The target is 3: the 10th is full, so it can only lose a check-in, while the 11th has one
    // and can go both ways. The 12th has room and reports canAdd, although it takes no check-ins,
    // so canAdd means something only together with takesCheckIns.
    const Case cases[] = {
        { QDate(2026, 3, 10), true, u"Tuesday, Mar 10: 3 of 3"_s, u"Tuesday, Mar 10, 3 of 3 check-ins"_s, false, true },
        { QDate(2026, 3, 11), true, u"Wednesday, Mar 11: 1 of 3"_s, u"Wednesday, Mar 11, 1 of 3 check-ins"_s, true,
          true },
        { QDate(2026, 3, 12), false, u"Thursday, Mar 12"_s, u"Thursday, Mar 12"_s, true, false },
        { QDate(), false, QString(), QString(), false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const HabitDay info = map.cellInfo(c.day);
        EXPECT_EQ(info.takesCheckIns, c.takesCheckIns);
        EXPECT_EQ(info.help, c.help);
        EXPECT_EQ(info.accessibilityLabel, c.spoken);
        EXPECT_EQ(info.canAdd, c.canAdd);
        EXPECT_EQ(info.canRemove, c.canRemove);
    }
}

TEST_F(HabitsSectionTest, TheEditorSavesOnlyANamedHabitAtTheEnd)
{
    HabitsSection section(context(), m_settings, m_habitReminders);
    // Archived on purpose, with sort order 6: it is not in the active list but still counts when
    // the new habit's place is chosen.
    habit(u"Old"_s, 6, true);
    settle();
    HabitEditController *editor = section.editor();

    section.newHabit();
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(editor->title(), u"New Habit"_s);
    EXPECT_EQ(editor->saveLabel(), u"Create"_s);
    editor->setName(u"   "_s);
    EXPECT_FALSE(editor->canSave());
    // A name of spaces alone counts as no name, so save() does nothing and the sheet stays open.
    editor->save();
    EXPECT_TRUE(editor->isOpen());
    // The one habit is the archived Old. A failed fetch would give an empty list and fail here as
    // well.
    EXPECT_EQ(context().fetch<Habit>().valueOr({}).size(), 1);

    editor->setName(u" Stretch "_s);
    editor->setWeeklyGoal(3);
    editor->addReminder();
    editor->addReminder();
    // Changes the second reminder only; the first keeps the time it was added with.
    editor->setReminderTime(1, 7, 30);
    EXPECT_EQ(editor->goalCaption(), u"A week succeeds at 3 complete days. Streaks count in weeks."_s);
    editor->save();
    settle();

    EXPECT_FALSE(editor->isOpen());
    ASSERT_EQ(section.activeHabits()->count(), 1);
    const auto *created = static_cast<Habit *>(section.activeHabits()->records().first());
    EXPECT_EQ(created->name(), u"Stretch"_s);
    // One more than the highest sort order, archived habits included: 6 + 1.
    EXPECT_EQ(created->sortOrder(), 7);
    // Minutes since midnight in ascending order, not in order of entry: 7 * 60 + 30 = 450 comes
    // before the untouched 9:00, which is 540.
    EXPECT_EQ(created->reminderMinutes(), (QList<int> { 450, 540 }));
    EXPECT_EQ(created->weeklyGoalDays(), 3);

    section.edit(section.selectedHabit());
    EXPECT_EQ(editor->title(), u"Edit Habit"_s);
    // The editor works on its own copy of the values, so the habit keeps its name until save(),
    // and cancel() throws the new one away.
    editor->setName(u"Changed"_s);
    editor->cancel();
    EXPECT_EQ(created->name(), u"Stretch"_s);
}

TEST_F(HabitsSectionTest, TheDetailPanelDescribesTheHabit)
{
    // Weekdays, reminders and check-ins are given out of order, and one reminder twice, so the
    // panel has to sort and merge them itself. With a target of 2, Wednesday the 4th and Monday
    // the 9th are complete and today is at 1 of 2.
    Habit *habit = HabitBuilder(u"Read"_s)
                       .createdAt(day(-9, 8))
                       .onWeekdays({ 6, 2, 4 })
                       .target(2)
                       .weeklyGoal(1)
                       .reminders({ 540, 480, 540 })
                       .checkedIn({ day(-7, 8), day(-2, 8), day(-7, 20), day(-2, 9), day(0, 7) })
                       .insertInto(context());
    HabitDetailController details(m_settings);
    details.setHabit(habit);

    // The goal is one complete day a week: the 4th satisfies last week and the 9th this week,
    // which makes two weeks in a row.
    EXPECT_EQ(details.streakText(), u"2-week streak"_s);
    EXPECT_EQ(details.goalText(), u"Repeats Mon, Wed, Fri \u00B7 2\u00D7 per day \u00B7 goal 1 day/week"_s);
    // The three reminders show as two labels, because 540 occurs twice.
    EXPECT_EQ(details.reminderLabels().size(), 2);
    const QVariantList cards = details.statCards();
    ASSERT_EQ(cards.size(), 4);
    EXPECT_EQ(qvariant_cast<HabitStat>(cards[0]).accessibilityLabel, u"Current Streak: 2 consecutive weeks on goal"_s);
    EXPECT_EQ(qvariant_cast<HabitStat>(cards[1]).caption, u"weeks in a row"_s);
    // Counts single check-ins, not complete days: 2 + 2 + 1.
    EXPECT_EQ(qvariant_cast<HabitStat>(cards[2]).value, u"5"_s);
    // Scheduled since the creation: Mon 2, Wed 4 (done), Fri 6, Mon 9 (done), today (not yet).
    EXPECT_EQ(qvariant_cast<HabitStat>(cards[3]).value, u"40%"_s);
    EXPECT_EQ(qvariant_cast<HabitStat>(cards[3]).caption, u"last 5 scheduled days"_s);
    EXPECT_EQ(details.trendRule(), u"Goal: 1 day/week"_s);
    EXPECT_EQ(details.trendLegend(), u"2 of 12 weeks on goal"_s);
    EXPECT_EQ(details.trendAccessibilityLabel(), u"2 of 12 weeks met the goal"_s);
    EXPECT_EQ(details.historyCaption(), u"Last 5 check-ins"_s);
    const QVariantList history = details.historyRows();
    // The five check-ins fall on three days, and each day gets one row, newest first. Row 0 is
    // today and row 1 is Monday the 9th.
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(qvariant_cast<HabitHistoryRow>(history[0]).accessibilityLabel, u"Today: 1 of 2 check-ins, partial"_s);
    EXPECT_EQ(qvariant_cast<HabitHistoryRow>(history[1]).status, u"Complete"_s);
    EXPECT_EQ(qvariant_cast<HabitHistoryRow>(history[1]).badge, u"\u00D72"_s);

    EXPECT_FALSE(details.canGoToNextMonth());
    // The current month is the last one that can be shown, so this step forward is ignored.
    details.changeMonth(1);
    EXPECT_EQ(details.month(), QDate(2026, 3, 1));
    // Fourteen months back from March 2026 crosses two year ends and lands on January 2025.
    details.changeMonth(-14);
    EXPECT_EQ(details.monthTitle(), u"January 2025"_s);
    EXPECT_TRUE(details.canGoToNextMonth());
}

TEST_F(HabitsSectionTest, TrendBarsAreCappedAndSpokenInWholePercent)
{
    // 6 of 4 would be 150 percent, and the bar stops at 100.
    EXPECT_EQ(HabitTrendChart::percentage(6, 4), 100);
    // A goal of 0 gives 0 instead of dividing by zero.
    EXPECT_EQ(HabitTrendChart::percentage(3, 0), 0);
    EXPECT_EQ(HabitTrendChart::percentText(HabitTrendChart::percentage(2, 3)), u"67 percent"_s);
    // 1 of 8 is 12.5 percent, so this pins down that halves round up.
    EXPECT_EQ(HabitTrendChart::percentText(HabitTrendChart::percentage(1, 8)), u"13 percent"_s);
    EXPECT_EQ(HabitTrendChart::weekAccessibilityLabel(QDate(2026, 3, 9), true), u"Week of Mar 9, goal met"_s);
}
} // namespace
