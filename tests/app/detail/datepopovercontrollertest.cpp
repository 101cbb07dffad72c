/*
 * Exercises the edits of a task's schedule: due day, time of day, start date, reminders, repeat
 * rule and duration. A test builds a task, hands it to the controller with setTask, calls what a
 * control of the popover would call, and reads the result from the task itself. Two side effects
 * are watched as well. The activity log records some edits, such as a picked day or a duration,
 * and stays silent on others, such as reminders and repeats; the pending notifications have to
 * follow the task's reminder offsets.
 */
#include "app/detail/datepopovercontroller.h"

#include "app/menuchoice.h"
#include "core/models/recurrencerule.h"
#include "core/models/taskitem.h"
#include "core/support/datehelpers.h"
#include "platform/uuidtext.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Frequency = RecurrenceRule::Frequency;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class DatePopoverControllerTest : public DetailFixture {
protected:
    [[nodiscard]] QDate today() const { return QDate(2026, 3, 11); }
    // Takes the day in the calendar's zone, because the same instant can fall on another day
    // elsewhere: midnight on 11 March in Berlin is 23:00 on 10 March in UTC. No instant gives an
    // invalid QDate.
    [[nodiscard]] QDate dayOf(const std::optional<QDateTime> &instant) const
    {
        return instant ? m_calendar.calendar().dateOf(*instant) : QDate();
    }

    DatePopoverController m_dates { context() };
};

