/*
 * Checks sidebar counts that are updated by difference against counts computed from scratch. The
 * fixture builds lists, tags, filters and tasks, then one SidebarCountKeeper per view scope, and
 * passes each published set of model changes to every keeper. A test edits the models or moves the
 * clock, calls settle() so that the changes reach the keepers, and then compares. Edits in a table
 * build on one another, so their order matters.
 */
#include "core/services/sidebar/sidebarcountkeeper.h"

#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/activity/activitylogger.h"
#include "platform/store/modelchanges.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// Counts kept by difference in each scope, checked against a full count after every edit.
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class SidebarCountKeeperTest : public ServicesFixture {
protected:
    // The models come first and are settled before the keepers exist, so the keepers start from
    // finished data and later receive only the edits made by a test.
    SidebarCountKeeperTest()
    {
        m_inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, 0, true));
        m_work = context().insert(new TaskList(u"Work"_s));
        m_home = context().insert(new TaskList(u"Home"_s));
        m_home->setIsShared(true);
        m_red = context().insert(new Tag(u"red"_s));
        m_blue = context().insert(new Tag(u"blue"_s));
        FilterCriteria withDone;
        withDone.includeCompleted = true;
        filter(u"Everything"_s, withDone);
        FilterCriteria workToday;
        // Criteria refer to lists and tags by id, so renaming one must not change what a filter
        // matches.
        workToday.listIDs = { m_work->id() };
        workToday.dateScope = u"today"_s;
        filter(u"Work today"_s, workToday);
        FilterCriteria calls;
        calls.text = u"call"_s;
        calls.tagIDs = { m_red->id() };
        // Kept in a member because tests later change its criteria, name and order.
        m_calls = filter(u"Red calls"_s, calls);
        FilterCriteria mine;
        mine.sharing = u"assignedToMe"_s;
        filter(u"Mine"_s, mine);

        m_overdue = task(u"call, overdue"_s).due(day(-1)).in(m_work).tagged(m_red).build();
        // Due at 23:30 with a time of day, so at 10:00 it is due today but not yet overdue.
        m_tonight = task(u"tonight"_s).due(day(0, 23, 30), true).in(m_inbox).build();
        m_later = task(u"call in six days"_s).due(day(6)).tagged(m_red).build();
        m_shared = task(u"shared chore"_s).due(day(2)).in(m_home).build();
        m_done = task(u"done"_s).in(m_work).completed().build();
        m_trashed = task(u"trashed"_s).in(m_work).trashed().build();
        m_partners = task(u"partner's, red and blue"_s).in(m_home).tagged(m_red).tagged(m_blue).build();
        // Assigned to an id that no account has, so this task must never count as the local user's
        // own.
        m_partners->setAssigneeID(m_partnerID);
        settle();
        for (ViewScope scope : ViewScopes::all)
            m_keepers.emplace_back(scope, std::make_unique<SidebarCountKeeper>(context()));
        // Connected after the keepers are made. Without this connection they would hear of no edit
        // from here, and the comparisons would show stale counts.
        QObject::connect(&context(), &ModelContext::changesPublished, &context(), [this](const ModelChanges &changes) {
            for (const auto &[scope, keeper] : m_keepers)
                keeper->follow(changes);
        });
    }

    SavedFilter *filter(const QString &name, const FilterCriteria &criteria)
    {
        auto *filter = context().insert(new SavedFilter(name));
        filter->setCriteria(criteria);
        return filter;
    }

    // Every keeper agrees with a full count in its scope.
    void expectKeptCountsAreFullCounts()
    {
        for (const auto &[scope, keeper] : m_keepers) {
            SCOPED_TRACE(ViewScopes::toString(scope).toStdString());
            // The right-hand side is built anew for each comparison: tasks, filters, account and
            // day window are read after the edit, so a new account or a moved clock shows in it at
            // once.
            EXPECT_EQ(keeper->counts(scope),
                      SidebarCounts::compute(allTasks(), context().fetch<SavedFilter>().valueOr({}), scope,
                                             ActivityLogger::currentAccountID(context()), TaskDayWindow()));
        }
    }

    TaskList *m_inbox = nullptr;
    TaskList *m_work = nullptr;
    TaskList *m_home = nullptr;
    Tag *m_red = nullptr;
    Tag *m_blue = nullptr;
    SavedFilter *m_calls = nullptr;
    TaskItem *m_overdue = nullptr;
    TaskItem *m_tonight = nullptr;
    TaskItem *m_later = nullptr;
    TaskItem *m_shared = nullptr;
    TaskItem *m_done = nullptr;
    TaskItem *m_trashed = nullptr;
    TaskItem *m_partners = nullptr;
    const QUuid m_partnerID = QUuid::createUuid();
    // Pointers keep each keeper at its address while the vector grows.
    std::vector<std::pair<ViewScope, std::unique_ptr<SidebarCountKeeper>>> m_keepers;
    // Another first weekday over the fixture's calendar, once a test asks for it.
    std::optional<ZonedCalendar> m_otherWeeks;
};

