/*
 * Keeps one search engine alive while records are edited and compares its answers with those of an
 * engine built at that moment. The constructor fills the context and then connects its
 * changesPublished signal to m_kept.follow(), which is how later edits reach the kept engine. A
 * test edits a record, calls settle() so that the changes are published, and only then queries
 * both engines. The edits of a test share one store and build on each other, so their order
 * matters.
 */
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/search/searchengine.h"
#include "platform/store/modelchanges.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// An engine that follows the context's change sets, checked against a new engine after every
// kind of edit. Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class SearchEngineFollowTest : public ServicesFixture {
protected:
    SearchEngineFollowTest()
    {
        m_work = context().insert(new TaskList(u"Work"_s));
        m_home = context().insert(new TaskList(u"Home"_s));
        m_home->setIsShared(true);
        m_red = context().insert(new Tag(u"red"_s));
        m_blue = context().insert(new Tag(u"blue"_s));
        FilterCriteria open;
        m_filter = context().insert(new SavedFilter(u"Plan filter"_s));
        m_filter->setCriteria(open);

        m_trip = task(u"Plan the trip"_s).in(m_work).tagged(m_red).build();
        m_budget = task(u"Budget plan"_s).due(day(2)).in(m_home).build();
        m_call = task(u"Call Ann"_s).notes(u"about the plan"_s).in(m_work).build();
        m_errand = task(u"Errand"_s).tagged(m_blue).build();
        m_done = task(u"Planned and done"_s).completed().in(m_work).build();
        m_trashed = task(u"Plan in the trash"_s).trashed().build();
        (void)task(u"Memo"_s).in(m_work).build();
        // What is published up to here does not reach m_kept.follow(), since the connection is
        // made only afterwards.
        settle();
        m_following = QObject::connect(&context(), &ModelContext::changesPublished, &context(),
                                       [this](const ModelChanges &changes) { m_kept.follow(changes); });
    }
    // The lambda captures this, and m_kept is destroyed before the base class is. Without the
    // disconnect, a change set published while the fixture tears down would call into an engine
    // that is gone.
    ~SearchEngineFollowTest() override { QObject::disconnect(m_following); }

    // Each section as "id: kind record (count)", so a failure shows what differs.
    static QStringList outline(const QList<SearchSection> &sections)
    {
        QStringList lines;
        for (const SearchSection &section : sections) {
            QStringList results;
            for (const SearchResult &result : section.results)
                results.append(result.id() + u'=' + QString::number(result.matchCount));
            lines.append(section.id + u": "_s + results.join(u", "_s));
        }
        return lines;
    }

    // Types the queries in order in every scope: the last query of one round is a part of the
    // first of the next, so an engine still narrowing to stale matches shows, in the combined
    // scope first so that no task is out of sight.
    void expectKeptResultsAreFreshResults()
    {
        // "plan t" extends the "pl" before it, while "p" after "plan" widens the search again. At
        // the start "ABOUT" stands only in the notes of m_call, "work" and "home" are list names
        // and "red" is a tag name, so text outside the titles is queried too.
        static const QStringList queries = { u"plan"_s, u"p"_s,   u"pl"_s,   u"plan t"_s, u"ABOUT"_s,
                                             u"work"_s, u"red"_s, u"home"_s, u"e"_s,      u"pla"_s };
        for (const ViewScope scope : { ViewScope::Combined, ViewScope::Personal, ViewScope::Shared }) {
            for (const QString &query : queries) {
                SCOPED_TRACE((ViewScopes::toString(scope) + u" "_s + query).toStdString());
                const SearchContext searchContext { scope, true, {} };
                const QList<SearchSection> kept = m_kept.sections(query, searchContext);
                // This engine answers a single query, so it has no earlier matches to narrow and
                // reads the records as they are now.
                const QList<SearchSection> fresh = SearchEngine(context()).sections(query, searchContext);
                EXPECT_EQ(outline(kept), outline(fresh));
                EXPECT_TRUE(kept == fresh);
            }
        }
    }

    // These pointers are not reset when a record is removed, so an edit that uses one has to come
    // before the edit that deletes it.
    TaskList *m_work = nullptr;
    TaskList *m_home = nullptr;
    Tag *m_red = nullptr;
    Tag *m_blue = nullptr;
    SavedFilter *m_filter = nullptr;
    TaskItem *m_trip = nullptr;
    TaskItem *m_budget = nullptr;
    TaskItem *m_call = nullptr;
    TaskItem *m_errand = nullptr;
    TaskItem *m_done = nullptr;
    TaskItem *m_trashed = nullptr;
    // Member initialisers run before the constructor body, so this engine is made before the
    // records above are inserted.
    SearchEngine m_kept { context() };
    QMetaObject::Connection m_following;
};

