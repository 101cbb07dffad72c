/*
 * Drives the search overlay's controller without a window and checks its results, its selection
 * and where a chosen result leads. Queries run against one engine shared by all overlays of a
 * test, kept up to date from the store's published changes. The app state is the other end:
 * choosing a result sets the section, the sidebar selection or the calendar there and clears the
 * flag that presents the search. Time passes only when a test advances the timers, which is how
 * the closing of a confirmation is checked.
 */
#include "app/search/searchoverlaycontroller.h"

#include "app/menuchoice.h"
#include "app/search/searchrowtexts.h"
#include "core/models/activityevent.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/models/templatepayload.h"
#include "core/services/search/searchengine.h"
#include "platform/store/modelchanges.h"
#include "platform/textbounds.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using ::testing::IsSupersetOf;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class SearchOverlayControllerTest : public TaskViewsFixture {
protected:
    SearchOverlayControllerTest()
    {
        // Starts as true so that a later false proves the overlay closed the search.
        m_appState.setSearchPresented(true);
        // One engine for every overlay, following the context before any overlay hears of a change.
        m_following = QObject::connect(&context(), &ModelContext::changesPublished, &context(),
                                       [this](const ModelChanges &changes) { m_engine.follow(changes); });
    }
    // The connection is tied to the model context, which belongs to the base class and outlasts
    // m_engine. Left connected, a change published during teardown would call follow() on a
    // destroyed engine.
    ~SearchOverlayControllerTest() override { QObject::disconnect(m_following); }

    // The caller owns the overlay, and several may exist at once over the same app state, timers
    // and engine.
    [[nodiscard]] std::unique_ptr<SearchOverlayController> openOverlay()
    {
        auto overlay = std::make_unique<SearchOverlayController>(SearchOverlayController::Collaborators {
            context(), m_appState, m_settings, m_timers, m_engine, m_taskIndex });
        // The tester checks the results model at every change it signals, and the Fatal mode stops
        // the whole run at the first inconsistency. The fixture keeps the testers, so they watch
        // for the entire test.
        m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
            overlay->results(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        return overlay;
    }
    // The results' titles in list order, the selected one marked.
    [[nodiscard]] static QStringList titles(SearchOverlayController &overlay)
    {
        QStringList titles;
        const QList<SearchResult> &results = overlay.results()->results();
        for (qsizetype i = 0; i < results.size(); ++i)
            titles.append((i == overlay.selectedIndex() ? u"> "_s : QString())
                          + SearchRowTexts::displayTitle(results[i]));
        return titles;
    }

    SearchEngine m_engine { context() };
    QMetaObject::Connection m_following;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

// Both reports match the first query, which gives the selection two ends to run into.
TEST_F(SearchOverlayControllerTest, ArrowsStopAtTheEndsAndTypingSelectsTheFirstResultAgain)
{
    auto *work = context().insert(new TaskList(u"Work"_s));
    task(u"Report draft"_s).in(work).build();
    task(u"Report final"_s).build();
    auto overlay = openOverlay();

    EXPECT_EQ(overlay->content(), SearchOverlayController::Content::Prompt);
    overlay->setQuery(u"report"_s);
    // The first result is already selected, so moving up leaves it there and does not wrap round
    // to the last.
    overlay->moveSelection(-1);
    EXPECT_EQ(titles(*overlay), (QStringList { u"> Report draft"_s, u"Report final"_s }));
    overlay->moveSelection(1);
    overlay->moveSelection(1);
    EXPECT_EQ(titles(*overlay), (QStringList { u"Report draft"_s, u"> Report final"_s }));
    // A result's index and its row differ, since the model has rows that are not results: the
    // second result has index 1 but row 2.
    EXPECT_EQ(overlay->selectedRow(), 2);

    // The longer query drops the selected result, and the selection falls back to the first one
    // left.
    overlay->setQuery(u"report d"_s);
    EXPECT_EQ(titles(*overlay), (QStringList { u"> Report draft"_s }));

    overlay->activate();
    EXPECT_EQ(m_appState.section(), AppSection::Tasks);
    // A task that belongs to a list opens in that list, not in All.
    EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::list(work->id()));
    ASSERT_FALSE(allTasks().isEmpty());
    EXPECT_EQ(m_appState.selectedTaskID(), allTasks().constFirst()->id());
    EXPECT_FALSE(m_appState.searchPresented());
}

