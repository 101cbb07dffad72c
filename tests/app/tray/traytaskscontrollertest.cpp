/*
 * Checks the tasks tab of the tray panel through its controller: which scope a stored id gives,
 * how the scope's tasks are grouped, cut and counted, and what ticking or opening a task does
 * elsewhere. Tasks are built in the store, settle() lets the live rows catch up, and shownRows()
 * turns the row model into plain strings to compare. The chosen scope is kept in the defaults as
 * an id, which may outlive the list it names.
 */
#include "app/menuchoice.h"
#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/store/modelcontext.h"
#include "platform/textbounds.h"
#include "tests/app/tray/trayfixture.h"

#include <QAbstractItemModelTester>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TrayTasksControllerTest : public TrayFixture {
protected:
    TrayTasksController &tab() { return *m_panel.tasks(); }

    // Each row as "HEADER count" or the task's title.
    [[nodiscard]] QStringList shownRows()
    {
        // Headers and tasks are rows of the same model, so the header role is asked first: a
        // header has a title and a count where a task row has an object.
        LiveQueryModel &rows = *tab().rows();
        QStringList shown;
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QModelIndex index = rows.index(row);
            if (index.data(LiveQueryModel::IsHeaderRole).toBool())
                shown.append(u"%1 %2"_s.arg(index.data(LiveQueryModel::SectionTitleRole).toString())
                                 .arg(index.data(LiveQueryModel::SectionCountRole).toInt()));
            else
                shown.append(index.data(LiveQueryModel::ObjectRole).value<TaskItem *>()->title());
        }
        return shown;
    }

    // Titles start again at Task 0 in each call. A count of 0 adds nothing but still settles, so
    // the rows also catch up with tasks removed just before.
    void addOpenTasks(int count, const QDateTime &due)
    {
        for (int i = 0; i < count; ++i)
            task(u"Task %1"_s.arg(i)).due(due).build();
        settle();
    }

    QAbstractItemModelTester m_tester { tab().rows(), QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(TrayTasksControllerTest, AStoredIdGivesItsScopeOnlyWhenTheTabOffersIt)
{
    // The list and the tag case share this id, so the kind named in the stored text decides. No
    // list with it was put in the store: scopeFromId judges the text alone.
    const QUuid listID = QUuid::createUuid();
    struct Case {
        QString stored;
        SidebarItem scope;
    };
    const Case cases[] = {
        { u"smart-next7"_s, SidebarItem::next7Days() },
        { u"smart-inbox"_s, SidebarItem::inbox() },
        { u"smart-all"_s, SidebarItem::all() },
        { u"smart-today"_s, SidebarItem::today() },
        { SidebarItem::list(listID).id(), SidebarItem::list(listID) },
        { u"list-not-a-uuid"_s, SidebarItem::today() },
        { u"smart-trash"_s, SidebarItem::today() },
        { u"smart-completed"_s, SidebarItem::today() },
        { SidebarItem::tag(listID).id(), SidebarItem::today() },
        { u"anything"_s, SidebarItem::today() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(TrayTasksController::scopeFromId(c.stored), c.scope);
    }
}

TEST_F(TrayTasksControllerTest, TodaySplitsOverdueTasksFromTheRestUnderHeaders)
{
    // Built out of order, so the sorting has to come from the tab. This morning's task has a time
    // that has passed and counts as overdue, while the one due today without a time does not. That
    // gives 3 + 2 = 5 tasks; tomorrow's and the completed one are left out.
    task(u"Yesterday"_s).due(day(-1)).build();
    task(u"This morning"_s).due(day(0, 8), true).build();
    task(u"Last week"_s).due(day(-7)).build();
    task(u"Today"_s).due(day(0)).build();
    task(u"This afternoon"_s).due(day(0, 15), true).build();
    task(u"Tomorrow"_s).due(day(1)).build();
    task(u"Done"_s).due(day(-1)).completed().build();
    settle();

    EXPECT_THAT(shownRows(),
                testing::ElementsAre(u"OVERDUE 3"_s, u"Last week"_s, u"Yesterday"_s, u"This morning"_s, u"TODAY 2"_s,
                                     u"Today"_s, u"This afternoon"_s));
    EXPECT_EQ(tab().count(), 5);
    EXPECT_EQ(tab().overflow(), 0);
}

// A row is given no more of a title than it can show, nor is its checkbox's name.
TEST_F(TrayTasksControllerTest, ARowIsGivenOnlyAsMuchOfATitleAsItShows)
{
    const QString huge(1024 * 1024, u'x');
    task(huge).due(day(0)).build();
    settle();
    LiveQueryModel &rows = *tab().rows();
    ASSERT_EQ(rows.rowCount(), 1);
    const QModelIndex row = rows.index(0);
    EXPECT_EQ(row.data(rows.roleNames().key("title")).toString(), huge.left(TextBounds::shownLength));
    // The title is cut before it goes into the phrase, so the name is longer than shownLength by
    // the 9 characters of "Complete ".
    EXPECT_EQ(row.data(rows.roleNames().key("toggleName")).toString(),
              u"Complete %1"_s.arg(huge.left(TextBounds::shownLength)));
}

TEST_F(TrayTasksControllerTest, OneGroupShowsNoHeaderAndTheEmptyScopeSaysSo)
{
    EXPECT_EQ(tab().emptyText(), u"All clear for today"_s);
    EXPECT_TRUE(shownRows().isEmpty());

    // Both are overdue, so there is nothing to tell apart and no "OVERDUE 2" row appears.
    addOpenTasks(2, day(-1));
    EXPECT_THAT(shownRows(), testing::ElementsAre(u"Task 0"_s, u"Task 1"_s));
}

TEST_F(TrayTasksControllerTest, AtMostThirtyRowsAreShownAndTheRestIsCounted)
{
    struct Case {
        int overdue;
        int today;
        QString firstRow;
        qsizetype rows;
        QString overflow;
    };
    // With 40 overdue and 5 for today, the overdue group takes all 30 places. Its header counts
    // the 30 shown, not the 40 there are, and comes on top of them: 1 + 30 = 31 rows. Left over
    // are 45 - 30 = 15.
    const Case cases[] = {
        { 0, 30, u"Task 0"_s, 30, QString() },
        { 0, 31, u"Task 0"_s, 30, u"+1 more in Quorvale"_s },
        { 40, 5, u"OVERDUE 30"_s, 31, u"+15 more in Quorvale"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.overdue * 100 + c.today);
        for (TaskItem *existing : allTasks())
            context().remove(existing);
        addOpenTasks(c.overdue, day(-1));
        addOpenTasks(c.today, day(0));
        const QStringList rows = shownRows();
        EXPECT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows.value(0), c.firstRow);
        EXPECT_EQ(tab().count(), c.overdue + c.today);
        EXPECT_EQ(tab().overflow() > 0 ? tab().overflowText() : QString(), c.overflow);
    }
}

TEST_F(TrayTasksControllerTest, ADeletedListFallsBackToTodayAndListsAreOfferedInTheirOrder)
{
    // The last argument is the order: 2, 0, 1 as inserted, and offered as 0, 1, 2.
    auto *later = context().insert(new TaskList(u"Later"_s, u"F5A623"_s, u"list.bullet"_s, 2));
    auto *first = context().insert(new TaskList(u"First"_s, u"4772FA"_s, u"list.bullet"_s, 0));
    context().insert(new TaskList(u"Middle"_s, u"35C759"_s, u"list.bullet"_s, 1));
    // Has no due date, so it would not show under Today: seeing it proves that the list's scope is
    // in force.
    task(u"Errand"_s).in(later).build();
    tab().chooseScope(SidebarItem::list(later->id()).id());
    settle();
    EXPECT_EQ(tab().scopeTitle(), u"Later"_s);
    EXPECT_THAT(shownRows(), testing::ElementsAre(u"Errand"_s));
    QStringList offered;
    for (const QVariant &choice : tab().listChoices())
        offered.append(choice.value<MenuChoice>().label);
    EXPECT_THAT(offered, testing::ElementsAre(u"First"_s, u"Middle"_s, u"Later"_s));

    context().remove(later);
    settle();
    // The fallback changes the scope in use, while the stored id goes on naming the removed list.
    EXPECT_EQ(tab().scopeTitle(), u"Today"_s);
    EXPECT_EQ(m_defaults.value(TrayTasksController::scopeKey.toString()),
              QVariant(SidebarItem::list(later->id()).id()));
    Q_UNUSED(first);
}

TEST_F(TrayTasksControllerTest, TickingATaskOffTakesTheRoadOfEveryCompletion)
{
    TaskItem *errand = task(u"Errand"_s).due(day(0)).build();
    startFromEmptyOutbox();

    tab().toggle(errand);
    settle();

    EXPECT_TRUE(errand->isCompleted());
    EXPECT_TRUE(shownRows().isEmpty());
    const QList<ActivityEvent *> entries = context().fetch<ActivityEvent>().valueOr({});
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first()->action(), u"completed"_s);
    EXPECT_TRUE(outbox().contains(SyncChangeRecorder::Change { u"task"_s, errand->id(), u"upsert"_s }));
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(TrayTasksControllerTest, OpeningATaskShowsItInTheTabsScopeInTheMainWindow)
{
    TaskItem *errand = task(u"Errand"_s).build();
    tab().chooseScope(SidebarItem::inbox().id());
    // Moved away from Tasks first, so that open() has a section to change.
    m_appState.setSection(AppSection::Calendar);
    settle();

    tab().open(errand);

    EXPECT_EQ(m_appState.section(), AppSection::Tasks);
    EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::inbox());
    EXPECT_EQ(m_appState.selectedTaskID(), errand->id());
    EXPECT_EQ(m_windowsBroughtForward, 1);
}
} // namespace
