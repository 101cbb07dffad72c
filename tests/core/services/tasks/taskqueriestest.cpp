/*
 * Checks which tasks a sidebar selection, a set of filter criteria or a view scope lets through,
 * and which heading a selection gets. The task tests fill the fixture's context, read it back
 * through allTasks() and largely compare titles as ordered lists, so an expected list fixes the
 * order as well as the membership. Whole selections go through TaskQueries::tasks, while single
 * criteria go through titlesFor, which asks a FilterMatcher directly. Dates depend on the
 * fixture's clock and calendar, so a test that moves the clock must do so before it runs the
 * query.
 */
#include "core/services/tasks/taskqueries.h"

#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/taskbuilder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskQueriesTest : public ServicesFixture {
protected:
    // The titles of the tasks that match, in insertion order.
    [[nodiscard]] QStringList titlesFor(const FilterCriteria &criteria,
                                        const std::optional<QUuid> &localAccount = std::nullopt) const
    {
        // One matcher serves the whole loop. An empty localAccount stands for a store whose own
        // account is not known, which changes the assignment criteria.
        const TaskQueries::FilterMatcher matcher(criteria, localAccount);
        QStringList titles;
        for (const TaskItem *t : allTasks()) {
            if (matcher.matches(*t))
                titles.append(t->title());
        }
        return titles;
    }
};

// Each task sits on one side of a boundary: before or after now, last minute of a window or first
// day past it, open or done, top level or subtask. A change to one rule should therefore move a
// single title in the table below.
TEST_F(TaskQueriesTest, SmartListsSelectLiveTopLevelTasksByDayAndState)
{
    // The last argument makes this list the Inbox. The inbox selection also takes tasks without a
    // list, which is why "yesterday" and "undated" are expected there.
    auto *inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, -1, true));
    auto *work = context().insert(new TaskList(u"Work"_s));
    task(u"yesterday"_s).due(day(-1)).build();
    task(u"an hour ago"_s).due(day(0, 9), true).build();
    task(u"tonight"_s).due(day(0, 23, 30), true).in(work).build();
    // Day 6 at 23:59 is the last minute of the seven days that start today (days 0 to 6). The next
    // task, on day 7, is the first one outside.
    task(u"in six days"_s).due(day(6, 23, 59), true).in(inbox).build();
    task(u"in seven days"_s).due(day(7)).in(work).build();
    task(u"undated"_s).build();
    task(u"done"_s).due(day(0)).completed().build();
    // Trash outranks completion: this task is expected under trash and not under completed.
    task(u"done and trashed"_s).completed().trashed().build();
    TaskItem *trashedParent = task(u"trashed"_s).due(day(0)).trashed().build();
    // A trashed subtask is not listed in the trash by itself; its trashed parent is the entry
    // there.
    task(u"trashed subtask"_s).subtaskOf(trashedParent).trashed().build();
    TaskItem *parent = task(u"parent"_s).in(work).build();
    // Due today but still missing from today's expected list, because these selections show
    // top-level tasks.
    task(u"subtask"_s).due(day(0)).subtaskOf(parent).build();
    task(u"done subtask"_s).subtaskOf(parent).completed().build();

    struct Case {
        SidebarItem selection;
        QStringList expected;
    };
    // Today has no lower bound, so it includes yesterday's open task, while the next seven days
    // begin today and leave it out. A list id that belongs to no list selects nothing instead of
    // falling back to all tasks.
    const Case cases[] = {
        { SidebarItem::today(), { u"yesterday"_s, u"an hour ago"_s, u"tonight"_s } },
        { SidebarItem::next7Days(), { u"an hour ago"_s, u"tonight"_s, u"in six days"_s } },
        { SidebarItem::inbox(), { u"yesterday"_s, u"an hour ago"_s, u"in six days"_s, u"undated"_s } },
        { SidebarItem::all(),
          { u"yesterday"_s, u"an hour ago"_s, u"tonight"_s, u"in six days"_s, u"in seven days"_s, u"undated"_s,
            u"parent"_s } },
        { SidebarItem::completed(), { u"done"_s } },
        { SidebarItem::trash(), { u"done and trashed"_s, u"trashed"_s } },
        { SidebarItem::list(work->id()), { u"tonight"_s, u"in seven days"_s, u"parent"_s } },
        { SidebarItem::list(QUuid::createUuid()), {} },
    };
    // No filters and no local account are passed, since none of these selections needs them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selection.id().toStdString());
        EXPECT_EQ(titlesOf(TaskQueries::tasks(c.selection, allTasks(), {}, std::nullopt)), c.expected);
    }
}