// Puts one object of each kind in the store, each with a distinct name, so that every query leads
// to the object meant for it.
TEST_F(SearchOverlayControllerTest, EachKindOfResultOpensItsPlace)
{
    // Has no list, so it is expected to open under All.
    TaskItem *loose = task(u"Zeta loose task"_s).build();
    auto *account = context().insert(new CalendarAccount());
    auto *calendar = context().insert(new ExternalCalendar(u"c"_s, u"Home"_s));
    calendar->setAccount(account);
    auto *event = context().insert(new ExternalEvent(u"e"_s, u"Zeta event"_s, day(2, 9), day(2, 10), false));
    event->setCalendar(calendar);
    context().insert(new Habit(u"Zeta habit"_s));
    auto *filter = context().insert(new SavedFilter(u"Zeta filter"_s));
    auto *session = context().insert(new FocusSession(day(-1), u"focus"_s));
    session->setSubjectName(u"Zeta subject"_s);
    auto *list = context().insert(new TaskList(u"Zeta list"_s));
    auto *tag = context().insert(new Tag(u"zetatag"_s));

    // The expectations run after activation and check what the section alone does not tell; they
    // are empty where the section is all there is to check.
    struct Case {
        QString query;
        AppSection section;
        std::function<void()> expectations;
    };
    const Case cases[] = {
        { u"zeta loose"_s, AppSection::Tasks,
          [&] {
              EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::all());
              EXPECT_EQ(m_appState.selectedTaskID(), loose->id());
          } },
        { u"zeta event"_s, AppSection::Calendar,
          [&] {
              EXPECT_EQ(m_appState.calendarMode(), CalendarMode::Day);
              // The anchor is the event's exact start, with its hour, not merely its day.
              EXPECT_EQ(m_appState.calendarAnchor(), day(2, 9));
          } },
        { u"zeta habit"_s, AppSection::Habits, [] {} },
        { u"zeta filter"_s, AppSection::Tasks,
          [&] { EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::filter(filter->id())); } },
        { u"zeta subject"_s, AppSection::Pomodoro, [] {} },
        { u"zeta list"_s, AppSection::Tasks,
          [&] { EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::list(list->id())); } },
        { u"zetatag"_s, AppSection::Tasks,
          [&] { EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::tag(tag->id())); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        // Matrix is the target of no case, so a matching section can only come from the
        // activation. The search is presented again because the case before closed it.
        m_appState.setSection(AppSection::Matrix);
        m_appState.setSearchPresented(true);
        auto overlay = openOverlay();
        overlay->setQuery(c.query);
        overlay->activate();
        EXPECT_EQ(m_appState.section(), c.section);
        EXPECT_FALSE(m_appState.searchPresented());
        c.expectations();
    }
}

TEST_F(SearchOverlayControllerTest, EscapeClearsTheQueryFirstAndNamesWhatFoundNothing)
{
    auto overlay = openOverlay();
    // The outer spaces are dropped before the query is quoted in the message, which names only the
    // words between them.
    overlay->setQuery(u"  nothing here "_s);
    EXPECT_EQ(overlay->content(), SearchOverlayController::Content::NoResults);
    EXPECT_EQ(overlay->emptyMessage(), u"No results for \u201Cnothing here\u201D"_s);
    // Return with no result selected changes nothing, and the overlay stays open.
    overlay->activate();
    EXPECT_TRUE(m_appState.searchPresented());

    // The first Escape finds text and only empties the query; the second finds none and closes the
    // search.
    overlay->escape();
    EXPECT_EQ(overlay->query(), QString());
    EXPECT_EQ(overlay->content(), SearchOverlayController::Content::Prompt);
    EXPECT_EQ(overlay->emptyMessage(), u"Search tasks, events, habits, filters, subjects, and more"_s);
    EXPECT_TRUE(m_appState.searchPresented());
    overlay->escape();
    EXPECT_FALSE(m_appState.searchPresented());
}

