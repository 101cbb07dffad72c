/*
 * Checks what a search returns for a given store: which records match, in which section, in what
 * order and how many. A test inserts records through the fixture, then calls search() or
 * outline(), which build an engine for that one call, so records must be in place before the
 * query. outline() turns sections into readable lines through nameOf(), which lets most
 * expectations be written as plain text. Some tests also call SearchEngine::rank() directly, to
 * tie the sections to the ranking of a single task.
 */
#include "core/services/search/searchengine.h"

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
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class SearchEngineTest : public ServicesFixture {
protected:
    // A new engine each time, indexing the records as they stand.
    [[nodiscard]] QList<SearchSection> search(const QString &query, SearchContext searchContext = {}) const
    {
        return SearchEngine(context()).sections(query, searchContext);
    }

    // Each section as "id: title, title, …" with the results' display names.
    [[nodiscard]] QStringList outline(const QString &query, SearchContext searchContext = {}) const
    {
        QStringList lines;
        for (const SearchSection &section : search(query, searchContext)) {
            QStringList names;
            for (const SearchResult &result : section.results)
                names.append(nameOf(result));
            lines.append(section.id + u": "_s + names.join(u", "_s));
        }
        return lines;
    }

    // A subject has no record behind it, so its name and summed seconds come from the result
    // itself, giving for example "Writing=3000". The other kinds read the name from the record the
    // result points to, which must still exist.
    static QString nameOf(const SearchResult &result)
    {
        // There is no default label, so a compiler that checks switches over enums can point out a
        // kind that is not handled here.
        switch (result.kind) {
        case SearchResultKind::Task:
            return result.as<TaskItem>()->title();
        case SearchResultKind::Event:
            return result.as<ExternalEvent>()->title();
        case SearchResultKind::Habit:
            return result.as<Habit>()->name();
        case SearchResultKind::Filter:
            return result.as<SavedFilter>()->name();
        case SearchResultKind::Subject:
            return result.subjectName + u'=' + QString::number(result.totalSeconds);
        case SearchResultKind::Template:
            return result.as<TaskTemplate>()->name();
        case SearchResultKind::List:
            return result.as<TaskList>()->name();
        case SearchResultKind::Tag:
            return result.as<Tag>()->name();
        }
        return {};
    }

    // Each call makes an account of its own, so switching one off does not affect the events of
    // another calendar. With the default arguments the events are findable;
    // LeavesOutWhatNoViewShows passes false for either one to hide them.
    ExternalCalendar *calendar(bool visible = true, bool accountEnabled = true)
    {
        auto *account = context().insert(new CalendarAccount());
        account->setIsEnabled(accountEnabled);
        auto *cal = context().insert(new ExternalCalendar(u"cal"_s, u"Home"_s));
        cal->setAccount(account);
        cal->setIsVisible(visible);
        return cal;
    }

    // A null calendar is allowed and gives an event that the search leaves out. The location is
    // searched as well as the title, so a test that sets one can add a match.
    ExternalEvent *event(const QString &title, const QDateTime &start, const QDateTime &end, ExternalCalendar *cal,
                         const QString &location = {})
    {
        auto *e = context().insert(new ExternalEvent(title, title, start, end, false));
        e->setCalendar(cal);
        e->setLocation(location);
        return e;
    }

    // Every session starts at the same moment, yesterday at 9:00, so the order of subjects in a
    // result cannot come from their start times.
    void session(const QString &subject, int seconds)
    {
        auto *s = context().insert(new FocusSession(day(-1, 9), u"focus"_s));
        s->setSubjectName(subject);
        s->setDurationSeconds(seconds);
    }
};