TEST_F(TaskQueriesTest, DayWindowsFollowCalendarDaysAcrossTheClockChange)
{
    // Summer time starts on Sunday, 29 March 2026: that day has 23 hours.
    m_clock.set(m_calendar.at(2026, 3, 28, 0, 30));
    // The window from Saturday, 28 March covers seven calendar days and ends with 3 April.
    // Counting 7 x 24 hours from midnight would end it at 01:00 on 4 April, because one of the
    // days is an hour short, and would let the next task in.
    task(u"last of the window"_s).due(m_calendar.at(2026, 4, 3, 23, 59), true).build();
    task(u"first after"_s).due(m_calendar.at(2026, 4, 4, 0, 0), true).build();
    EXPECT_EQ(titlesOf(TaskQueries::tasks(SidebarItem::next7Days(), allTasks(), {}, std::nullopt)),
              QStringList { u"last of the window"_s });

    // Late on the short day itself, midnight plus 24 hours is 01:00 on 30 March. A day measured in
    // hours would count the task at 00:15 as due today.
    m_clock.set(m_calendar.at(2026, 3, 29, 23, 30));
    task(u"tomorrow morning"_s).due(m_calendar.at(2026, 3, 30, 0, 15), true).build();
    EXPECT_TRUE(TaskQueries::tasks(SidebarItem::today(), allTasks(), {}, std::nullopt).isEmpty());
}

TEST_F(TaskQueriesTest, TagSelectionHoldsOpenTasksCarryingTheTag)
{
    auto *errands = context().insert(new Tag(u"errands"_s));
    auto *home = context().insert(new Tag(u"home"_s));
    // The tag looked for first is the second one added here, so the query has to check more than a
    // task's first tag.
    task(u"both"_s).tagged(home).tagged(errands).build();
    task(u"home only"_s).tagged(home).build();
    // Carries the tag but is completed, so the tag selection leaves it out.
    task(u"done errand"_s).tagged(errands).completed().build();
    task(u"untagged"_s).build();

    EXPECT_EQ(titlesOf(TaskQueries::tasks(SidebarItem::tag(errands->id()), allTasks(), {}, std::nullopt)),
              QStringList { u"both"_s });
    EXPECT_EQ(titlesOf(TaskQueries::tasks(SidebarItem::tag(home->id()), allTasks(), {}, std::nullopt)),
              (QStringList { u"both"_s, u"home only"_s }));
}

TEST_F(TaskQueriesTest, FilterSelectionUsesTheFirstFilterWithTheIdAndNeverShowsTrashOrSubtasks)
{
    FilterCriteria withCompleted;
    // Completed tasks are let in here so that "done" can tell the two filters apart.
    withCompleted.includeCompleted = true;
    auto *first = context().insert(new SavedFilter(u"Everything"_s));
    first->setCriteria(withCompleted);
    auto *twin = context().insert(new SavedFilter(u"Twin"_s));
    // The twin has the same id but keeps its default criteria, which leave completed tasks out.
    // Seeing "done" in the result means the earlier filter in the list was used.
    twin->setId(first->id());
    TaskItem *parent = task(u"open"_s).build();
    task(u"done"_s).completed().build();
    task(u"trashed"_s).trashed().build();
    task(u"subtask"_s).subtaskOf(parent).build();

    const QList<SavedFilter *> filters { first, twin };
    EXPECT_EQ(titlesOf(TaskQueries::tasks(SidebarItem::filter(first->id()), allTasks(), filters, std::nullopt)),
              (QStringList { u"open"_s, u"done"_s }));
    // A filter id that is not in the list gives an empty result, not an unfiltered one.
    EXPECT_TRUE(
        TaskQueries::tasks(SidebarItem::filter(QUuid::createUuid()), allTasks(), filters, std::nullopt).isEmpty());
}

