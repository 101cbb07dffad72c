/*
 * Checks how a gesture on a habit's day changes its check-in list, and what it leaves behind: a
 * line of activity, a saved context and a queued sync change. Tests insert a habit, empty the
 * outbox, call adjust() and compare these results. Days are given as offsets from today, so -1 is
 * yesterday.
 */
#include "core/services/habits/habitcheckins.h"

#include "core/models/activityevent.h"
#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"
#include "tests/support/habitbuilder.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;

// "Now" is Wednesday, 11 March 2026, 10:00 in Berlin.
class HabitCheckInsTest : public ServicesFixture {
protected:
    // The outbox is emptied after the insertion, so that it later shows what the edits queued and
    // not the new habit itself.
    Habit *habit(int target, const QList<QDateTime> &checkIns = {}, bool shared = false)
    {
        Habit *made = HabitBuilder(u"Read"_s).target(target).checkedIn(checkIns).shared(shared).insertInto(context());
        startFromEmptyOutbox();
        return made;
    }
    // Gives "action: detail" for the recorded events. A failed fetch reads as no activity.
    [[nodiscard]] QStringList activity() const
    {
        QStringList lines;
        for (const ActivityEvent *event : context().fetch<ActivityEvent>().valueOr({}))
            lines.append(event->action() + u": "_s + event->detail());
        return lines;
    }
    // The default hour is an arbitrary afternoon time; the stored check-in does not keep it.
    void adjust(Habit *habit, int dayOffset, HabitDayAdjust action, int hour = 15)
    {
        HabitCheckIns::adjust(*habit, day(dayOffset, hour), action, context());
    }
};