// The creation dates, priorities and due dates are set so that each tie-break decides one
// neighbouring pair. "Old plan" comes before "Newer plan", for example, because the older task
// goes first when nothing else differs.
TEST_F(SearchEngineTest, TasksRankByTitleStartThenTitleThenNotesTagsAndListThenTaskOrder)
{
    auto *errands = context().insert(new TaskList(u"Plan errands"_s));
    auto *tag = context().insert(new Tag(u"planning"_s));
    task(u"Old plan"_s).createdAt(day(-9)).build();
    task(u"Newer plan"_s).createdAt(day(-2)).build();
    task(u"High plan"_s).priority(3).createdAt(day(-1)).build();
    task(u"Dated late plan"_s).due(day(3)).build();
    task(u"Dated soon plan"_s).due(day(1, 9), true).build();
    task(u"Pinned plan"_s).pinned().build();
    task(u"Plan the trip"_s).build();
    task(u"Notes mention"_s).notes(u"see the PLAN"_s).build();
    task(u"By tag"_s).tagged(tag).build();
    task(u"By list"_s).in(errands).build();
    task(u"Unrelated"_s).notes(u"nothing"_s).build();

    // constFirst() must not be called on an empty list, so the test stops here if nothing was
    // found. The tag and the list match "plan" too, but they land in later sections than the
    // tasks.
    ASSERT_FALSE(search(u"plan"_s).isEmpty());
    const SearchSection tasks = search(u"plan"_s).constFirst();
    EXPECT_EQ(tasks.id, u"tasks"_s);
    QStringList titles;
    for (const SearchResult &result : tasks.results)
        titles.append(nameOf(result));
    // A title that starts with the needle beats a pinned one that only holds it; then pinned,
    // dated by date, priority, age; the eighth place goes before the rank-2 matches.
    EXPECT_EQ(titles,
              (QStringList { u"Plan the trip"_s, u"Pinned plan"_s, u"Dated soon plan"_s, u"Dated late plan"_s,
                             u"High plan"_s, u"Old plan"_s, u"Newer plan"_s, u"Notes mention"_s }));

    struct Case {
        QString needle;
        std::optional<int> rank;
    };
    // The index counts the tasks in the order built above, from 0 for "Old plan" to 9 for "By
    // list". A task added before it would shift the index.
    const TaskItem *byList = allTasks().at(9);
    // Rank 0 is a title that starts with the needle, 1 a title that holds it further on, and 2 a
    // match in notes, tags or list name. "errands" is found through the list "Plan errands";
    // "planning" gives no rank, because that tag belongs to another task.
    const Case cases[] = { { u"by"_s, 0 }, { u"list"_s, 1 }, { u"errands"_s, 2 }, { u"planning"_s, std::nullopt } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.needle.toStdString());
        EXPECT_EQ(SearchEngine::rank(*byList, c.needle), c.rank);
    }
}

TEST_F(SearchEngineTest, QueryIsTrimmedAndMatchedRegardlessOfCaseButNotOfAccents)
{
    task(u"Morning coffee run"_s).build();
    task(u"Café opening"_s).build();
    task(u"Team meeting"_s).build();

    struct Case {
        QString query;
        QStringList outline;
    };
    // Only the ends of the query are trimmed. The inner text is matched as one run, so "team meet"
    // is found inside "Team meeting" while the same words with two spaces between them are not.
    const Case cases[] = {
        { u"  COFFEE \t"_s, { u"tasks: Morning coffee run"_s } },
        { u"cafe"_s, {} },
        { u"café"_s, { u"tasks: Café opening"_s } },
        { u"team meet"_s, { u"tasks: Team meeting"_s } },
        { u"team  meet"_s, {} },
        { u"zebra"_s, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        EXPECT_EQ(outline(c.query), c.outline);
    }
}

TEST_F(SearchEngineTest, EveryKindFindsCanonicallyEquivalentTextInEitherCase)
{
    // "Café Müde" with each accent as one character (composed) or as a letter and a combining
    // mark (decomposed), as text pasted from other programs often is.
    const QString composed = u"Caf\u00E9 M\u00FCde"_s;
    const QString decomposed = u"Cafe\u0301 Mu\u0308de"_s;
    struct Case {
        QString stored;
        QString query;
        bool found;
    };
    // The decomposed text begins with the plain letters c, a, f, e before the combining mark, so a
    // bare substring test would find "cafe" in it. The false cases require that a letter followed
    // by its mark counts as another character than the letter alone.
    const Case cases[] = {
        { decomposed, decomposed, true },
        { decomposed, composed, true },
        { composed, decomposed, true },
        { decomposed, u"CAF\u00C9"_s, true },
        { composed, u"CAFE\u0301 MU\u0308"_s, true },
        { decomposed, u"e\u0301 m"_s, true },
        { decomposed, u"cafe"_s, false },
        { composed, u"cafe"_s, false },
        { decomposed, u"mude"_s, false },
    };
    // This is also the order in which the sections must come, since the ids are compared as a
    // list.
    const QStringList everyKind { u"tasks"_s,     u"events"_s,    u"habits"_s, u"filters"_s, u"subjects"_s,
                                  u"templates"_s, u"completed"_s, u"lists"_s,  u"tags"_s };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.stored + u" / "_s + c.query).toStdString());
        // Of the three tasks, the one matching by title and the one matching by notes share the
        // "tasks" section, hence the two results expected below. The completed one goes to
        // "completed".
        QList<PersistentModel *> made { task(c.stored).build(), task(u"By notes"_s).notes(c.stored).build(),
                                        task(c.stored).completed().build() };
        made << event(c.stored, day(1, 9), day(1, 10), calendar()) << context().insert(new Habit(c.stored))
             << context().insert(new SavedFilter(c.stored)) << context().insert(new TaskTemplate(c.stored))
             << context().insert(new TaskList(c.stored)) << context().insert(new Tag(c.stored));
        // session() returns nothing, so the focus session is not in the list of made records and
        // has to be fetched for the clean-up.
        session(c.stored, 60);

        QStringList ids;
        for (const SearchSection &section : search(c.query))
            ids.append(section.id);
        // When nothing should be found, the result has to have no sections at all, not sections
        // without results.
        EXPECT_EQ(ids, c.found ? everyKind : QStringList());
        const QList<SearchSection> tasks = search(c.query);
        if (c.found && !tasks.isEmpty()) {
            ASSERT_FALSE(tasks.isEmpty());
            EXPECT_EQ(tasks.first().results.size(), 2);
        }

        // The next case stores the text in a spelling of its own. Records left over from this one
        // could match its query and hide a miss. The calendars stay, as no section lists them.
        for (PersistentModel *record : made)
            context().remove(record);
        // A fetch that fails counts as an empty list, so the loop then removes nothing.
        for (FocusSession *s : context().fetch<FocusSession>().valueOr({}))
            context().remove(s);
    }
}

