/*
 * Fills a store with activity entries and checks what the feed model shows of them and where
 * opening one leads. Entries go in through entry(), shownTitles() lets the feed catch up and reads
 * its rows, and navigate() acts on a row of that list. The feed and the tests share the app state:
 * navigation changes its section, selection and presented flag, and presenting the feed again
 * resets the filters. Rows come newest first, so the times given to the entries decide the row
 * numbers the tests use.
 */
#include "app/activity/activityfeedmodel.h"

#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Filter = ActivityFeedModel::Filter;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class ActivityFeedModelTest : public DetailFixture {
protected:
    // Runs after the members below are built, so the feed already exists when it is presented and
    // sees the opening as a change.
    ActivityFeedModelTest() { m_appState.setActivityPresented(true); }

    ActivityEvent *entry(const QString &kind, const QString &action, const QDateTime &at,
                         std::optional<QUuid> author = std::nullopt, std::optional<QUuid> entityID = std::nullopt,
                         const QString &title = u"Item"_s)
    {
        auto *event = context().insert(new ActivityEvent(kind, entityID, title, action, {}, author));
        // Replaces the time of creation, which fixes the entry's place in the feed and the day it
        // falls under.
        event->setCreatedAt(at);
        return event;
    }
    // Settles before reading. Tests that need only up-to-date rows call it and drop the result.
    [[nodiscard]] QStringList shownTitles()
    {
        settle();
        QStringList titles;
        for (int row = 0; row < m_feed.rowCount(); ++row)
            titles.append(m_feed.data(m_feed.index(row), ActivityFeedModel::DisplayTitleRole).toString());
        return titles;
    }
    // Doesn't settle, so shownTitles() has to run first or the row may not be there yet.
    [[nodiscard]] QString dayOf(int row) const
    {
        return m_feed.data(m_feed.index(row), ActivityFeedModel::DayTitleRole).toString();
    }

    ActivityFeedModel m_feed { context(), m_appState, m_theme, m_timers };
    // Declared after the feed it watches, so it is built later and destroyed earlier.
    QAbstractItemModelTester m_tester { &m_feed, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(ActivityFeedModelTest, FiltersPickEntriesByKindAndCommentsByActionToo)
{
    // The hours fall from 9 to 5, which makes the order of the inserts the order expected under
    // All.
    entry(u"task"_s, u"edited"_s, day(0, 9), {}, {}, u"task edit"_s);
    // Belongs to two filters: Tasks by its kind and Comments by its action. The next entry is of
    // kind "comment" and shows under Comments but not under Tasks.
    entry(u"task"_s, u"commented"_s, day(0, 8), {}, {}, u"task comment"_s);
    entry(u"comment"_s, u"deleted"_s, day(0, 7), {}, {}, u"comment record"_s);
    entry(u"list"_s, u"created"_s, day(0, 6), {}, {}, u"list"_s);
    entry(u"habit"_s, u"checkedIn"_s, day(0, 5), {}, {}, u"habit"_s);
    const struct {
        Filter filter;
        QStringList titles;
    } cases[] = {
        { Filter::All, { u"task edit"_s, u"task comment"_s, u"comment record"_s, u"list"_s, u"habit"_s } },
        { Filter::Tasks, { u"task edit"_s, u"task comment"_s } },
        { Filter::Lists, { u"list"_s } },
        { Filter::Habits, { u"habit"_s } },
        { Filter::Comments, { u"task comment"_s, u"comment record"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(ActivityFeedModel::toString(c.filter).toStdString());
        m_feed.setFilter(c.filter);
        EXPECT_EQ(shownTitles(), c.titles);
    }
    EXPECT_EQ(ActivityFeedModel::filterFromString(u"habits"_s), Filter::Habits);
    // The names are matched with their case, so "Habits" gives no filter rather than a default.
    EXPECT_FALSE(ActivityFeedModel::filterFromString(u"Habits"_s).has_value());
}

TEST_F(ActivityFeedModelTest, TheLimitCountsOnlyMatchingEntries)
{
    for (int i = 0; i < 250; ++i)
        entry(u"task"_s, u"edited"_s, day(0, 9).addSecs(-i));
    // Five days older than the 250 task entries. If the limit were applied before the filter, the
    // newer tasks could use it up and hide these ten.
    for (int i = 0; i < 10; ++i)
        entry(u"list"_s, u"edited"_s, day(-5).addSecs(i));

    EXPECT_EQ(shownTitles().size(), ActivityFeedModel::maximumEntries);
    m_feed.setFilter(Filter::Lists);
    EXPECT_EQ(shownTitles().size(), 10);
}

TEST_F(ActivityFeedModelTest, SharedOnlyDropsTheLocalAccountsEntriesAndThoseWithoutAuthor)
{
    const QUuid me = account(u"Ana"_s, true)->id();
    const QUuid partner = account(u"Ben"_s, false)->id();
    entry(u"task"_s, u"edited"_s, day(0, 9), me, {}, u"mine"_s);
    entry(u"task"_s, u"edited"_s, day(0, 8), partner, {}, u"theirs"_s);
    entry(u"task"_s, u"edited"_s, day(0, 7), std::nullopt, {}, u"nobody's"_s);

    // Read with three entries in the store and again below with one row shown: the text depends on
    // whether a filter is active, not on whether the feed is empty.
    EXPECT_EQ(m_feed.emptyTitle(), u"No activity yet"_s);
    m_feed.setPartnerOnly(true);

    // An entry without an author is dropped along with the local account's, as nothing shows that
    // a partner made it.
    EXPECT_EQ(shownTitles(), QStringList { u"theirs"_s });
    EXPECT_TRUE(m_feed.isFilterActive());
    EXPECT_EQ(m_feed.emptyTitle(), u"Nothing here yet"_s);
    EXPECT_EQ(m_feed.emptyMessage(), u"No activity matches this filter. Try “All” or turn off shared-only."_s);
}

TEST_F(ActivityFeedModelTest, RowsCarryTheTitleOfTheirDay)
{
    // Days are those of the calendar, not spans of 24 hours: 00:01 today is "Today", while 23:59
    // the evening before, about ten hours ago, is "Yesterday". Seven days back, 11 - 7 = 4, gives
    // a weekday and date, and an entry from another year carries the year.
    entry(u"task"_s, u"edited"_s, day(0, 0, 1));
    entry(u"task"_s, u"edited"_s, day(-1, 23, 59));
    entry(u"task"_s, u"edited"_s, day(-7, 12));
    entry(u"task"_s, u"edited"_s, m_calendar.at(2025, 12, 24, 12, 0));
    (void)shownTitles();

    EXPECT_EQ(dayOf(0), u"Today"_s);
    EXPECT_EQ(dayOf(1), u"Yesterday"_s);
    EXPECT_EQ(dayOf(2), u"Wednesday, Mar 4"_s);
    EXPECT_EQ(dayOf(3), u"Dec 24, 2025"_s);
}

TEST_F(ActivityFeedModelTest, OpeningATaskEntrySelectsItInItsListAndClosesTheFeed)
{
    auto *errands = context().insert(new TaskList(u"Errands"_s));
    // In the trash but still tied to its list, so opening it must select Errands.
    TaskItem *trashed = task(u"Old"_s).in(errands).trashed().build();
    TaskItem *loose = task(u"Loose"_s).build();
    entry(u"task"_s, u"deleted"_s, day(0, 9), {}, trashed->id());
    // Starts in another section, so that the move to Tasks can be seen.
    m_appState.setSection(AppSection::Habits);
    (void)shownTitles();

    EXPECT_TRUE(m_feed.navigate(0));

    EXPECT_EQ(m_appState.section(), AppSection::Tasks);
    EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::list(errands->id()));
    EXPECT_EQ(m_appState.selectedTaskID(), trashed->id());
    EXPECT_FALSE(m_appState.activityPresented());

    // The first navigation closed the feed, so it has to be presented again.
    m_appState.setActivityPresented(true);
    // At 9:30 this is newer than the 9:00 entry and takes row 0. Its task has no list, so the
    // selection falls back to all tasks.
    entry(u"task"_s, u"edited"_s, day(0, 9, 30), {}, loose->id());
    (void)shownTitles();
    EXPECT_TRUE(m_feed.navigate(0));
    EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::all());
}

TEST_F(ActivityFeedModelTest, EntriesThatLeadNowhereRefuseAndKeepTheFeedOpen)
{
    entry(u"task"_s, u"edited"_s, day(0, 9), {}, QUuid::createUuid(), u"gone for good"_s);
    // A list entry holding a task's id: the id exists in the store, but must be looked up among
    // the lists only.
    entry(u"list"_s, u"edited"_s, day(0, 8), {}, task(u"same id as a task"_s).build()->id());
    (void)shownTitles();

    EXPECT_FALSE(m_feed.navigate(0));
    EXPECT_FALSE(m_feed.navigate(1));
    // True although navigate(0) refused: the role doesn't tell whether the task still exists, so a
    // caller has to heed the result of navigate() as well.
    EXPECT_TRUE(m_feed.data(m_feed.index(0), ActivityFeedModel::IsNavigableRole).toBool());
    EXPECT_FALSE(m_feed.data(m_feed.index(1), ActivityFeedModel::IsNavigableRole).toBool());
    EXPECT_TRUE(m_appState.activityPresented());
}

TEST_F(ActivityFeedModelTest, EachOpeningStartsAtAllWithTheSwitchOff)
{
    m_feed.setFilter(Filter::Habits);
    m_feed.setPartnerOnly(true);

    // Close first, since presenting a feed that is already open would be no change and would reset
    // nothing.
    m_feed.close();
    m_appState.setActivityPresented(true);

    EXPECT_EQ(m_feed.filter(), Filter::All);
    EXPECT_FALSE(m_feed.partnerOnly());
}

TEST_F(ActivityFeedModelTest, EntriesWithoutAKnownAuthorReadAsSystem)
{
    // The author's id belongs to no account, and the last argument replaces the default "Item"
    // with an empty title. At 9:55, with the clock at 10:00, the age is five minutes.
    entry(u"task"_s, u"completed"_s, day(0, 9, 55), QUuid::createUuid(), {}, {});
    (void)shownTitles();

    EXPECT_EQ(m_feed.data(m_feed.index(0), ActivityFeedModel::AccessibilityTextRole).toString(),
              u"System: Untitled, Completed, 5 minutes ago"_s);
    // The avatar's tooltip reads the name too.
    EXPECT_EQ(m_feed.data(m_feed.index(0), ActivityFeedModel::AuthorNameRole).toString(), u"System"_s);
}
} // namespace
