/*
 * Checks the length a timeline item reports and how calendarLayoutBlocks turns a day's items into
 * blocks, lanes and folds. Fixture helpers build the items, and the layout is rendered as short
 * strings so that a table row can state the whole expected result. Minutes count from midnight on
 * the wall clock, so 540 is 09:00, and lanes count from 0. The strings are compared as lists, so
 * the order of blocks and folds is checked too.
 */
#include "core/services/calendar/timelineitem.h"

#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin; the clocks go back on 25 October at 03:00.
class TimelineLayoutTest : public ServicesFixture {
protected:
    TimelineItem event(const QString &title, const QDateTime &start, double minutes)
    {
        // Going through milliseconds keeps fractions: 20.5 minutes become 1,230,000 ms. A negative
        // length gives an event that ends before it starts, which one case below relies on.
        auto *record =
            context().insert(new ExternalEvent(title, title, start, start.addMSecs(qint64(minutes * 60000)), false));
        return TimelineItem(*record);
    }
    TimelineItem busy(const QDateTime &start, std::optional<int> minutes)
    {
        return TimelineItem(*context().insert(new SharedBusyBlock(QUuid::createUuid(), start, true, minutes, start)));
    }
    // The due time flag is set even when there is no due date, so an undated task differs from a
    // timed one only in its missing date.
    TimelineItem timedTask(const QString &title, const std::optional<QDateTime> &due, std::optional<int> minutes)
    {
        TaskItem *t = task(title).build();
        t->setDueDate(due);
        t->setHasDueTime(true);
        t->setDurationMinutes(minutes);
        return TimelineItem(*t);
    }
    // Each block as "start-end lane/lanes".
    static QStringList placed(const CalendarDayLayout &layout)
    {
        QStringList texts;
        for (const CalendarBlockLayout &b : layout.blocks)
            texts.append(u"%1-%2 %3/%4"_s.arg(b.startMinutes).arg(b.endMinutes).arg(b.lane).arg(b.laneCount));
        return texts;
    }
    // Each fold as "start-end +count lane/lanes".
    static QStringList folded(const CalendarDayLayout &layout)
    {
        QStringList texts;
        // "540-600 +2 3/4" reads as a fold from 09:00 to 10:00 that stands for two items, in the
        // last of four lanes.
        for (const CalendarLaneFold &f : layout.folds)
            texts.append(
                u"%1-%2 +%3 %4/%5"_s.arg(f.startMinutes).arg(f.endMinutes).arg(f.count).arg(f.lane).arg(f.laneCount));
        return texts;
    }
    // `count` events of `minutes` each, starting `apart` minutes after one another from `first`.
    QList<TimelineItem> events(int count, const QDateTime &first, double minutes, int apart = 0)
    {
        QList<TimelineItem> items;
        // With `apart` left at 0 all events share one start, which is the quickest way to a crowd
        // that needs `count` lanes.
        for (int i = 0; i < count; ++i)
            items.append(event(u"E%1"_s.arg(i), first.addSecs(qint64(i) * apart * 60), minutes));
        return items;
    }
};
} // namespace

TEST_F(TimelineLayoutTest, ItemsHaveTheirKindsIdAndALengthOfAtLeastAQuarterHour)
{
    const TimelineItem undated = timedTask(u"undated"_s, std::nullopt, 30);
    // Zero means different things by kind: a task of 0 minutes gets the same 60 as one without a
    // length, while a busy block of 0 is raised to the minimum of 15. Only a busy block with no
    // length at all gets 60.
    const struct {
        const char *name;
        TimelineItem item;
        double minutes;
    } cases[] = {
        { "task of 45", timedTask(u"a"_s, day(0, 9), 45), 45 },
        { "task of 5", timedTask(u"b"_s, day(0, 9), 5), 15 },
        { "task of 0", timedTask(u"c"_s, day(0, 9), 0), 60 },
        { "task without length", timedTask(u"d"_s, day(0, 9), std::nullopt), 60 },
        { "event of 5", event(u"e"_s, day(0, 9), 5), 15 },
        { "event keeps fractions", event(u"f"_s, day(0, 9), 20.5), 20.5 },
        { "event ending before it starts", event(u"g"_s, day(0, 9), -30), 15 },
        { "busy of 0", busy(day(0, 9), 0), 15 },
        { "busy without length", busy(day(0, 9), std::nullopt), 60 },
        { "busy of 90", busy(day(0, 9), 90), 90 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.durationMinutes(), c.minutes);
    }
    EXPECT_EQ(undated.startDate(), std::nullopt);
    EXPECT_EQ(undated.id(), u"task-"_s + UuidText::format(undated.task()->id()));
    // The cases are picked by position here: 7 is "busy of 0" and 4 is "event of 5". A row
    // inserted above them shifts these checks to other items.
    EXPECT_TRUE(cases[7].item.id().startsWith(u"busy-"_s));
    EXPECT_EQ(cases[4].item.kind(), TimelineItem::Kind::Event);
    EXPECT_EQ(cases[4].item.task(), nullptr);
}