TEST_F(SearchEngineTest, TasksAreFoundExactlyWhenTheirTitleHoldsTheNeedleRegardlessOfCase)
{
    struct Case {
        QString title;
        QString query;
    };
    // Sharp s, dotted capital I, Greek final sigma, a title-case digraph and a letter beyond
    // the first plane: found exactly when a case-insensitive comparison finds them.
    const Case cases[] = {
        { u"Straße"_s, u"STRASSE"_s },    { u"Straße"_s, u"straße"_s },
        { u"STRASSE"_s, u"straße"_s },    { u"İstanbul trip"_s, u"istanbul"_s },
        { u"İstanbul trip"_s, u"İST"_s }, { u"ΟΔΟΣ"_s, u"οδος"_s },
        { u"οδός"_s, u"ΟΔΌΣ"_s },         { u"ǅemal"_s, u"ǆ"_s },
        { u"ǅemal"_s, u"Ǆ"_s },           { u"\U00010400 note"_s, u"\U00010428"_s },
    };
    // The task is removed after each case, so a result that is not empty can only come from the
    // title under test.
    for (const Case &c : cases) {
        SCOPED_TRACE((c.title + u" / "_s + c.query).toStdString());
        TaskItem *t = task(c.title).build();
        const bool found = !search(c.query).isEmpty();
        // The expected value is computed, not written in the table: the indexed search and rank()
        // must agree, whichever answer they give. rank() takes a prepared needle, so the query
        // goes through needleOf() first.
        EXPECT_EQ(found, SearchEngine::rank(*t, SearchEngine::needleOf(c.query)).has_value());
        context().remove(t);
    }
}

TEST_F(SearchEngineTest, SectionsComeInFixedOrderWithTheirLimits)
{
    // Nine open tasks and five completed ones are each one more than their section holds, so the
    // limits of eight and four both take effect.
    for (int i = 0; i < 9; ++i)
        task(u"Report open %1"_s.arg(i)).createdAt(day(-20 + i)).build();
    for (int i = 0; i < 5; ++i)
        task(u"Report done %1"_s.arg(i)).createdAt(day(-20 + i)).completed().build();
    context().insert(new Habit(u"Report reading"_s));
    context().insert(new SavedFilter(u"Reports"_s));
    session(u"Reporting"_s, 60);
    context().insert(new TaskTemplate(u"Report template"_s));
    context().insert(new TaskList(u"Reports list"_s));
    context().insert(new Tag(u"report"_s));
    event(u"Report review"_s, day(1, 9), day(1, 10), calendar());

    QStringList ids;
    qsizetype total = 0;
    for (const SearchSection &section : search(u"report"_s)) {
        ids.append(section.id);
        total += section.results.size();
        if (section.id == u"tasks"_s) {
            EXPECT_EQ(section.results.size(), 8);
        }
        if (section.id == u"completed"_s) {
            EXPECT_EQ(section.results.size(), 4);
            EXPECT_EQ(section.title, u"Completed"_s);
        }
    }
    EXPECT_EQ(ids,
              (QStringList { u"tasks"_s, u"events"_s, u"habits"_s, u"filters"_s, u"subjects"_s, u"templates"_s,
                             u"completed"_s, u"lists"_s, u"tags"_s }));
    // The sum is 19. With eight tasks and four completed ones checked above, it leaves one result
    // for each of the other seven sections.
    EXPECT_EQ(total, 8 + 1 + 1 + 1 + 1 + 1 + 4 + 1 + 1);
}

