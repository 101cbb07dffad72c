/*
 * Checks the numbers shown beside the sidebar's entries: day, Inbox and state totals, and counts
 * per list, tag and saved filter. A test puts records into the fixture's store, then calls
 * counts(), which hands the tasks and filters to SidebarCounts::compute with a scope and the
 * current day window. The result is compared with numbers worked out by hand. Counts per record
 * are keyed by id, so the records have to be inserted before an expectation is built.
 */
#include "core/services/sidebar/sidebarcounts.h"

#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/taskdaywindow.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class SidebarCountsTest : public ServicesFixture {
protected:
    [[nodiscard]] SidebarCounts counts(ViewScope scope = ViewScope::Combined) const
    {
        return SidebarCounts::compute(allTasks(), context().fetch(FetchDescriptor<SavedFilter> {}).valueOr({}), scope,
                                      std::nullopt, TaskDayWindow(Calendar::current()));
    }
    // With no criteria the setter is not called, so the filter keeps the state its constructor
    // gave it.
    SavedFilter *filter(const QString &name, const std::optional<FilterCriteria> &criteria)
    {
        auto *filter = context().insert(new SavedFilter(name));
        if (criteria)
            filter->setCriteria(*criteria);
        return filter;
    }
};
} // namespace

TEST_F(SidebarCountsTest, EmptyStoreCountsNothing)
{
    EXPECT_EQ(counts(), SidebarCounts {});
}

TEST_F(SidebarCountsTest, EachTaskCountsWhereItsStateAndDueDayPutIt)
{
    auto *inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, 0, true));
    auto *work = context().insert(new TaskList(u"Work"_s));
    auto *red = context().insert(new Tag(u"red"_s));
    auto *blue = context().insert(new Tag(u"blue"_s));
    FilterCriteria withDone;
    withDone.includeCompleted = true;
    SavedFilter *everything = filter(u"Everything"_s, withDone);
    FilterCriteria text;
    text.text = u"call"_s;
    SavedFilter *calls = filter(u"Calls"_s, text);

    // Yesterday's open task counts for today but not for the next seven days, and adds one to Work
    // and to both tags.
    task(u"call, overdue"_s).due(day(-1)).in(work).tagged(red).tagged(blue).build();
    task(u"due tonight"_s).due(day(0, 23, 30), true).in(inbox).build();
    task(u"in six days"_s).due(day(6)).tagged(red).build();
    // The seven-day window holds today and the six days after it: 17 March is inside, 18 March is
    // outside. This task still adds to Work and to the open total.
    task(u"in seven days"_s).due(day(7)).in(work).build();
    task(u"call, done"_s).due(day(0)).in(work).tagged(red).completed().build();
    // Trash wins over completion: this task is completed too, yet it adds to trash alone and
    // leaves completed at 1.
    task(u"call, trashed"_s).due(day(0)).in(work).completed().trashed().build();
    TaskItem *parent = task(u"parent"_s).in(work).build();
    // A subtask adds nothing, though this one is open, due today, in Work, tagged red and matches
    // the text of Calls.
    task(u"call, subtask"_s).due(day(0)).in(work).tagged(red).subtaskOf(parent).build();

    SidebarCounts expected;
    expected.today = 2; // overdue and tonight
    expected.next7 = 2; // tonight and in six days; overdue is not
    expected.inbox = 2; // no list, or the Inbox
    expected.all = 5;
    expected.completed = 1;
    expected.trash = 1;
    expected.lists = { { work->id(), 3 }, { inbox->id(), 1 } };
    expected.tags = { { red->id(), 2 }, { blue->id(), 1 } };
    // Everything takes the five open tasks and the completed one. Calls takes the overdue one,
    // since the other three with the word are completed, trashed or a subtask.
    expected.filters = { { everything->id(), 6 }, { calls->id(), 1 } };
    EXPECT_EQ(counts(), expected);
}

TEST_F(SidebarCountsTest, ScopeLimitsEveryCountFiltersIncluded)
{
    auto *shared = context().insert(new TaskList(u"Home"_s));
    shared->setIsShared(true);
    auto *own = context().insert(new TaskList(u"Mine"_s));
    FilterCriteria all;
    all.includeCompleted = true;
    SavedFilter *everything = filter(u"Everything"_s, all);
    auto *red = context().insert(new Tag(u"red"_s));
    auto *blue = context().insert(new Tag(u"blue"_s));
    task(u"in shared list"_s).in(shared).tagged(red).build();
    // Shared by its own flag while its list is not. Being completed, it counts for the completed
    // total and the filter but not for Mine.
    task(u"shared itself"_s).shared().in(own).completed().build();
    task(u"personal"_s).in(own).tagged(red).tagged(blue).build();
    task(u"personal, trashed"_s).trashed().build();

    struct Case {
        ViewScope scope;
        int all;
        int completed;
        int trash;
        int filtered;
        int inSharedList;
        int inOwnList;
        int red;
        int blue;
    };
    const Case cases[] = {
        { ViewScope::Personal, 1, 0, 1, 1, 0, 1, 1, 1 },
        { ViewScope::Shared, 1, 1, 0, 2, 1, 0, 1, 0 },
        { ViewScope::Combined, 2, 1, 1, 3, 1, 1, 2, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.scope));
        const SidebarCounts found = counts(c.scope);
        EXPECT_EQ(found.all, c.all);
        EXPECT_EQ(found.completed, c.completed);
        EXPECT_EQ(found.trash, c.trash);
        EXPECT_EQ(found.filters.value(everything->id()), c.filtered);
        // value() gives 0 for an id the hash lacks, so a 0 in the table also stands for an absent
        // entry; the loop below makes sure that no 0 is stored.
        EXPECT_EQ(found.lists.value(shared->id()), c.inSharedList);
        EXPECT_EQ(found.lists.value(own->id()), c.inOwnList);
        EXPECT_EQ(found.tags.value(red->id()), c.red);
        EXPECT_EQ(found.tags.value(blue->id()), c.blue);
        // A list or tag no task of the scope counts for is left out, not kept at 0.
        for (const QHash<QUuid, int> *byID : { &found.lists, &found.tags, &found.filters })
            EXPECT_EQ(std::count(byID->cbegin(), byID->cend(), 0), 0);
    }
}

TEST_F(SidebarCountsTest, FilterWithMissingOrBrokenCriteriaCountsWithTheDefaults)
{
    SavedFilter *missing = filter(u"Missing"_s, std::nullopt);
    SavedFilter *broken = filter(u"Broken"_s, std::nullopt);
    broken->setCriteriaData(QByteArray("{not json"));
    task(u"open"_s).build();
    task(u"done"_s).completed().build();

    const SidebarCounts found = counts();
    // The default criteria match every open task and no completed one.
    EXPECT_EQ(found.filters.value(missing->id()), 1);
    EXPECT_EQ(found.filters.value(broken->id()), 1);
}