TEST_F(HabitCheckInsTest, GesturesFillADayUpToTheTargetAndEmptyIt)
{
    struct Step {
        HabitDayAdjust action;
        int countAfter;
        const char *activity; // empty when nothing is recorded
    };
    struct Case {
        const char *name;
        int target;
        int startCount;
        QList<Step> steps;
    };
    using A = HabitDayAdjust;
    // In the case above the target, 4 check-ins already exceed 2, so an increment adds nothing. A
    // decrement leaves 3, recorded as "3 of 2", and since 3 still reaches the target, the tap
    // clears the day.
    const Case cases[] = {
        { "target 1: a tap checks in, the next one clears",
          1,
          0,
          { { A::Tap, 1, "checkedIn: Yesterday" }, { A::Tap, 0, "uncompleted: Yesterday" } } },
        { "target 0 acts as 1 and its detail is the day alone", 0, 0, { { A::Tap, 1, "checkedIn: Yesterday" } } },
        { "target 3: increment stops at the target, a tap then clears",
          3,
          1,
          { { A::Increment, 2, "checkedIn: 2 of 3, Yesterday" },
            { A::Increment, 3, "checkedIn: 3 of 3, Yesterday" },
            { A::Increment, 3, "" },
            { A::Tap, 0, "uncompleted: 0 of 3, Yesterday" } } },
        { "above the target: tap clears, increment does nothing, decrement removes one",
          2,
          4,
          { { A::Increment, 4, "" },
            { A::Decrement, 3, "uncompleted: 3 of 2, Yesterday" },
            { A::Tap, 0, "uncompleted: 0 of 2, Yesterday" } } },
        { "decrement and clear on an empty day record nothing",
          2,
          0,
          { { A::Decrement, 0, "" }, { A::Clear, 0, "" } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        context().removeAll();
        // The same instant is repeated startCount times; equal entries count as separate
        // check-ins.
        Habit *h = habit(c.target, QList<QDateTime>(c.startCount, day(-1, 6)));
        for (const Step &step : c.steps) {
            // Activity piles up over the steps of a case, so a step is judged by how much the list
            // grows.
            const qsizetype before = activity().size();
            adjust(h, -1, step.action);
            EXPECT_EQ(HabitMetrics::checkInCount(*h, day(-1)), step.countAfter);
            if (QString::fromUtf8(step.activity).isEmpty()) {
                EXPECT_EQ(activity().size(), before);
            } else {
                ASSERT_EQ(activity().size(), before + 1);
                EXPECT_EQ(activity().constLast(), QString::fromUtf8(step.activity));
            }
        }
    }
}

TEST_F(HabitCheckInsTest, ACheckInIsTheStartOfItsDayAppended)
{
    Habit *h = habit(1, { day(-3, 9) });

    adjust(h, 0, HabitDayAdjust::Tap, 22);
    adjust(h, -12, HabitDayAdjust::Tap); // long before the habit was created

    // The tap at 22:00 is stored as midnight, while the older 9:00 entry keeps its time. New
    // entries go to the end even when their day is earlier, so the list is not sorted by date.
    EXPECT_EQ(h->checkInDays(), (QList<QDateTime> { day(-3, 9), day(0), day(-12) }));
    EXPECT_EQ(activity(), (QStringList { u"checkedIn: Today"_s, u"checkedIn: Fri, Feb 27"_s }));
}

TEST_F(HabitCheckInsTest, FutureDaysCannotBeEdited)
{
    Habit *h = habit(1);

    // Midnight tomorrow is the first moment of the next day, so this tests the nearest day that
    // must be refused.
    adjust(h, 1, HabitDayAdjust::Tap, 0);

    EXPECT_TRUE(h->checkInDays().isEmpty());
    EXPECT_TRUE(activity().isEmpty());
    EXPECT_TRUE(outbox().isEmpty());
}

TEST_F(HabitCheckInsTest, RemovingOneTakesTheLastEntryOfThatDayInListOrder)
{
    // Entries arrive by sync in any order and at any time of day.
    Habit *h = habit(3, { day(-1, 20), day(-2, 8), day(-1, 7), day(0, 9) });

    // Yesterday's entries are 20:00 and then 7:00. The 7:00 one goes because it stands later in
    // the list, although it is earlier in time.
    adjust(h, -1, HabitDayAdjust::Decrement);

    EXPECT_EQ(h->checkInDays(), (QList<QDateTime> { day(-1, 20), day(-2, 8), day(0, 9) }));
}

TEST_F(HabitCheckInsTest, ClearingADayKeepsTheOtherDaysInOrder)
{
    Habit *h = habit(3, { day(-1, 20), day(-2, 8), day(-1, 7), day(0, 9) });

    adjust(h, -1, HabitDayAdjust::Clear);

    EXPECT_EQ(h->checkInDays(), (QList<QDateTime> { day(-2, 8), day(0, 9) }));
}

TEST_F(HabitCheckInsTest, EveryEditIsSavedAndQueuedOnceForSync)
{
    Habit *personal = habit(1);
    Habit *together = HabitBuilder(u"Walk"_s).shared().insertInto(context());
    // "Walk" was inserted after habit() had emptied the outbox, so it has to be emptied again.
    startFromEmptyOutbox();

    adjust(personal, 0, HabitDayAdjust::Tap);
    adjust(together, 0, HabitDayAdjust::Tap);

    // adjust() saves by itself; the caller has nothing left to save.
    EXPECT_FALSE(context().hasChanges());
    const QList<ActivityEvent *> events = context().fetch<ActivityEvent>().valueOr({});
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[1]->entityKind(), u"habit"_s);
    EXPECT_EQ(events[1]->entityID(), together->id());
    EXPECT_EQ(events[1]->entityTitle(), u"Walk"_s);
    EXPECT_TRUE(events[1]->isShared());
    settle();
    // Two edits queue three changes: both habits, but activity for the shared one alone. The
    // personal event exists locally and is not sent.
    EXPECT_EQ(outbox(),
              (QList<Change> { { u"habit"_s, personal->id(), u"upsert"_s },
                               { u"habit"_s, together->id(), u"upsert"_s },
                               { u"activity"_s, events[1]->id(), u"upsert"_s } }));
}

TEST_F(HabitCheckInsTest, AFailedSaveKeepsTheEditAndStillReportsIt)
{
    Habit *h = habit(1);
    // Set after the habit is inserted, so that the save that fails is the edit's own.
    context().failNextSave(u"disk full"_s);

    adjust(h, 0, HabitDayAdjust::Tap);

    // The failed save does not roll the check-in back.
    EXPECT_EQ(h->checkInDays().size(), 1);
    EXPECT_EQ(activity(), QStringList { u"checkedIn: Today"_s });
}
} // namespace