TEST_F(SearchEngineTest, LeavesOutWhatNoViewShows)
{
    // The subtask, the trashed task and the archived habit appear in none of the three outlines.
    // Of the four events only the one with a visible calendar and an enabled account is found.
    TaskItem *parent = task(u"Budget parent"_s).build();
    task(u"Budget subtask"_s).subtaskOf(parent).build();
    task(u"Budget trashed"_s).trashed().build();
    task(u"Budget shared"_s).shared().build();
    auto *archived = context().insert(new Habit(u"Budget habit"_s));
    archived->setIsArchived(true);
    event(u"Budget shown"_s, day(1, 9), day(1, 10), calendar());
    event(u"Budget hidden calendar"_s, day(1, 9), day(1, 10), calendar(false));
    event(u"Budget disabled account"_s, day(1, 9), day(1, 10), calendar(true, false));
    event(u"Budget without calendar"_s, day(1, 9), day(1, 10), nullptr);

    // The scope selects among tasks only: "Budget shown" is listed under Personal and Shared
    // alike. The second value of the context switches events on, and the Combined search passes
    // false, which leaves just the two tasks.
    EXPECT_EQ(outline(u"budget"_s, { ViewScope::Personal, true, {} }),
              (QStringList { u"tasks: Budget parent"_s, u"events: Budget shown"_s }));
    EXPECT_EQ(outline(u"budget"_s, { ViewScope::Shared, true, {} }),
              (QStringList { u"tasks: Budget shared"_s, u"events: Budget shown"_s }));
    EXPECT_EQ(outline(u"budget"_s, { ViewScope::Combined, false, {} }),
              (QStringList { u"tasks: Budget parent, Budget shared"_s }));
}

TEST_F(SearchEngineTest, OtherKindsRankByNameWithTheirOwnTies)
{
    // "Gym later" is inserted before "Gym earlier", so the expected order has to come from the
    // start times. "Dentist" starts before all of them but matches only by its location, which
    // puts it last.
    ExternalCalendar *cal = calendar();
    event(u"Gym later"_s, day(2, 9), day(2, 10), cal);
    event(u"Gym earlier"_s, day(1, 9), day(1, 10), cal);
    event(u"Dentist"_s, day(1, 8), day(1, 9), cal, u"Gym street 4"_s);
    event(u"Go to gym"_s, day(3, 8), day(3, 9), cal);
    // Sessions with the same subject are summed, 1500 + 1500 = 3000, while "writing" in lower case
    // stays a subject of its own with 600. "Rewriting" has the most seconds but does not start
    // with "writ", so it comes after both.
    session(u"Writing"_s, 1500);
    session(u"Writing"_s, 1500);
    session(u"writing"_s, 600);
    session(u"Rewriting"_s, 9000);
    session(u""_s, 5000);
    // "bi" and "Big ideas" start with the query, "Abig list" and "Cbig" only contain it. Within
    // each pair the name decides, not the order of insertion.
    context().insert(new TaskList(u"Big ideas"_s));
    context().insert(new TaskList(u"Abig list"_s));
    context().insert(new TaskList(u"Cbig"_s));
    context().insert(new TaskList(u"bi"_s));

    EXPECT_EQ(outline(u"gym"_s), (QStringList { u"events: Gym earlier, Gym later, Go to gym, Dentist"_s }));
    EXPECT_EQ(outline(u"writ"_s), (QStringList { u"subjects: Writing=3000, writing=600, Rewriting=9000"_s }));
    EXPECT_EQ(outline(u"bi"_s), (QStringList { u"lists: bi, Big ideas, Abig list, Cbig"_s }));

    const QList<SearchSection> subjects = search(u"writing"_s);
    ASSERT_EQ(subjects.size(), 1);
    // The id holds the subject in lower case, so subjects that differ only in case share one id.
    // Code that needs to tell them apart has to look at subjectName.
    EXPECT_EQ(subjects[0].results[0].id(), u"subject-writing"_s);
    EXPECT_EQ(subjects[0].results[1].id(), u"subject-writing"_s);
}