// One step between two comparisons; the name appears in the failure trace.
struct KeptCountsEdit {
    const char *name;
    std::function<void()> edit;
};
} // namespace

TEST_F(SidebarCountKeeperTest, EveryKindOfEditKeepsTheCountsOfAFullCount)
{
    expectKeptCountsAreFullCounts();
    // The steps share one set of models. Once a step has removed an object, such as m_overdue,
    // m_red or m_home, later steps must not use its pointer, so new steps that need it belong
    // before the removal.
    const std::vector<KeptCountsEdit> edits = {
        { "complete", [this] { m_overdue->setIsCompleted(true); } },
        { "uncomplete", [this] { m_done->setIsCompleted(false); } },
        { "move to another list", [this] { m_tonight->setList(m_work); } },
        { "move into a shared list", [this] { m_later->setList(m_home); } },
        { "move out of every list", [this] { m_shared->setList(nullptr); } },
        { "add a tag", [this] { m_tonight->addTag(m_blue); } },
        { "remove a tag", [this] { m_later->removeTag(m_red); } },
        { "due from next week into the next seven days", [this] { m_shared->setDueDate(day(7)); } },
        { "due from today to tomorrow", [this] { m_tonight->setDueDate(day(1)); } },
        { "due from the seventh day to today", [this] { m_shared->setDueDate(day(0)); } },
        { "due removed", [this] { m_overdue->setDueDate(std::nullopt); } },
        { "trash", [this] { m_tonight->setIsInTrash(true); } },
        { "restore", [this] { m_trashed->setIsInTrash(false); } },
        { "share one task", [this] { m_done->setIsShared(true); } },
        { "add a subtask", [this] { (void)task(u"call sub"_s).in(m_work).subtaskOf(m_trashed).build(); } },
        { "make a task a subtask", [this] { m_later->setParentTask(m_shared); } },
        { "add a task", [this] { (void)task(u"new call"_s).due(day(0)).in(m_work).tagged(m_red).build(); } },
        { "delete a task", [this] { context().remove(m_overdue); } },
        { "change a saved filter's criteria",
          [this] {
              // criteria() is edited as a copy and written back in one call, so the filter changes
              // two conditions at once: completed tasks are let in and the tag is no longer
              // required.
              FilterCriteria criteria = m_calls->criteria();
              criteria.includeCompleted = true;
              criteria.tagIDs.clear();
              m_calls->setCriteria(criteria);
          } },
        { "rename and move a saved filter",
          [this] {
              // Changes the filter record without touching its criteria, which must not disturb
              // the counts.
              m_calls->setName(u"Red"_s);
              m_calls->setSortOrder(5);
          } },
        { "add a saved filter",
          [this] {
              // A filter created after the keepers must get a count too, filled from the tasks
              // that already exist.
              FilterCriteria shared;
              shared.includeCompleted = true;
              shared.sharing = u"shared"_s;
              filter(u"Shared"_s, shared);
          } },
        { "rename and recolour a tag",
          [this] {
              m_red->setName(u"crimson"_s);
              m_red->setColorHex(u"FF0000"_s);
          } },
        { "rename a list and move it into a folder",
          [this] {
              // "Work today" holds the id of this list, so it must go on matching under the new
              // name and folder.
              m_work->setName(u"Office"_s);
              m_work->setGroup(context().insert(new ListGroup(u"Jobs"_s)));
          } },
        { "a new tag on a task", [this] { m_done->addTag(context().insert(new Tag(u"green"_s))); } },
        { "a task into a new list",
          [this] { m_shared->setList(context().insert(new TaskList(u"Errands"_s, u"35C759"_s))); } },
        { "a local account other than the assignee",
          [this] { context().insert(new UserAccount(u"me@example.com"_s, u"Me"_s, u"4772FA"_s, true)); } },
        { "the Inbox mark moves to another list",
          [this] {
              // Clears the old mark before setting the new one, so that two lists are never the
              // Inbox together. Both changes are made before the next comparison.
              m_inbox->setIsInbox(false);
              m_work->setIsInbox(true);
          } },
        { "share a list", [this] { m_work->setIsShared(true); } },
        { "delete a tag", [this] { context().remove(m_red); } },
        { "delete a list", [this] { context().remove(m_home); } },
        { "the day changes at midnight", [this] { m_clock.set(day(1)); } },
    };
    // Comparing after each step, not just at the end, names the edit that broke a count. The last
    // step moves only the clock and changes no model, so the keepers must notice the new day
    // without an edit to follow.
    for (const KeptCountsEdit &edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.edit();
        settle();
        expectKeptCountsAreFullCounts();
    }
}