TEST_F(SearchOverlayControllerTest, ATemplateMakesAnInboxTaskThatIsLoggedQueuedAndConfirmed)
{
    auto *inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, -1, true));
    task(u"Existing"_s).sortOrder(3.5).build();
    auto *weekly = context().insert(new TaskTemplate(u"Weekly review"_s));
    TemplatePayload payload;
    payload.subtaskTitles = { u"Inbox zero"_s };
    weekly->setPayload(payload);
    // Saving and then emptying the outbox leaves it holding nothing from the setup, so what is
    // found later was queued by the activation.
    ASSERT_TRUE(context().save().isOk());
    startFromEmptyOutbox();
    auto overlay = openOverlay();

    overlay->setQuery(u"weekly"_s);
    overlay->activate();
    settle();

    EXPECT_EQ(overlay->content(), SearchOverlayController::Content::Confirmation);
    EXPECT_EQ(overlay->confirmation(), u"Weekly review"_s);
    EXPECT_TRUE(m_appState.searchPresented());
    TaskItem *made = allTasks().at(1);
    EXPECT_EQ(made->title(), u"Weekly review"_s);
    EXPECT_EQ(made->list(), inbox);
    // The existing task has the order 3.5 and the new one gets 3.5 - 1 = 2.5, a lower order than
    // its neighbour's.
    EXPECT_EQ(made->sortOrder(), 2.5);
    // A failed fetch becomes an empty list, which the assertion catches before last() is called;
    // last() must not be called on an empty list.
    const QList<ActivityEvent *> events = context().fetch<ActivityEvent>().valueOr({});
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last()->entityID(), made->id());
    EXPECT_EQ(events.last()->action(), u"created"_s);
    // Asks for this change among the queued ones, not for it alone, since the template also makes
    // a subtask.
    EXPECT_THAT(outbox(), IsSupersetOf({ SyncChangeRecorder::Change { u"task"_s, made->id(), u"upsert"_s } }));

    // Arrows and Return do nothing while it shows; a second later the overlay closes itself.
    overlay->moveSelection(1);
    overlay->activate();
    // Three tasks are Existing, Weekly review and its subtask Inbox zero; a second activation that
    // got through would have raised the count.
    EXPECT_EQ(allTasks().size(), 3);
    m_timers.advance(SearchOverlayController::confirmationTime);
    EXPECT_FALSE(m_appState.searchPresented());
}

// The app state's flag is shared by both overlays, so a late close from the first would also shut
// the second.
TEST_F(SearchOverlayControllerTest, AConfirmationClosesOnlyTheOverlayThatShowedIt)
{
    context().insert(new TaskTemplate(u"Standup notes"_s));
    auto first = openOverlay();
    first->setQuery(u"standup"_s);
    first->activate();
    ASSERT_EQ(first->content(), SearchOverlayController::Content::Confirmation);

    // Closed early, and opened again within the second.
    m_appState.setSearchPresented(false);
    m_appState.setSearchPresented(true);
    auto second = openOverlay();
    // The first overlay is still alive here, and twice the confirmation time is enough for any
    // close it left pending to come due.
    m_timers.advance(SearchOverlayController::confirmationTime * 2);

    EXPECT_TRUE(m_appState.searchPresented());
}

// A result row is given no more of a title than it can show, its match still marked.
TEST_F(SearchOverlayControllerTest, ARowIsGivenOnlyAsMuchOfATitleAsItShows)
{
    // The title has 9 + 1,048,576 = 1,048,585 characters, far more than a row is meant to receive.
    const QString title = u"Plan the "_s + QString(1024 * 1024, u'x');
    task(title).build();
    auto overlay = openOverlay();
    overlay->setQuery(u"plan"_s);
    QAbstractItemModel &results = *overlay->results();
    const int row = overlay->selectedRow();
    ASSERT_GE(row, 0);
    const QModelIndex index = results.index(row, 0);
    EXPECT_EQ(index.data(SearchResultsModel::TitleBeforeRole).toString(), QString());
    EXPECT_EQ(index.data(SearchResultsModel::TitleMatchRole).toString(), u"Plan"_s);
    // The title is cut to shownLength first and the four characters of the match are taken off
    // after, so the three parts together make up exactly shownLength characters.
    EXPECT_EQ(index.data(SearchResultsModel::TitleAfterRole).toString(), title.left(TextBounds::shownLength).mid(4));
}