TEST_F(SearchEngineTest, FilterCountsFollowTheFilterWhateverTheScope)
{
    auto *filter = context().insert(new SavedFilter(u"Urgent things"_s));
    FilterCriteria criteria;
    criteria.priorities = { 3 };
    filter->setCriteria(criteria);
    // The names hold nothing of "urgent", so the filter is the only match and the tasks count just
    // through their priority. "b" is shared and "c" has priority 1, which makes the expected count
    // 2 in every scope, even in Personal, where a shared task is not listed.
    task(u"a"_s).priority(3).build();
    task(u"b"_s).priority(3).shared().build();
    task(u"c"_s).priority(1).build();

    for (const ViewScope scope : { ViewScope::Personal, ViewScope::Shared, ViewScope::Combined }) {
        const QList<SearchSection> sections = search(u"urgent"_s, { scope, true, {} });
        ASSERT_EQ(sections.size(), 1);
        EXPECT_EQ(sections[0].results[0].kind, SearchResultKind::Filter);
        EXPECT_EQ(sections[0].results[0].matchCount, 2);
    }
}

TEST_F(SearchEngineTest, BlankQueryShowsTodaysTasksAndEvents)
{
    // One overdue and seven open tasks due today make eight candidates for six places. The overdue
    // one has to be among the six; the completed one and tomorrow's must not push it out.
    task(u"Overdue"_s).due(day(-2)).build();
    for (int i = 0; i < 7; ++i)
        task(u"Today %1"_s.arg(i)).due(day(0)).build();
    task(u"Done today"_s).due(day(0)).completed().build();
    task(u"Tomorrow"_s).due(day(1)).build();
    ExternalCalendar *cal = calendar();
    // This event ends at exactly 00:00 today and is still expected in the list.
    event(u"Overnight"_s, day(-1, 23), day(0), cal);
    // Hours and minutes alone cannot express 23:59:59, so the seconds are added. The expected list
    // below does not contain this event.
    event(u"Last second"_s, day(0, 23, 59).addSecs(59), day(1, 1), cal);
    event(u"Midday"_s, day(0, 12), day(0, 13), cal);
    event(u"Morning"_s, day(0, 8), day(0, 9), cal);
    event(u"Tomorrow at midnight"_s, day(1), day(1, 1), cal);
    event(u"Hidden"_s, day(0, 7), day(0, 8), calendar(false));

    // Blank means empty after trimming, so spaces, tabs and line breaks must give the same two
    // sections as an empty string.
    for (const QString &blank : { u""_s, u"  \t\n"_s }) {
        const QList<SearchSection> sections = search(blank);
        ASSERT_EQ(sections.size(), 2);
        EXPECT_EQ(sections[0].id, u"today"_s);
        EXPECT_EQ(sections[0].results.size(), 6);
        QStringList taskTitles;
        for (const SearchResult &result : sections[0].results)
            taskTitles.append(nameOf(result));
        EXPECT_TRUE(taskTitles.contains(u"Overdue"_s)) << taskTitles.join(u", "_s).toStdString();
        EXPECT_FALSE(taskTitles.contains(u"Done today"_s));
        EXPECT_EQ(sections[1].id, u"today-events"_s);
        EXPECT_EQ(sections[1].title, u"Events"_s);
        QStringList eventTitles;
        for (const SearchResult &result : sections[1].results)
            eventTitles.append(nameOf(result));
        // Ordered by start: 23:00 yesterday, 8:00, 12:00. "Midday" was inserted before "Morning",
        // so insertion order would fail here.
        EXPECT_EQ(eventTitles, (QStringList { u"Overnight"_s, u"Morning"_s, u"Midday"_s }));
    }
}

TEST_F(SearchEngineTest, ResultIdsNameTheKindAndTheRecord)
{
    TaskItem *t = task(u"x"_s).build();
    auto *tag = context().insert(new Tag(u"x"_s));
    // Results are built by hand here, without an engine, as the id depends only on the kind and on
    // the record or subject name. A subject carries a null record, and its id keeps the space:
    // "Deep Work" becomes "subject-deep work".
    EXPECT_EQ((SearchResult { SearchResultKind::Task, t, {}, 0, 0 }).id(), u"task-"_s + UuidText::format(t->id()));
    EXPECT_EQ((SearchResult { SearchResultKind::Tag, tag, {}, 0, 0 }).id(), u"tag-"_s + UuidText::format(tag->id()));
    EXPECT_EQ((SearchResult { SearchResultKind::Subject, nullptr, u"Deep Work"_s, 5, 0 }).id(), u"subject-deep work"_s);
    EXPECT_TRUE(search(u"nothing matches"_s).isEmpty());
}
} // namespace