TEST_F(SidebarCountKeeperTest, ManyEditsOfTheSameTasksKeepTheCountsOfAFullCount)
{
    // Each edit replaces the kept shares of the tasks it changes, so the room they take is
    // reclaimed now and then; the counts stay right across that.
    for (int round = 0; round < 1500; ++round) {
        // Both tasks flip in each round, and settling inside the loop makes every flip reach the
        // keepers separately. After 1500 rounds, an even number, both are back in the state they
        // began with.
        m_partners->setIsCompleted(!m_partners->isCompleted());
        m_overdue->setIsCompleted(!m_overdue->isCompleted());
        settle();
    }
    // One more real change after the flips: taking the tag away must subtract exactly what the
    // keepers still hold for this task, so a share lost or mixed up earlier would show here.
    m_partners->removeTag(m_red);
    settle();
    expectKeptCountsAreFullCounts();
}

TEST_F(SidebarCountKeeperTest, SwitchingScopeCountsTheNewScope)
{
    // A single keeper is asked for one scope after another, unlike the other tests, where each
    // keeper stays with its own.
    SidebarCountKeeper &keeper = *m_keepers.front().second;
    for (ViewScope scope : { ViewScope::Shared, ViewScope::Combined, ViewScope::Personal }) {
        SCOPED_TRACE(ViewScopes::toString(scope).toStdString());
        // Published while the keeper still counts the previous scope. The flip makes the data
        // differ at every switch, so counts left over from an earlier scope would not match.
        m_tonight->setIsCompleted(!m_tonight->isCompleted());
        settle();
        // This test inserts no account, so the full count is given none.
        EXPECT_EQ(keeper.counts(scope),
                  SidebarCounts::compute(allTasks(), context().fetch<SavedFilter>().valueOr({}), scope, std::nullopt,
                                         TaskDayWindow()));
    }
}