// Covers the duration labels first, then the texts of a task, a session, a list and a tag that all
// answer one query.
TEST_F(SearchOverlayControllerTest, RowsSayWhatEachResultIs)
{
    // Durations are cut down to whole minutes, so 59 seconds give 0m and 3599 give 59m. Negative
    // ones count as 0m, and a zero part is left out beside hours: 7200 gives 2h, while 3660 gives
    // 1h 1m.
    const struct {
        qint64 seconds;
        QString label;
    } durations[] = { { 59, u"0m"_s },   { -120, u"0m"_s },    { 60, u"1m"_s },  { 3599, u"59m"_s },
                      { 3600, u"1h"_s }, { 3660, u"1h 1m"_s }, { 7200, u"2h"_s } };
    for (const auto &d : durations)
        EXPECT_EQ(SearchRowTexts::durationLabel(d.seconds), d.label) << d.seconds;

    auto *tag = context().insert(new Tag(u"work"_s, u"FF9500"_s));
    auto *list = context().insert(new TaskList(u"Work list"_s));
    // The empty title cannot match, so this task is found through its list or tag and shown as
    // Untitled task. Due the day before and not completed, it is also the overdue one.
    task(u""_s).in(list).tagged(tag).due(day(-1)).build();
    task(u"done"_s).in(list).tagged(tag).completed().build();
    auto *session = context().insert(new FocusSession(day(-1), u"focus"_s));
    session->setSubjectName(u"Work stream"_s);
    // 5400 seconds are 90 minutes, shown as 1h 30m focused.
    session->setDurationSeconds(5400);
    auto overlay = openOverlay();
    overlay->setQuery(u"work"_s);

    QStringList lines;
    for (const SearchResult &result : overlay->results()->results()) {
        // Joins the four texts with bars, so a text that is empty still shows as a gap in its
        // place.
        lines.append(SearchRowTexts::displayTitle(result) + u" | "_s + SearchRowTexts::subtitle(result) + u" | "_s
                     + SearchRowTexts::detailFirst(result) + u" | "_s + SearchRowTexts::detailSecond(result)
                     + (SearchRowTexts::isOverdue(result) ? u" overdue"_s : QString()));
    }
    // The list and the tag each hold two tasks but say 1 task, since the completed one is not
    // counted. The order matters too: the open task comes first and the completed one after the
    // session.
    EXPECT_EQ(
        lines,
        (QStringList { u"Untitled task |  | Work list | Yesterday overdue"_s, u"Work stream | 1h 30m focused |  | "_s,
                       u"done |  | Work list | "_s, u"Work list | 1 task |  | "_s, u"#work | 1 task |  | "_s }));

    // The tag is the fifth result, index 4, and rowOfResult turns that into its row in the model.
    // Its title #work splits into the sign before the match and the matched word, so the sign is
    // never marked.
    const QModelIndex tagRow = overlay->results()->index(overlay->results()->rowOfResult(4));
    EXPECT_EQ(tagRow.data(SearchResultsModel::TitleMatchRole).toString(), u"work"_s);
    EXPECT_EQ(tagRow.data(SearchResultsModel::TitleBeforeRole).toString(), u"#"_s);
    // The tag stores its colour without the leading sign, and the row hands it out as a ready
    // QColor.
    EXPECT_EQ(tagRow.data(SearchResultsModel::TintRole).value<QColor>(), QColor(u"#FF9500"_s));
}
} // namespace

// The keys under the results show their glyphs and are read out by name.
TEST(SearchOverlayKeyHintsTest, EachKeyHasItsActionGlyphAndSpokenName)
{
    struct Case {
        QString label;
        QString glyph;
        QString spoken;
    };
    const Case cases[] = { { u"Navigate"_s, u"↑↓"_s, u"Up and down arrows"_s },
                           { u"Open"_s, u"↵"_s, u"Return"_s },
                           { u"Close"_s, u"esc"_s, u"Escape"_s } };
    const QVariantList hints = SearchOverlayController::keyHints();
    // Must stop the test on a mismatch, because the loop runs over the hints and indexes the cases
    // with the same number.
    ASSERT_EQ(hints.size(), std::size(cases));
    for (qsizetype i = 0; i < hints.size(); ++i) {
        const auto hint = hints[i].value<MenuChoice>();
        EXPECT_EQ(hint.label, cases[i].label);
        // The glyph travels in the choice's detail, and the name read aloud in a field of its own.
        EXPECT_EQ(hint.detail, cases[i].glyph);
        EXPECT_EQ(hint.accessibleName, cases[i].spoken);
    }
}