struct FollowedEdit {
    const char *name;
    std::function<void()> edit;
};
} // namespace

TEST_F(SearchEngineFollowTest, EveryKindOfEditKeepsTheResultsOfANewEngine)
{
    expectKeptResultsAreFreshResults();
    // The edits run in this order and read the members when called. Renaming m_work to "Planning",
    // for instance, makes "Memo" match "plan" although the task itself is untouched, so a change
    // to a list has to reach the tasks in it.
    const std::vector<FollowedEdit> edits = {
        { "add a task", [this] { (void)task(u"Plan a party"_s).in(m_home).build(); } },
        { "title gains the query", [this] { m_errand->setTitle(u"Errand to plan"_s); } },
        { "title loses the query", [this] { m_trip->setTitle(u"The trip"_s); } },
        { "notes change", [this] { m_call->setNotes(u"nothing to see"_s); } },
        { "complete", [this] { m_budget->setIsCompleted(true); } },
        { "uncomplete", [this] { m_done->setIsCompleted(false); } },
        { "move to trash", [this] { m_errand->setIsInTrash(true); } },
        { "restore from trash", [this] { m_trashed->setIsInTrash(false); } },
        { "move into another list", [this] { m_call->setList(m_home); } },
        { "move out of every list", [this] { m_trip->setList(nullptr); } },
        { "add a tag", [this] { m_call->addTag(m_red); } },
        { "remove a tag", [this] { m_trip->removeTag(m_red); } },
        { "pin", [this] { m_budget->setIsPinned(true); } },
        { "due date", [this] { m_trashed->setDueDate(day(1)); } },
        { "share one task", [this] { m_trip->setIsShared(true); } },
        { "make a subtask", [this] { m_trashed->setParentTask(m_budget); } },
        { "rename a list", [this] { m_work->setName(u"Planning"_s); } },
        { "rename a tag", [this] { m_red->setName(u"plans"_s); } },
        { "share a list", [this] { m_work->setIsShared(true); } },
        { "change the saved filter",
          [this] {
              // The filter's name still holds "plan", so what can change is its match count.
              // m_budget has been completed by an earlier edit, which gives the flag a task to act
              // on.
              FilterCriteria criteria;
              criteria.includeCompleted = true;
              m_filter->setCriteria(criteria);
          } },
        { "delete a task", [this] { context().remove(m_call); } },
        { "delete a tag", [this] { context().remove(m_red); } },
        { "delete a list", [this] { context().remove(m_home); } },
        { "reset the context",
          [this] {
              // The removal and the two inserts happen before the next settle(), so the engine has
              // to cope with an emptied and refilled context. From here on the record members must
              // not be used.
              context().removeAll();
              (void)task(u"Plan after the reset"_s).build();
              (void)context().insert(new SavedFilter(u"Plans again"_s));
          } },
        { "add after the reset", [this] { (void)task(u"Planned later"_s).notes(u"work"_s).build(); } },
    };
    for (const FollowedEdit &edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.edit();
        settle();
        expectKeptResultsAreFreshResults();
    }
}

TEST_F(SearchEngineFollowTest, ManyEditsOfOneTaskKeepItsPlace)
{
    // Each title replaced leaves its old text behind until the index closes the gaps.
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        m_errand->setTitle(u"Plan step %1 of a long errand"_s.arg(i));
        (void)task(u"Plan filler %1"_s.arg(i)).build();
        // Fourteen times, for i = 0, 3, … 39, a task is also removed before the changes settle, so
        // removals mix with the replaced title and the added filler.
        if (i % 3 == 0)
            context().remove(allTasks().constLast());
        settle();
        EXPECT_TRUE(m_kept.sections(u"plan"_s, {}) == SearchEngine(context()).sections(u"plan"_s, {}));
    }
    expectKeptResultsAreFreshResults();
}