TEST_F(DatePopoverControllerTest, PickingADayKeepsATimeOfDayAndLogsTheDueChange)
{
    struct Case {
        const char *name;
        std::optional<QDateTime> due;
        bool timed;
        QDateTime expected;
        QString logged;
    };
    // Picking replaces the day and leaves the time of day alone: 14:30 on day 5 becomes 14:30 on
    // day 2. The log line names a time only where the task has one.
    const Case cases[] = {
        { "undated", std::nullopt, false, day(2), u"edited: due → Fri, Mar 13"_s },
        { "date only", day(5), false, day(2), u"edited: due → Fri, Mar 13"_s },
        { "timed at 14:30", day(5, 14, 30), true, day(2, 14, 30), u"edited: due → Fri, Mar 13, 2:30 PM"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskBuilder builder = task(u"Dentist"_s);
        if (c.due)
            builder.due(*c.due, c.timed);
        TaskItem *t = builder.build();
        m_dates.setTask(t);
        // The cases share one store, so the log grows from case to case. Only the lines after this
        // count belong to the current one.
        const qsizetype before = activities().size();

        m_dates.pickDay(today().addDays(2));

        EXPECT_EQ(t->dueDate(), c.expected);
        EXPECT_EQ(t->hasDueTime(), c.timed);
        EXPECT_EQ(activities().mid(before), QStringList { c.logged });
        EXPECT_EQ(t->modifiedAt(), m_clock.now());
    }
}

TEST_F(DatePopoverControllerTest, StartDatesStayOnOrBeforeTheDueDay)
{
    TaskItem *t = task(u"Report"_s).due(day(5)).build();
    t->setStartDate(day(4));
    m_dates.setTask(t);

    // The due date moves from day 5 to day 2, which would leave the start on day 4 behind it, so
    // the start is pulled to day 2 as well. The user learns of this from the note; the log holds
    // the due change alone.
    m_dates.pickDay(today().addDays(2));
    EXPECT_EQ(t->startDate(), day(2));
    EXPECT_EQ(m_dates.autoFixNote(), u"Start date moved to match the new due date."_s);
    EXPECT_EQ(activities(), QStringList { u"edited: due → Fri, Mar 13"_s });

    m_dates.open();
    m_dates.pickStartDay(today().addDays(2));
    EXPECT_TRUE(m_dates.autoFixNote().isEmpty()) << "the due day itself is accepted";

    // Day 4 lies past the due date on day 2, so the start is capped to the 13th although the 15th
    // was picked. The log names the capped day, not the picked one.
    m_dates.pickStartDay(today().addDays(4));
    EXPECT_EQ(t->startDate(), day(2));
    EXPECT_EQ(m_dates.autoFixNote(), u"Start date can't be after the due date — capped to Fri, Mar 13."_s);
    ASSERT_FALSE(activities().isEmpty());
    EXPECT_EQ(activities().constLast(), u"edited: start → Fri, Mar 13"_s);
}

TEST_F(DatePopoverControllerTest, AddingAStartDateTakesTodayOrAnEarlierDueDay)
{
    // The start is the earlier of today and the due day: due on day 3 gives day 0, due on day -1
    // gives day -1, and without a due date it is today.
    const struct {
        const char *name;
        std::optional<QDateTime> due;
        QDateTime start;
    } cases[] = {
        { "due in three days", day(3), day(0) },
        { "due yesterday", day(-1), day(-1) },
        { "undated", std::nullopt, day(0) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskBuilder builder = task(u"Report"_s);
        if (c.due)
            builder.due(*c.due);
        TaskItem *t = builder.build();
        m_dates.setTask(t);
        m_dates.addStartDate();
        EXPECT_EQ(t->startDate(), c.start);
        // The start field writes the day as every date is written, in the calendar's locale.
        EXPECT_EQ(m_dates.startDayText(), DateHelpers::mediumDate(dayOf(c.start), m_calendar.calendar().locale()));
    }
    // The controller still shows the task of the last case, which starts today.
    EXPECT_EQ(m_dates.startDayText(), u"Mar 11, 2026"_s);
    EXPECT_TRUE(activities().isEmpty());
}

TEST_F(DatePopoverControllerTest, TheTimeSwitchAndPickerSetTheTimeOfDay)
{
    TaskItem *dated = task(u"Call"_s).due(day(2)).build();
    m_dates.setTask(dated);
    // The switch keeps the day and sets 9:00. Switching it off later returns the date to the value
    // it had without a time, so the picked 16:45 is gone.
    m_dates.setTimeEnabled(true);
    EXPECT_EQ(dated->dueDate(), day(2, 9));
    EXPECT_TRUE(dated->hasDueTime());
    m_dates.pickTime(16, 45);
    EXPECT_EQ(dated->dueDate(), day(2, 16, 45));
    m_dates.setTimeEnabled(false);
    EXPECT_EQ(dated->dueDate(), day(2));
    EXPECT_FALSE(dated->hasDueTime());

    TaskItem *undated = task(u"Walk"_s).build();
    m_dates.setTask(undated);
    // With no due date to add a time to, the switch supplies the day too: today at 9:00.
    m_dates.setTimeEnabled(true);
    EXPECT_EQ(undated->dueDate(), day(0, 9));
    EXPECT_TRUE(activities().isEmpty());
}

TEST_F(DatePopoverControllerTest, RemindersKeepTheirOrderAndFollowTheTask)
{
    TaskItem *t = task(u"Flight"_s).due(day(2, 9), true).build();
    t->setReminderOffsets({ 120 });
    m_dates.setTask(t);

    // New offsets go to the end and aren't sorted, and the repeated 0 adds nothing, so { 120 }
    // grows to { 120, 86400, 0 }.
    m_dates.setReminder(86400, true);
    m_dates.setReminder(0, true);
    m_dates.setReminder(0, true);
    EXPECT_EQ(t->reminderOffsets(), (QList<double> { 120, 86400, 0 }));
    EXPECT_EQ(pendingReminders().size(), 3);

    // Written past the controller, with 300 in the list twice. Switching 300 off has to remove
    // both.
    t->setReminderOffsets({ 120, 300, 86400, 300 });
    m_dates.setReminder(300, false);
    EXPECT_EQ(t->reminderOffsets(), (QList<double> { 120, 86400 }));
    const QString id = UuidText::format(t->id());
    // A request's identifier is the task's id, a hyphen and the offset. The pending requests match
    // the offsets the task has now, so the one for 0, which the direct write left out, is gone
    // too.
    EXPECT_EQ(pendingReminders(), (QStringList { id + u"-120"_s, id + u"-86400"_s }));
    EXPECT_TRUE(activities().isEmpty());
}

TEST_F(DatePopoverControllerTest, RepeatRulesAreCreatedChangedAndRemoved)
{
    TaskItem *t = task(u"Gym"_s).build();
    m_dates.setTask(t);

    m_dates.setFrequency(int(Frequency::Weekly));
    EXPECT_EQ(t->dueDate(), day(0)) << "a repeating task always has a due date";
    EXPECT_EQ(m_dates.intervalLabel(), u"Every 1 week"_s);

    // Toggled as 6 and then 2, but stored in ascending order.
    m_dates.toggleWeekday(6);
    m_dates.toggleWeekday(2);
    m_dates.setInterval(3);
    EXPECT_EQ(t->recurrenceRule()->weekdays, (QList<qint64> { 2, 6 }));

    // A new frequency keeps the interval of 3 and drops the weekdays chosen for the weekly rule.
    m_dates.setFrequency(int(Frequency::Daily));
    EXPECT_EQ(t->recurrenceRule()->interval, 3);
    EXPECT_TRUE(t->recurrenceRule()->weekdays.isEmpty());
    EXPECT_EQ(m_dates.intervalLabel(), u"Every 3 days"_s);
    EXPECT_EQ(m_dates.repeatMenuTitle(), u"Daily"_s);

    // The interval is held between 1 and 99: 0 becomes 1 and 500 becomes 99.
    m_dates.setInterval(0);
    EXPECT_EQ(t->recurrenceRule()->interval, 1);
    m_dates.setInterval(500);
    EXPECT_EQ(t->recurrenceRule()->interval, 99);

    m_dates.removeRepeat();
    EXPECT_FALSE(t->recurrenceRule().has_value());
    EXPECT_EQ(m_dates.repeatMenuTitle(), u"None"_s);
    // Toggling a weekday without a rule must not bring a rule back.
    m_dates.toggleWeekday(2);
    EXPECT_FALSE(t->recurrenceRule().has_value());
    EXPECT_TRUE(activities().isEmpty());
}

TEST_F(DatePopoverControllerTest, RepeatWeekdaysAreLettersUnderTheCLocale)
{
    const ZonedCalendar cLocale("Europe/Berlin", 1, QLocale::c());
    m_dates.setTask(task(u"Gym"_s).build());
    QStringList labels;
    // The labels run from Sunday to Saturday in single letters, so S and T each occur twice and
    // only the position tells the days apart.
    for (const QVariant &pill : m_dates.weekdayPills())
        labels.append(pill.value<MenuChoice>().label);
    EXPECT_EQ(labels, (QStringList { u"S"_s, u"M"_s, u"T"_s, u"W"_s, u"T"_s, u"F"_s, u"S"_s }));
}

TEST_F(DatePopoverControllerTest, ClearingTheDateKeepsOnlyTheStartDate)
{
    TaskItem *t = task(u"Trip"_s).due(day(3, 8), true).reminders({ 3600 }).duration(90).repeating({}).build();
    t->setStartDate(day(1));
    // The requests have to exist before the date is cleared, or the check that none are left would
    // prove nothing.
    scheduleReminders(t);
    m_dates.setTask(t);
    ASSERT_FALSE(pendingReminders().isEmpty());

    // What hangs on the due date goes with it: the time, the duration, the reminders and the
    // repeat. The start date stands on its own and stays.
    m_dates.clearDate();

    EXPECT_FALSE(t->dueDate().has_value());
    EXPECT_FALSE(t->hasDueTime());
    EXPECT_FALSE(t->durationMinutes().has_value());
    EXPECT_TRUE(t->reminderOffsets().isEmpty());
    EXPECT_FALSE(t->recurrenceData().has_value());
    EXPECT_EQ(t->startDate(), day(1));
    EXPECT_TRUE(pendingReminders().isEmpty());
    EXPECT_TRUE(activities().isEmpty());
}

TEST_F(DatePopoverControllerTest, EditsThatLogNothingStillReachTheOutboxAndTheStore)
{
    TaskItem *t = task(u"Trip"_s).due(day(3)).build();
    m_dates.setTask(t);
    startFromEmptyOutbox();

    m_dates.setTimeEnabled(true);
    m_dates.setReminder(300, true);
    m_dates.setFrequency(int(Frequency::Monthly));

    // Three edits of one task end up as a single upsert.
    EXPECT_EQ(settledOutbox(), (QList<SyncChangeRecorder::Change> { { u"task"_s, t->id(), u"upsert"_s } }));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !context().hasChanges(); }, 3000)) << "autosave writes them";
}

TEST_F(DatePopoverControllerTest, DurationChoicesAndTitle)
{
    TaskItem *t = task(u"Trip"_s).build();
    m_dates.setTask(t);
    EXPECT_EQ(m_dates.durationMenuTitle(), u"None"_s);

    m_dates.setDuration(90);
    EXPECT_EQ(t->durationMinutes(), 90);
    EXPECT_EQ(m_dates.durationMenuTitle(), u"1.5h"_s);
    // Choosing the duration the task already has adds no second line to the log. The empty variant
    // after it is the choice of no duration.
    m_dates.setDuration(90);
    m_dates.setDuration(QVariant());
    EXPECT_FALSE(t->durationMinutes().has_value());
    EXPECT_EQ(activities(), (QStringList { u"edited: duration → 1.5h"_s, u"edited: duration → none"_s }));
}
} // namespace
