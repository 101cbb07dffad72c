/*
 * Tests how open tasks are spread over a four-quadrant grid by priority and how the grid's actions
 * change them. grid() filters and sorts a list of tasks, compare() gives the order within a
 * quadrant, and MatrixQuadrants translates between quadrants, priorities and labels. assign()
 * gives the tasks named in a dropped text the quadrant's priority, while add() parses a typed line
 * into a new task. Both write to the model context, so their tests also read the activity log and,
 * after settle(), the sync outbox. The due time test at the end uses TaskActions and does not
 * involve the grid.
 */
#include "core/services/matrix/eisenhowermatrix.h"

#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskdragpayload.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using ::testing::IsSupersetOf;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class EisenhowerMatrixTest : public ServicesFixture {
protected:
    // The quadrant's enum value is the index into the grid's array, so the two orders have to
    // agree.
    [[nodiscard]] QStringList titlesIn(MatrixQuadrant quadrant) const
    {
        return titlesOf(EisenhowerMatrix::grid(allTasks()).quadrants[size_t(quadrant)]);
    }
    // The space before the detail is added even when the detail is empty, which is why the
    // expected line for a creation ends in a blank.
    [[nodiscard]] QStringList activity() const
    {
        QStringList lines;
        for (const ActivityEvent *event : context().fetch<ActivityEvent>().valueOr({}))
            lines.append(event->entityTitle() + u": "_s + event->action() + u' ' + event->detail());
        return lines;
    }
    static SyncChangeRecorder::Change upsert(const QUuid &id) { return { u"task"_s, id, u"upsert"_s }; }
};

TEST_F(EisenhowerMatrixTest, QuadrantsHoldOpenTopLevelTasksOfTheirPriorityInMatrixOrder)
{
    // Created nine days back yet expected after order 1, because sort order is compared before
    // creation date.
    task(u"undated order 2"_s).priority(2).sortOrder(2).createdAt(day(-9)).build();
    task(u"undated order 1"_s).priority(2).sortOrder(1).build();
    // Built before the 09:00 task, so insertion order alone would give the wrong result.
    task(u"tomorrow 17:00"_s).priority(2).due(day(1, 17), true).build();
    task(u"tomorrow 09:00"_s).priority(2).due(day(1, 9), true).build();
    // Equal priority and sort order leave the creation date to decide, older first.
    task(u"same, newer"_s).priority(3).sortOrder(5).createdAt(day(-1)).build();
    task(u"same, older"_s).priority(3).sortOrder(5).createdAt(day(-3)).build();
    TaskItem *parent = task(u"low parent"_s).priority(1).build();
    task(u"subtask"_s).priority(1).subtaskOf(parent).build();
    task(u"done"_s).priority(1).completed().build();
    task(u"trashed"_s).priority(0).trashed().build();
    task(u"shared"_s).priority(0).shared().build();
    // No quadrant stands for priority 5, so this task is shown nowhere but still counts as open.
    task(u"priority five"_s).priority(5).build();

    EXPECT_EQ(titlesIn(MatrixQuadrant::UrgentImportant), (QStringList { u"same, older"_s, u"same, newer"_s }));
    EXPECT_EQ(titlesIn(MatrixQuadrant::NotUrgentImportant),
              (QStringList { u"tomorrow 09:00"_s, u"tomorrow 17:00"_s, u"undated order 1"_s, u"undated order 2"_s }));
    EXPECT_EQ(titlesIn(MatrixQuadrant::UrgentUnimportant), (QStringList { u"low parent"_s }));
    EXPECT_EQ(titlesIn(MatrixQuadrant::NotUrgentUnimportant), (QStringList { u"shared"_s }));
    // The subtask, the completed and the trashed task are left out: 2 undated, 2 for tomorrow, 2
    // same, the parent, the shared one and priority five make 9.
    EXPECT_EQ(EisenhowerMatrix::grid(allTasks()).openCount, 9);
    EXPECT_EQ(EisenhowerMatrix::grid({}).openCount, 0);
}