TEST_F(TimelineLayoutTest, OverlapsShareClustersAndLanesAreReused)
{
    // The chain of four is given out of order and comes back sorted by start. C starts at 600,
    // just as A ends, so it takes over lane 0; D starts at 660, when B and C are both over, so it
    // opens a new cluster with a single lane. In the last case X finds lanes 0 and 1 taken until
    // 690 and 645 and needs a third, and its 10 minutes are drawn as 15.
    const struct {
        const char *name;
        QList<TimelineItem> items;
        QStringList blocks;
    } cases[] = {
        { "nothing", {}, {} },
        { "chain of four",
          { event(u"D"_s, day(0, 11), 30), event(u"C"_s, day(0, 10), 60), event(u"A"_s, day(0, 9), 60),
            event(u"B"_s, day(0, 9, 30), 60) },
          { u"540-600 0/2"_s, u"570-630 1/2"_s, u"600-660 0/2"_s, u"660-690 0/1"_s } },
        { "same start, longer first",
          { timedTask(u"short"_s, day(0, 8), 30), timedTask(u"long"_s, day(0, 8), 120) },
          { u"480-600 0/2"_s, u"480-510 1/2"_s } },
        { "undated left out, late task cut at midnight, seconds ignored",
          { timedTask(u"undated"_s, std::nullopt, 30), timedTask(u"late"_s, day(0, 23, 30), 90),
            event(u"seconds"_s, day(0, 9).addSecs(59), 30) },
          { u"540-570 0/1"_s, u"1410-1440 0/1"_s } },
        { "a start on another date counts its time of day", { busy(day(-3, 7), 30) }, { u"420-450 0/1"_s } },
        { "chain without A and C overlapping is one cluster",
          { event(u"A"_s, day(0, 9), 60), event(u"B"_s, day(0, 9, 45), 60), event(u"C"_s, day(0, 10, 30), 60),
            event(u"X"_s, day(0, 10, 40), 10) },
          { u"540-600 0/3"_s, u"585-645 1/3"_s, u"630-690 0/3"_s, u"640-655 2/3"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placed(calendarLayoutBlocks(c.items)), c.blocks);
    }
}

TEST_F(TimelineLayoutTest, BlocksEndAtTheWallClockTimeAcrossClockChanges)
{
    // Adding seconds to midnight counts elapsed time, not wall time. In autumn the hour from 02:00
    // runs twice, so 195 minutes after midnight the clock shows 02:15, which is minute 135. In
    // spring that hour is skipped, so an event of 60 minutes covers 120 on the wall.
    const QDateTime autumnMidnight = m_calendar.at(2026, 10, 25);
    const QDateTime springMidnight = m_calendar.at(2026, 3, 29);
    const struct {
        const char *name;
        QList<TimelineItem> items;
        QStringList blocks;
    } cases[] = {
        // 01:30 summer time plus 90 minutes is 02:00 winter time; the event at 02:15 winter time
        // starts after it on the wall and needs no second lane.
        { "autumn",
          { event(u"A"_s, autumnMidnight.addSecs(90 * 60), 90), event(u"B"_s, autumnMidnight.addSecs(195 * 60), 30) },
          { u"90-120 0/1"_s, u"135-165 0/1"_s } },
        // 01:30 plus an hour is 03:30 on the wall.
        { "spring", { event(u"A"_s, springMidnight.addSecs(90 * 60), 60) }, { u"90-210 0/1"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placed(calendarLayoutBlocks(c.items)), c.blocks);
    }
}

TEST_F(TimelineLayoutTest, CrowdedRunsKeepToTheLaneLimitAndFoldTheRest)
{
    // Once something folds, only maxLanes - 1 lanes hold blocks. In "62 a minute apart" the first
    // two events take lanes 0 and 1, and the two starting at 630 and 631 reuse them, which makes 4
    // placed. The other 58 start from 572 to 629: 28 before 10:00 and 30 after. In the run from
    // 9:45 the events at 585 and 645 are placed; six of the rest start before 11:00 and two after.
    const struct {
        const char *name;
        QList<TimelineItem> items;
        int maxLanes;
        qsizetype placedCount;
        QStringList folds;
    } cases[] = {
        { "as many as the lanes: nothing folds", events(4, day(0, 9), 60), 4, 4, {} },
        { "one more than the lanes: the last lane folds two", events(5, day(0, 9), 60), 4, 3, { u"540-600 +2 3/4"_s } },
        { "31 at once", events(31, day(0, 9), 60), 6, 5, { u"540-600 +26 5/6"_s } },
        { "62 at once in a column one lane wide", events(62, day(0, 9), 60), 1, 0, { u"540-600 +62 0/1"_s } },
        // Starting a minute apart they overlap all morning: folds by the hour they start in.
        { "62 a minute apart", events(62, day(0, 9, 30), 60, 1), 3, 4, { u"570-600 +28 2/3"_s, u"600-660 +30 2/3"_s } },
        // A fold starting late in its hour joins the next hour's.
        { "a run from 9:45", events(10, day(0, 9, 45), 60, 10), 2, 2, { u"585-660 +6 1/2"_s, u"660-720 +2 1/2"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarDayLayout layout = calendarLayoutBlocks(c.items, c.maxLanes);
        EXPECT_EQ(layout.blocks.size(), c.placedCount);
        EXPECT_EQ(folded(layout), c.folds);
        // The sum matches the number of items only because every item in these cases has a start;
        // undated ones are left out of a layout and would make it fall short.
        qsizetype shown = layout.blocks.size();
        for (const CalendarLaneFold &fold : layout.folds)
            shown += fold.count;
        EXPECT_EQ(shown, c.items.size()) << "every item is placed or counted";
        for (const CalendarBlockLayout &block : layout.blocks) {
            EXPECT_LT(block.lane, block.laneCount);
            EXPECT_LE(block.laneCount, c.maxLanes);
            // Without folds the last lane is open to blocks, as when four items fill four lanes.
            if (!c.folds.isEmpty()) {
                EXPECT_LT(block.lane, c.maxLanes - 1) << "the last lane is the folds'";
            }
        }
    }
}