// Criteria left at their defaults do not restrict date or priority, but they do leave out
// completed tasks. The other criteria tests rely on this: each sets one field and leaves the rest
// open.
TEST_F(TaskQueriesTest, DefaultCriteriaMatchEveryOpenTask)
{
    task(u"open"_s).build();
    task(u"done"_s).completed().build();
    task(u"dated"_s).due(day(40)).priority(3).build();
    EXPECT_EQ(titlesFor(FilterCriteria()), (QStringList { u"open"_s, u"dated"_s }));
}

// The text is compared without regard to case and to how an accent is encoded, but the accent
// itself counts. If both sides were merely split into letter and mark, "cafe" would be found
// inside "cafe" plus mark; the empty list expected for it rules that out.
TEST_F(TaskQueriesTest, TextCriteriaAreCaseAndCompositionBlindSubstringsOfTitleOrNotes)
{
    task(u"buy milk"_s).build();
    // The text occurs only in the notes and in capitals, so a match needs both the second field
    // and case folding.
    task(u"call"_s).notes(u"ABOUT MILK PRICES"_s).build();
    task(u"caf\u00E9 visit"_s).build();
    // Pairs with the search text of two spaces. That text is neither trimmed nor treated as empty,
    // so it finds this title and not "buy milk", which has a single space.
    task(u"two  spaces"_s).build();
    // Stored as letters followed by combining marks, the opposite of the composed title above, so
    // both directions of the comparison are covered.
    task(u"re\u0301sume\u0301 draft"_s).build();

    const struct {
        QString text;
        QStringList expected;
    } cases[] = {
        { u"MILK"_s, { u"buy milk"_s, u"call"_s } },
        { u"cafe"_s, {} },
        { u"CAF\u00C9"_s, { u"caf\u00E9 visit"_s } },
        { u"  "_s, { u"two  spaces"_s } },
        // Either spelling of an accent finds the other: composed or as a letter and a mark.
        { u"CAFE\u0301"_s, { u"caf\u00E9 visit"_s } },
        { u"R\u00C9SUM\u00C9"_s, { u"re\u0301sume\u0301 draft"_s } },
        { u"resume"_s, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        FilterCriteria criteria;
        criteria.text = c.text;
        EXPECT_EQ(titlesFor(criteria), c.expected);
    }
}

// Values within one criterion are alternatives, while different criteria must all hold.
TEST_F(TaskQueriesTest, ListTagAndPriorityCriteriaNarrowTheMatch)
{
    auto *work = context().insert(new TaskList(u"Work"_s));
    auto *home = context().insert(new TaskList(u"Home"_s));
    auto *urgent = context().insert(new Tag(u"urgent"_s));
    auto *later = context().insert(new Tag(u"later"_s));
    // The tag searched for is again the second one on the task.
    task(u"work urgent high"_s).in(work).tagged(later).tagged(urgent).priority(3).build();
    task(u"work plain"_s).in(work).priority(1).build();
    task(u"home urgent"_s).in(home).tagged(urgent).build();
    task(u"no list"_s).tagged(urgent).priority(3).build();

    FilterCriteria byList;
    // The id of a list that does not exist adds no matches and does not spoil those of the known
    // list.
    byList.listIDs = { work->id(), QUuid::createUuid() };
    EXPECT_EQ(titlesFor(byList), (QStringList { u"work urgent high"_s, u"work plain"_s }));

    FilterCriteria byTag;
    byTag.tagIDs = { urgent->id() };
    EXPECT_EQ(titlesFor(byTag), (QStringList { u"work urgent high"_s, u"home urgent"_s, u"no list"_s }));

    FilterCriteria byPriority;
    // No task here has priority 2, so the result shows that one matching value is enough.
    byPriority.priorities = { 3, 2 };
    EXPECT_EQ(titlesFor(byPriority), (QStringList { u"work urgent high"_s, u"no list"_s }));

    // Starts from the list criterion and adds the other two. "work plain" fails on tag and
    // priority, "home urgent" on list and priority, and "no list" on the list, which leaves one
    // task.
    FilterCriteria all = byList;
    all.tagIDs = byTag.tagIDs;
    all.priorities = byPriority.priorities;
    EXPECT_EQ(titlesFor(all), QStringList { u"work urgent high"_s });
}

TEST_F(TaskQueriesTest, DateScopesCompareDueDaysWithToday)
{
    // Wednesday; weeks begin on Sunday, 8 March.
    task(u"yesterday"_s).due(day(-1)).build();
    // Timed and already past at 10:00, so it counts both as today and as overdue. The 18:00 task
    // below is today but not yet overdue.
    task(u"hour ago"_s).due(day(0, 9), true).build();
    task(u"later today"_s).due(day(0, 18), true).build();
    task(u"tomorrow"_s).due(day(1)).build();
    // Saturday, 14 March at 23:59 is the end of the week that began on 8 March; the Sunday task
    // after it belongs to the next week.
    task(u"saturday"_s).due(day(3, 23, 59), true).build();
    task(u"sunday"_s).due(day(4)).build();
    task(u"six days"_s).due(day(6)).build();
    task(u"seven days"_s).due(day(7)).build();
    task(u"next year"_s).due(day(365)).build();
    task(u"undated"_s).build();

    // The scopes overlap on purpose of their definitions: "today" reaches back without limit,
    // "next7" runs from day 0 to day 6, and "upcoming" starts tomorrow and has no end. "someday"
    // restricts nothing, so dated and undated tasks both match.
    const struct {
        QString scope;
        QStringList expected;
    } cases[] = {
        { u"today"_s, { u"yesterday"_s, u"hour ago"_s, u"later today"_s } },
        { u"next7"_s, { u"hour ago"_s, u"later today"_s, u"tomorrow"_s, u"saturday"_s, u"sunday"_s, u"six days"_s } },
        { u"overdue"_s, { u"yesterday"_s, u"hour ago"_s } },
        { u"thisWeek"_s, { u"yesterday"_s, u"hour ago"_s, u"later today"_s, u"tomorrow"_s, u"saturday"_s } },
        { u"noDate"_s, { u"undated"_s } },
        { u"upcoming"_s,
          { u"tomorrow"_s, u"saturday"_s, u"sunday"_s, u"six days"_s, u"seven days"_s, u"next year"_s } },
        { u"someday"_s,
          { u"yesterday"_s, u"hour ago"_s, u"later today"_s, u"tomorrow"_s, u"saturday"_s, u"sunday"_s, u"six days"_s,
            u"seven days"_s, u"next year"_s, u"undated"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scope.toStdString());
        FilterCriteria criteria;
        criteria.dateScope = c.scope;
        EXPECT_EQ(titlesFor(criteria), c.expected);
    }
}

// The same task on Sunday, 15 March falls outside the week of 8 to 14 March but inside that of 9
// to 15 March, so the answer depends on the first weekday alone.
TEST_F(TaskQueriesTest, ThisWeekFollowsTheCalendarsFirstWeekday)
{
    m_clock.set(m_calendar.at(2026, 3, 9, 12, 0)); // a Monday
    task(u"coming sunday"_s).due(m_calendar.at(2026, 3, 15)).build();
    FilterCriteria criteria;
    criteria.dateScope = u"thisWeek"_s;

    EXPECT_TRUE(titlesFor(criteria).isEmpty()) << "weeks from Sunday";
    // Nothing takes this object as an argument: constructing it is what changes the calendar the
    // query sees. The next titlesFor call builds a new matcher, so no week bounds worked out
    // earlier are reused.
    ZonedCalendar mondayWeeks("Europe/Berlin", 2);
    EXPECT_EQ(titlesFor(criteria), QStringList { u"coming sunday"_s });
}

// A task counts as shared through its own flag or through its list, and as personal when neither
// applies. Who it is assigned to plays no part in that, so the unshared "mine" is personal.
TEST_F(TaskQueriesTest, SharingCriteriaUseTheTaskTheListAndTheLocalAccount)
{
    const QUuid me = QUuid::createUuid();
    const QUuid partner = QUuid::createUuid();
    auto *sharedList = context().insert(new TaskList(u"Together"_s));
    sharedList->setIsShared(true);
    auto *privateList = context().insert(new TaskList(u"Mine"_s));
    task(u"private"_s).in(privateList).build();
    task(u"no list"_s).build();
    // Shared by its own flag although its list is private.
    task(u"shared task"_s).shared().in(privateList).build();
    task(u"in shared list"_s).in(sharedList).build();
    task(u"mine"_s).assignedTo(me).build();
    task(u"theirs"_s).assignedTo(partner).in(sharedList).build();

    // With a local account, "assignedToMe" compares the assignee with it and "assignedToPartner"
    // takes an assignee who is someone else. Without one the two cannot be told apart, so both
    // return the assigned tasks and still leave out the unassigned ones.
    const struct {
        QString sharing;
        std::optional<QUuid> localAccount;
        QStringList expected;
    } cases[] = {
        { u"personal"_s, std::nullopt, { u"private"_s, u"no list"_s, u"mine"_s } },
        { u"shared"_s, std::nullopt, { u"shared task"_s, u"in shared list"_s, u"theirs"_s } },
        { u"assignedToMe"_s, me, { u"mine"_s } },
        { u"assignedToPartner"_s, me, { u"theirs"_s } },
        { u"assignedToMe"_s, std::nullopt, { u"mine"_s, u"theirs"_s } },
        { u"assignedToPartner"_s, std::nullopt, { u"mine"_s, u"theirs"_s } },
        { u"all"_s, me, { u"private"_s, u"no list"_s, u"shared task"_s, u"in shared list"_s, u"mine"_s, u"theirs"_s } },
    };
    for (const auto &c : cases) {
        // The same sharing value occurs with and without an account, so the trace names both.
        SCOPED_TRACE(c.sharing.toStdString() + (c.localAccount ? " with" : " without") + " local account");
        FilterCriteria criteria;
        criteria.sharing = c.sharing;
        EXPECT_EQ(titlesFor(criteria, c.localAccount), c.expected);
    }
}

TEST_F(TaskQueriesTest, ScopeSplitsSharedFromPersonalAndCombinedKeepsEverything)
{
    auto *sharedList = context().insert(new TaskList(u"Together"_s));
    sharedList->setIsShared(true);
    TaskItem *parent = task(u"in shared list"_s).in(sharedList).build();
    task(u"personal"_s).build();
    // The subtask is expected under Personal although its parent is in a shared list: the scope
    // looks at a task's own flag and list, not at its parent. Unlike the sidebar selections, it
    // also keeps subtasks.
    task(u"subtask"_s).subtaskOf(parent).build();
    task(u"shared"_s).shared().build();

    EXPECT_EQ(titlesOf(TaskQueries::applyScope(ViewScope::Personal, allTasks())),
              (QStringList { u"personal"_s, u"subtask"_s }));
    EXPECT_EQ(titlesOf(TaskQueries::applyScope(ViewScope::Shared, allTasks())),
              (QStringList { u"in shared list"_s, u"shared"_s }));
    // Feeding the tasks in reverse shows that the combined scope returns its input in the given
    // order instead of sorting it again.
    QList<TaskItem *> reversed = allTasks();
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(TaskQueries::applyScope(ViewScope::Combined, reversed), reversed);
}

// Lists, tags and filters take their heading from the object with the selected id, with a # before
// a tag's name. The remaining selections have fixed headings.
TEST_F(TaskQueriesTest, TitlesNameTheSelection)
{
    auto *list = context().insert(new TaskList(u"Groceries"_s));
    auto *tag = context().insert(new Tag(u"deep work"_s));
    auto *filter = context().insert(new SavedFilter(u"Urgent"_s));
    const QList<TaskList *> lists { list };
    const QList<Tag *> tags { tag };
    const QList<SavedFilter *> filters { filter };
    // An id found in none of the lists, as when the selected object is gone, must still give a
    // heading: a generic word for its kind.
    const QUuid unknown = QUuid::createUuid();

    const struct {
        SidebarItem selection;
        QString title;
    } cases[] = {
        { SidebarItem::list(list->id()), u"Groceries"_s },
        { SidebarItem::list(unknown), u"List"_s },
        { SidebarItem::tag(tag->id()), u"#deep work"_s },
        { SidebarItem::tag(unknown), u"#tag"_s },
        { SidebarItem::filter(filter->id()), u"Urgent"_s },
        { SidebarItem::filter(unknown), u"Filter"_s },
        { SidebarItem::today(), u"Today"_s },
        { SidebarItem::next7Days(), u"Next 7 Days"_s },
        { SidebarItem::inbox(), u"Inbox"_s },
        { SidebarItem::all(), u"All"_s },
        { SidebarItem::completed(), u"Completed"_s },
        { SidebarItem::trash(), u"Trash"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TaskQueries::title(c.selection, lists, tags, filters), c.title);
}
} // namespace