// Many tasks whose keys tie in every way the order has: the grid holds each shown task once, in
// the quadrant of its priority, ordered as comparing the tasks themselves orders them, with ties in
// insertion order. The same instant given in local time and in UTC is one due date.
TEST_F(EisenhowerMatrixTest, TheGridHoldsEachTaskOnceInTheOrderOfComparingTasks)
{
    // The second entry is the first instant written in UTC, so comparing clock readings instead of
    // instants would separate them.
    const QDateTime due[] = { day(2, 9), day(2, 9).toUTC(), day(-1, 18), day(0) };
    QList<TaskItem *> shown;
    for (int i = 0; i < 96; ++i) {
        TaskBuilder builder = task(u"task %1"_s.arg(i));
        // The moduli make the keys collide. Tasks 1 and 61 agree in all of them, with priority 2,
        // sort order 2, creation at day(-1) and the first due date, so only insertion order can
        // separate them. Priorities run from 0 to 4.
        builder.priority((i * 7) % 5).sortOrder(double((i * 5) % 3)).createdAt(day(-(i % 2)));
        if (i % 3 != 0)
            builder.due(due[(i / 3) % 4], true);
        if (i % 11 == 0)
            builder.completed();
        TaskItem *made = builder.build();
        if (i % 11 != 0)
            shown.append(made);
    }

    const EisenhowerMatrix::Grid grid = EisenhowerMatrix::grid(allTasks());
    // The 9 multiples of 11 below 96 are completed, which leaves 87 open tasks, those of priority
    // 4 included.
    EXPECT_EQ(grid.openCount, shown.size());
    QList<TaskItem *> seen;
    for (const MatrixQuadrant quadrant : MatrixQuadrants::all()) {
        const QList<TaskItem *> &tasks = grid.quadrants[size_t(quadrant)];
        SCOPED_TRACE(MatrixQuadrants::numeral(quadrant).toStdString());
        for (qsizetype i = 0; i < tasks.size(); ++i) {
            EXPECT_EQ(tasks[i]->priority(), MatrixQuadrants::priorityOf(quadrant));
            if (i == 0)
                continue;
            // compare() returns 0 on a full tie, which insertion order then has to settle.
            // Checking neighbours is enough, as the order carries along the list.
            const int order = EisenhowerMatrix::compare(*tasks[i - 1], *tasks[i]);
            EXPECT_TRUE(order < 0 || (order == 0 && tasks[i - 1]->insertionOrder() < tasks[i]->insertionOrder()))
                << qPrintable(tasks[i - 1]->title()) << " before " << qPrintable(tasks[i]->title());
        }
        seen.append(tasks);
    }
    // Drops the tasks of priority 4, which the grid counts as open but puts in no quadrant.
    const QList<TaskItem *> ofAQuadrant = [&shown] {
        QList<TaskItem *> tasks;
        std::copy_if(shown.cbegin(), shown.cend(), std::back_inserter(tasks),
                     [](const TaskItem *task) { return task->priority() <= 3; });
        return tasks;
    }();
    // Order was checked within each quadrant above; this catches tasks that are lost or appear
    // twice.
    EXPECT_THAT(seen, ::testing::UnorderedElementsAreArray(ofAQuadrant));
}

TEST_F(EisenhowerMatrixTest, QuadrantsStandForPrioritiesAndNameThemselves)
{
    struct Case {
        MatrixQuadrant quadrant;
        int priority;
        QString numeral;
        QString title;
        QString symbol;
    };
    const Case cases[] = {
        { MatrixQuadrant::UrgentImportant, 3, u"I"_s, u"Urgent & Important"_s, u"flame"_s },
        { MatrixQuadrant::NotUrgentImportant, 2, u"II"_s, u"Not Urgent & Important"_s, u"target"_s },
        { MatrixQuadrant::UrgentUnimportant, 1, u"III"_s, u"Urgent & Unimportant"_s, u"bolt"_s },
        { MatrixQuadrant::NotUrgentUnimportant, 0, u"IV"_s, u"Not Urgent & Unimportant"_s, u"tray"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.numeral.toStdString());
        EXPECT_EQ(MatrixQuadrants::priorityOf(c.quadrant), c.priority);
        EXPECT_EQ(MatrixQuadrants::ofPriority(c.priority), c.quadrant);
        EXPECT_EQ(MatrixQuadrants::numeral(c.quadrant), c.numeral);
        EXPECT_EQ(MatrixQuadrants::title(c.quadrant), c.title);
        EXPECT_EQ(MatrixQuadrants::emptySymbol(c.quadrant), c.symbol);
    }
    EXPECT_EQ(MatrixQuadrants::ofPriority(5), std::nullopt);
    EXPECT_EQ(MatrixQuadrants::menuLabel(MatrixQuadrant::NotUrgentImportant), u"II \u00B7 Not Urgent & Important"_s);
}

TEST_F(EisenhowerMatrixTest, NextSortOrderIsOnePastTheLargest)
{
    const struct {
        QList<double> orders;
        double next;
    } cases[] = { { {}, 1 }, { { 3, 7, -2 }, 8 }, { { 4.5 }, 5.5 } };
    // An empty list starts at 1. Otherwise the largest value counts wherever it stands: 7 gives 8,
    // and 4.5 gives 5.5 without rounding.
    for (const auto &c : cases) {
        QList<TaskItem *> tasks;
        for (const double order : c.orders)
            tasks.append(task(u"t"_s).sortOrder(order).build());
        EXPECT_EQ(EisenhowerMatrix::nextSortOrder(tasks), c.next);
    }
}