TEST_F(SidebarCountKeeperTest, TheClockMovingKeepsTheCountsOfAFullCount)
{
    // A saved filter of each date scope, so that every boundary of the day rules shows in a count.
    for (const QString &dateScope :
         { u"overdue"_s, u"today"_s, u"next7"_s, u"thisWeek"_s, u"upcoming"_s, u"noDate"_s }) {
        FilterCriteria criteria;
        criteria.includeCompleted = true;
        criteria.dateScope = dateScope;
        // Added when the keepers already exist, so these filters reach them as published changes.
        filter(dateScope, criteria);
    }
    // A moment in March 2026 by day of the month, unlike day(), which counts from today.
    const auto berlin = [this](int day, int hour = 0, int minute = 0) {
        return m_calendar.at(2026, 3, day, hour, minute);
    };
    TaskItem *atNoon = task(u"at noon"_s).due(berlin(11, 12), true).in(m_work).build();
    TaskItem *startsTomorrow = task(u"starts tomorrow"_s).in(m_work).build();
    startsTomorrow->setStartDate(berlin(12));
    // Sunday, 29 March 2026 has 23 hours in Berlin.
    (void)task(u"on the short day"_s).due(berlin(29)).tagged(m_blue).build();
    (void)task(u"late on the short day"_s).due(berlin(29, 23, 30), true).in(m_home).build();
    (void)task(u"early after it"_s).due(berlin(30, 0, 30), true).in(m_work).build();
    (void)task(u"done on the short day"_s).due(berlin(29, 4)).completed().build();
    // The filters and tasks above are edits to the keepers, so they must arrive before the first
    // comparison.
    settle();
    expectKeptCountsAreFullCounts();

    // Most steps move only the clock, so no model change tells the keepers that a boundary was
    // crossed. The week steps use Sunday, 15 March: it opens a week that starts on Sunday, but
    // closes the week of 9 to 15 March once weeks start on Monday. On 29 March clocks jump from
    // 2:00 to 3:00, so going from 1:00 to 3:30 takes an hour and a half. The last two steps go
    // back, so counts can't rely on time only moving forward.
    const std::vector<KeptCountsEdit> moves = {
        { "the time passes no due time", [&] { m_clock.set(berlin(11, 11)); } },
        { "a due time passes", [&] { m_clock.set(berlin(11, 12, 30)); } },
        { "a task gets a due time that has passed",
          [&] {
              // The clock stands at 12:30, so with its time of day set the task is overdue from
              // the start, without the clock passing 12:15 afterwards.
              m_later->setDueDate(berlin(11, 12, 15));
              m_later->setHasDueTime(true);
          } },
        { "a task gets a due time within the hour",
          [&] {
              // Half an hour ahead of the clock. The next step, to 13:30, passes it, so a due time
              // set after the keepers last counted must still be noticed.
              m_shared->setDueDate(berlin(11, 13));
              m_shared->setHasDueTime(true);
          } },
        { "that due time passes", [&] { m_clock.set(berlin(11, 13, 30)); } },
        { "midnight: what was due today is overdue", [&] { m_clock.set(berlin(12)); } },
        { "a start date arrives", [&] { m_clock.set(berlin(12, 9)); } },
        { "a task due far ahead moves further", [&] { atNoon->setDueDate(berlin(31, 12)); } },
        { "the week turns", [&] { m_clock.set(berlin(15, 8)); } },
        { "weeks start on Monday", [&] { m_otherWeeks.emplace("Europe/Berlin", 2); } },
        { "the short day begins", [&] { m_clock.set(berlin(29, 1)); } },
        { "the short day skips an hour", [&] { m_clock.set(berlin(29, 3, 30)); } },
        { "the day after the short day", [&] { m_clock.set(berlin(30, 0, 45)); } },
        { "the clock goes back a day", [&] { m_clock.set(berlin(29, 10)); } },
        { "the clock goes back to the first day", [&] { m_clock.set(berlin(11, 10)); } },
    };
    // Each move starts from the clock, due dates and week start left by the one before, so
    // reordering them changes which boundaries are crossed.
    for (const KeptCountsEdit &move : moves) {
        SCOPED_TRACE(move.name);
        move.edit();
        settle();
        expectKeptCountsAreFullCounts();
    }
}
