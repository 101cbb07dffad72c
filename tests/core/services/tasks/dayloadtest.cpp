/*
 * Checks how many minutes of a day count as busy, and the text that shows them. The fixture's
 * helpers make tasks, calendar events and shared busy blocks around today, and expectLoads passes
 * each case's three lists to DayLoad::minutes. The first test fixes what a single item is worth,
 * the second how items combine: time spans are merged and cut to the day, while untimed work is
 * added on top. The labels are tested from plain numbers.
 */
#include "core/services/tasks/dayload.h"

#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "platform/calendar.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/taskbuilder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class DayLoadTest : public ServicesFixture {
protected:
    // The due time is fixed at 9:00, so two timed tasks made here overlap and do not add up.
    TaskItem *task(std::optional<int> duration, bool timed)
    {
        TaskBuilder builder(context());
        builder.due(day(0, 9), timed);
        if (duration)
            builder.duration(*duration);
        return builder.build();
    }
    ExternalEvent *event(const QDateTime &start, const QDateTime &end, bool allDay = false)
    {
        return context().insert(new ExternalEvent(u"ext"_s, u"Meeting"_s, start, end, allDay));
    }
    // The default hour, 14, keeps a block clear of the tasks at 9:00, so that their minutes add
    // up.
    SharedBusyBlock *busy(bool hasTime, std::optional<int> duration, int hour = 14)
    {
        return context().insert(new SharedBusyBlock(QUuid::createUuid(), day(0, hour), hasTime, duration, day(0)));
    }
    struct Load {
        const char *name;
        QList<TaskItem *> tasks;
        QList<ExternalEvent *> events;
        QList<SharedBusyBlock *> busy;
        qint64 minutes;
    };
    // Each case's items make that many minutes of today.
    void expectLoads(const QList<Load> &cases) const
    {
        const QDate today = Calendar::current().dateOf(day(0));
        for (const Load &c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(DayLoad::minutes(today, c.tasks, c.events, c.busy), c.minutes);
        }
    }
};

TEST_F(DayLoadTest, EachItemCountsByItsOwnRule)
{
    TaskItem *done = task(30, true);
    done->setIsCompleted(true);
    TaskItem *trashed = task(30, true);
    trashed->setIsInTrash(true);

    // A timed task or block without a duration counts 60 minutes, so one of each gives 120. Tasks
    // of 0 and -10 minutes also count 60 each, but both start at 9:00 and merge into 60. Blocks
    // with a duration count at least 15: 10, 0 and -5 give 3 x 15 = 45, while 16 stays 16. Events
    // are cut to whole minutes, 59.5 to 59.
    expectLoads({
        { "nothing", {}, {}, {}, 0 },
        { "completed, trashed and untimed tasks", { done, trashed, task(std::nullopt, false) }, {}, {}, 0 },
        { "untimed task with duration", { task(20, false) }, {}, {}, 20 },
        { "timed task without duration", { task(std::nullopt, true) }, {}, {}, 60 },
        { "timed task with zero or negative duration", { task(0, true), task(-10, true) }, {}, {}, 60 },
        { "timed task and timed busy block without durations",
          { task(std::nullopt, true) },
          {},
          { busy(true, std::nullopt) },
          120 },
        { "event of 59.5 minutes", {}, { event(day(0, 10), day(0, 10, 59).addSecs(30)) }, {}, 59 },
        { "event under a minute or backwards",
          {},
          { event(day(0, 10), day(0, 10).addSecs(59)), event(day(0, 11), day(0, 10)) },
          {},
          0 },
        { "all-day event", {}, { event(day(0), day(3), true) }, {}, 0 },
        { "short busy blocks", {}, {}, { busy(true, 10, 9), busy(true, 0, 10), busy(true, -5, 11) }, 45 },
        { "busy block of 16", {}, {}, { busy(true, 16) }, 16 },
        { "busy block without time", {}, {}, { busy(false, 90) }, 0 },
    });
}

TEST_F(DayLoadTest, OverlappingItemsCountTheTimeTheDayIsBusy)
{
    // Sixty events from 13:00 to 15:30 cover the same 150 minutes, which is all they may count
    // together.
    QList<ExternalEvent *> crowd;
    for (int i = 0; i < 60; ++i)
        crowd.append(event(day(0, 13), day(0, 15, 30)));

    // Overlaps count once: 9:00-10:00 and 9:30-11:00 make 9:00-11:00, or 120 minutes. An untimed
    // task has no place in the day to overlap with, so its 20 minutes are added to the timed 60.
    // Events are cut at midnight: 23:00 to 2:00 leaves 60 for today, and one that spans the whole
    // day leaves 1440, with the meeting inside it adding nothing.
    expectLoads({
        { "task and event at the same time", { task(45, true) }, { event(day(0, 9), day(0, 9, 45)) }, {}, 45 },
        { "events that overlap in part",
          {},
          { event(day(0, 9), day(0, 10)), event(day(0, 9, 30), day(0, 11)) },
          {},
          120 },
        { "an event inside another", {}, { event(day(0, 9), day(0, 12)), event(day(0, 10), day(0, 11)) }, {}, 180 },
        { "events that touch", {}, { event(day(0, 9), day(0, 10)), event(day(0, 10), day(0, 11)) }, {}, 120 },
        { "sixty copies of one meeting", {}, crowd, {}, 150 },
        { "busy block inside a task", { task(120, true) }, {}, { busy(true, 30, 10) }, 120 },
        { "untimed task beside a timed one", { task(20, false), task(std::nullopt, true) }, {}, {}, 80 },
        { "event into the next day", {}, { event(day(0, 23), day(1, 2)) }, {}, 60 },
        { "event from the day before", {}, { event(day(-1, 22), day(0, 1)) }, {}, 60 },
        { "events over the whole day and beyond",
          {},
          { event(day(-1, 12), day(1, 12)), event(day(0, 8), day(0, 9)) },
          {},
          1440 },
    });
}

TEST_F(DayLoadTest, LabelsSayHowMuchIsPlanned)
{
    // A part that is zero is left out, so 120 reads 2h and 45 reads 45m. Hours do not roll over
    // into days: 1500 minutes are 25h. Zero and negative loads read as free.
    const struct {
        qint64 minutes;
        QString label;
    } cases[] = {
        { -5, u"free"_s },          { 0, u"free"_s },           { 1, u"1m planned"_s },   { 45, u"45m planned"_s },
        { 60, u"1h planned"_s },    { 61, u"1h 1m planned"_s }, { 120, u"2h planned"_s }, { 125, u"2h 5m planned"_s },
        { 1500, u"25h planned"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DayLoad::label(c.minutes), c.label) << c.minutes;
}
} // namespace