TEST_F(EisenhowerMatrixTest, DropMovesTheNamedTasksAndLogsAndQueuesEach)
{
    TaskItem *open = task(u"open"_s).priority(0).build();
    TaskItem *done = task(u"done elsewhere"_s).priority(1).completed().build();
    TaskItem *already = task(u"already there"_s).priority(3).build();
    ASSERT_TRUE(context().save().isOk());
    startFromEmptyOutbox();
    // Taken before the clock moves on, so an unwanted write to this task would show as a later
    // time.
    const QDateTime untouched = already->modifiedAt();
    m_clock.advance(60);

    // Mixes three real tasks with a line that is no id and an id that no task has. The last two
    // are skipped without stopping the rest.
    const QString text =
        TaskDragPayload::encode({ open, done, already }) + u"\nnot a task\n"_s + UuidText::format(QUuid::createUuid());
    // Counts changed tasks only: the completed one moves as well, while the one already at
    // priority 3 is not counted.
    EXPECT_EQ(EisenhowerMatrix::assign(text, MatrixQuadrant::UrgentImportant, context()), 2);
    settle();

    EXPECT_EQ(open->priority(), 3);
    EXPECT_EQ(done->priority(), 3);
    EXPECT_EQ(open->modifiedAt(), m_clock.now());
    EXPECT_EQ(already->modifiedAt(), untouched);
    EXPECT_EQ(
        activity(),
        (QStringList { u"open: edited priority \u2192 High"_s, u"done elsewhere: edited priority \u2192 High"_s }));
    // A superset match tolerates other entries queued beside the two tasks.
    EXPECT_THAT(outbox(), IsSupersetOf({ upsert(open->id()), upsert(done->id()) }));
    EXPECT_FALSE(context().hasChanges());

    EXPECT_EQ(EisenhowerMatrix::assign(u"plain words"_s, MatrixQuadrant::NotUrgentImportant, context()), 0);
    EXPECT_EQ(open->priority(), 3);
}

TEST_F(EisenhowerMatrixTest, AddMakesAnInboxTaskOfTheQuadrantsPriority)
{
    auto *inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, -1, true));
    ASSERT_TRUE(context().save().isOk());
    startFromEmptyOutbox();
    struct Case {
        QString line;
        MatrixQuadrant quadrant;
        QString title;
        int priority;
        std::optional<QDateTime> due;
        bool hasTime;
    };
    // Date words leave the title and set the due date. In the second line !high is taken out too,
    // but the quadrant's priority 0 wins over it. A line that is nothing but a tag keeps its text
    // as the title and gets no tag.
    const Case cases[] = {
        { u"pay rent tomorrow 5pm"_s, MatrixQuadrant::NotUrgentImportant, u"pay rent"_s, 2, day(1, 17), true },
        { u"call the bank !high today"_s, MatrixQuadrant::NotUrgentUnimportant, u"call the bank"_s, 0, day(0), false },
        { u"#errands"_s, MatrixQuadrant::UrgentImportant, u"#errands"_s, 3, std::nullopt, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        TaskItem *made = EisenhowerMatrix::add(c.line, c.quadrant, 5.5, context());
        settle();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->title(), c.title);
        EXPECT_EQ(made->priority(), c.priority);
        EXPECT_EQ(made->dueDate(), c.due);
        EXPECT_EQ(made->hasDueTime(), c.hasTime);
        EXPECT_EQ(made->list(), inbox);
        EXPECT_EQ(made->sortOrder(), 5.5);
        EXPECT_TRUE(made->tags().isEmpty());
        // A due time alone adds no reminder, as the 17:00 case shows.
        EXPECT_TRUE(made->reminderOffsets().isEmpty());
        // constLast() needs a non-empty list.
        ASSERT_FALSE(activity().isEmpty());
        EXPECT_EQ(activity().constLast(), made->title() + u": created "_s);
        EXPECT_THAT(outbox(), IsSupersetOf({ upsert(made->id()) }));
    }
    TaskItem *daily = EisenhowerMatrix::add(u"water plants every day"_s, MatrixQuadrant::UrgentImportant, 1, context());
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->recurrenceRule().has_value());

    // The context already holds the tasks added above, so a blank line is checked by an unchanged
    // count.
    const auto before = allTasks().size();
    EXPECT_EQ(EisenhowerMatrix::add(u"   "_s, MatrixQuadrant::UrgentImportant, 1, context()), nullptr);
    EXPECT_EQ(allTasks().size(), before);
}

TEST_F(EisenhowerMatrixTest, TurningTheTimeOnMovesMidnightToNineAndKeepsOtherTimes)
{
    TaskItem *midnight = task(u"midnight"_s).due(day(2)).build();
    TaskItem *afternoon = task(u"afternoon"_s).due(day(2, 14, 30), true).build();

    // Nine o'clock comes from the caller here and replaces the midnight of the stored date.
    TaskActions::setDueTime(*midnight, QTime(9, 0), context());
    // Without a time only the flag is cleared: 14:30 stays in the due date, while the log shows
    // the day alone.
    TaskActions::setDueTime(*afternoon, std::nullopt, context());

    EXPECT_EQ(midnight->dueDate(), day(2, 9));
    EXPECT_TRUE(midnight->hasDueTime());
    EXPECT_EQ(afternoon->dueDate(), day(2, 14, 30));
    EXPECT_FALSE(afternoon->hasDueTime());
    EXPECT_EQ(activity(),
              (QStringList { u"midnight: edited due \u2192 Fri, Mar 13, 9:00 AM"_s,
                             u"afternoon: edited due \u2192 Fri, Mar 13"_s }));
}
} // namespace
