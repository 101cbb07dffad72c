/*
 * Answers a query with titled sections of ranked results read from one model context. The sections
 * method builds the task index on its first call and folds the query; a blank needle yields
 * today's tasks and events, any other is ranked against each kind of record. Tasks go through the
 * index, and their matches are kept to speed up a longer needle, while the other kinds are fetched
 * and scanned on every call. Index entries and filter counts outlive a call, so the follow method
 * has to receive the context's change sets in between.
 */
#include "core/services/search/searchengine.h"

#include "core/models/externalevent.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/services/calendar/calendarexternal.h"
#include "core/services/tasks/recordprefetch.h"
#include "core/services/tasks/taskdaywindow.h"
#include "core/services/tasks/taskqueries.h"
#include "core/support/searchneedle.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <QCollator>
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr qsizetype openTaskLimit = 8;
constexpr qsizetype completedTaskLimit = 4;
constexpr qsizetype kindLimit = 6;
constexpr qsizetype todayTaskLimit = 6;
constexpr qsizetype todayEventLimit = 3;

// 0 when the name starts with the needle, 1 when it holds it elsewhere.
std::optional<int> nameRank(const QString &name, const SearchNeedle &needle)
{
    // For the needle "re", "Report" gives 0, "Care" gives 1 and "Milk" gives nothing. Rank 0 is a
    // hit, so callers test the optional and not its value.
    const qsizetype at = needle.positionIn(name);
    if (at < 0)
        return std::nullopt;
    return at == 0 ? 0 : 1;
}

// The best few of many ranked candidates, in rank order, then the tie order, then the order they
// were offered in. Only a candidate that beats the worst kept one costs an insertion.
template<typename T, typename TieLess> class BestRanked {
public:
    BestRanked(qsizetype limit, TieLess tieLess)
        : m_limit(limit)
        , m_tieLess(std::move(tieLess))
    {
        // One place more than the limit, because offer inserts first and drops the worst entry
        // afterwards; the vector therefore never has to grow.
        m_kept.reserve(size_t(limit) + 1);
    }

    // Keeps m_kept sorted at all times. With a limit of 2 and ranks 0 and 1 held, a rank 2 is
    // turned away at once, while another rank 0 is inserted to give 0, 0, 1 and the last entry is
    // dropped.
    void offer(T *item, int rank)
    {
        // The counter also advances for candidates that are turned away, so no two entries share a
        // number and before always finds a difference.
        const Entry entry { item, rank, m_offered++ };
        // The limit must be at least 1: with 0 this test would call back() on an empty vector.
        if (qsizetype(m_kept.size()) == m_limit && !before(entry, m_kept.back()))
            return;
        const auto at = std::upper_bound(m_kept.begin(), m_kept.end(), entry,
                                         [this](const Entry &a, const Entry &b) { return before(a, b); });
        m_kept.insert(at, entry);
        if (qsizetype(m_kept.size()) > m_limit)
            m_kept.pop_back();
    }

    [[nodiscard]] QList<T *> items() const
    {
        QList<T *> items;
        items.reserve(qsizetype(m_kept.size()));
        for (const Entry &entry : m_kept)
            items.append(entry.item);
        return items;
    }

private:
    struct Entry {
        // Borrowed: the offered objects must stay where they are for as long as the list or the
        // result of items is used.
        T *item;
        int rank;
        qsizetype offered;
    };

    [[nodiscard]] bool before(const Entry &a, const Entry &b) const
    {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        // The tie order only answers "less", so it is asked both ways; when neither item precedes
        // the other they are equal, and the earlier offer wins.
        if (m_tieLess(*a.item, *b.item))
            return true;
        if (m_tieLess(*b.item, *a.item))
            return false;
        return a.offered < b.offered;
    }

    qsizetype m_limit;
    TieLess m_tieLess;
    std::vector<Entry> m_kept;
    qsizetype m_offered = 0;
};

// Names are compared by the rules of the calendar's locale and not by code point, with upper and
// lower case taken as equal.
QCollator nameCollator()
{
    QCollator collator(Calendar::current().locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Wraps records without reordering them. The subject name, seconds and match count stay empty or
// zero; rankedFilters fills in the count later.
template<typename T> QList<SearchResult> resultsOf(SearchResultKind kind, const QList<T *> &records)
{
    QList<SearchResult> results;
    results.reserve(records.size());
    for (T *record : records)
        results.append(SearchResult { kind, record, {}, 0, 0 });
    return results;
}

// Records ranked by their name alone, ties in name order.
template<typename T>
QList<T *> rankedByName(const QList<T *> &records, const SearchNeedle &needle, const QCollator &collator,
                        const std::function<bool(const T &)> &considered = {})
{
    const auto tieLess = [&collator](const T &a, const T &b) { return collator.compare(a.name(), b.name()) < 0; };
    BestRanked<T, decltype(tieLess)> best(kindLimit, tieLess);
    for (T *record : records) {
        // An empty predicate lets every record through. The test comes before ranking, so a record
        // left out cannot take one of the few places.
        if (considered && !considered(*record))
            continue;
        if (const auto rank = nameRank(record->name(), needle))
            best.offer(record, *rank);
    }
    return best.items();
}

// Lists and tags: the names holding the needle, those starting with it first, then name order.
template<typename T>
QList<T *> namesHolding(const QList<T *> &records, const SearchNeedle &needle, const QCollator &collator)
{
    struct Holder {
        T *record;
        bool startsWith;
    };
    std::vector<Holder> matches;
    for (T *record : records) {
        if (const qsizetype at = needle.positionIn(record->name()); at >= 0)
            matches.push_back({ record, at == 0 });
    }
    // Stable, so names the collator finds equal, such as "Work" and "work", keep the order in
    // which they were fetched.
    std::stable_sort(matches.begin(), matches.end(), [&collator](const Holder &a, const Holder &b) {
        if (a.startsWith != b.startsWith)
            return a.startsWith;
        return collator.compare(a.record->name(), b.record->name()) < 0;
    });
    // The cut comes after the sort, so the names kept are the best of all matches and not the
    // first ones met.
    QList<T *> names;
    for (const Holder &holder : matches) {
        if (names.size() == kindLimit)
            break;
        names.append(holder.record);
    }
    return names;
}

struct Subject {
    QString name;
    qint64 totalSeconds = 0;
};

// Adds up the focus time of each subject name first, then ranks the names. For the needle "ma",
// sessions of 1500 and 900 seconds on "Maths" and one of 3000 on "Marketing" give totals of 2400
// and 3000; both names rank 0, so the longer total puts "Marketing" first.
QList<SearchResult> rankedSubjects(const QList<FocusSession *> &sessions, const SearchNeedle &needle,
                                   const QCollator &collator)
{
    // Maps a name to its position in the vector and not to an address, since push_back may move
    // the subjects.
    QHash<QString, qsizetype> indexOfName;
    std::vector<Subject> subjects;
    for (const FocusSession *session : sessions) {
        const QString name = session->subjectName();
        if (name.isEmpty())
            continue;
        qsizetype at = indexOfName.value(name, -1);
        if (at < 0) {
            at = qsizetype(subjects.size());
            indexOfName.insert(name, at);
            subjects.push_back({ name, 0 });
        }
        subjects[size_t(at)].totalSeconds += session->durationSeconds();
    }
    const auto tieLess = [&collator](const Subject &a, const Subject &b) {
        if (a.totalSeconds != b.totalSeconds)
            return a.totalSeconds > b.totalSeconds;
        return collator.compare(a.name, b.name) < 0;
    };
    // Pointers into the vector are handed out only from here on, when it has stopped growing.
    BestRanked<Subject, decltype(tieLess)> best(kindLimit, tieLess);
    for (Subject &subject : subjects) {
        if (const auto rank = nameRank(subject.name, needle))
            best.offer(&subject, *rank);
    }
    QList<SearchResult> results;
    for (const Subject *subject : best.items())
        results.append(SearchResult { SearchResultKind::Subject, nullptr, subject->name, subject->totalSeconds, 0 });
    return results;
}

// The title decides between ranks 0 and 1, and the location is read only when the title misses,
// for rank 2. Within a rank the event that starts earlier comes first.
QList<SearchResult> rankedEvents(const QList<ExternalEvent *> &events, const SearchNeedle &needle)
{
    const auto tieLess = [](const ExternalEvent &a, const ExternalEvent &b) { return a.startDate() < b.startDate(); };
    BestRanked<ExternalEvent, decltype(tieLess)> best(kindLimit, tieLess);
    for (ExternalEvent *event : events) {
        if (const auto rank = nameRank(event->title(), needle))
            best.offer(event, *rank);
        else if (needle.isIn(event->location()))
            best.offer(event, 2);
    }
    return resultsOf(SearchResultKind::Event, best.items());
}

// Looks the title up at run time. The callers wrap their literals in QT_TRANSLATE_NOOP with this
// same context, which lets the translation tools find them; a new title needs the same wrapping.
QString sectionTitle(const char *title)
{
    return QCoreApplication::translate("SearchEngine", title);
}

// Sections go through here so that one without results is left out, which keeps the rule that a
// section is never empty.
void appendSection(QList<SearchSection> &sections, const QString &id, const QString &title, QList<SearchResult> results)
{
    if (!results.isEmpty())
        sections.append(SearchSection { id, title, std::move(results) });
}

// Expects tasks already narrowed to the scope and events already filtered for visibility; it only
// picks the day's records and cuts them to their limits.
QList<SearchSection> emptyStateSections(const QList<TaskItem *> &scopedTasks, const QList<ExternalEvent *> &events,
                                        const SearchContext &context)
{
    QList<SearchSection> sections;
    // Sorted in full before the cut below, so the tasks shown are the first in the default order.
    const QList<TaskItem *> today =
        TaskQueries::defaultSort(TaskQueries::tasks(SidebarItem::today(), scopedTasks, {}, context.localAccountID));
    appendSection(sections, u"today"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Today")),
                  resultsOf(SearchResultKind::Task, today.mid(0, todayTaskLimit)));

    const Calendar calendar = Calendar::current();
    // The clock is read once, so both bounds belong to the same day even if midnight passes during
    // the call.
    const QDateTime now = Clock::now();
    const QDateTime start = calendar.startOfDay(now);
    const QDateTime end = calendar.endOfDay(now);
    QList<ExternalEvent *> todays;
    for (ExternalEvent *event : events) {
        // An overlap test, not a test of the start alone: an event from 23:00 yesterday to 01:00
        // today is included.
        if (event->startDate() <= end && event->endDate() >= start)
            todays.append(event);
    }
    std::stable_sort(todays.begin(), todays.end(),
                     [](const ExternalEvent *a, const ExternalEvent *b) { return a->startDate() < b->startDate(); });
    appendSection(sections, u"today-events"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Events")),
                  resultsOf(SearchResultKind::Event, todays.mid(0, todayEventLimit)));
    return sections;
}
} // namespace

QString SearchEngine::needleOf(const QString &query)
{
    // Composing comes before lower-casing, so an "e" followed by a combining accent and a single
    // "é" end up as the same needle.
    return query.trimmed().normalized(QString::NormalizationForm_C).toLower();
}

// Stops at the first field that holds the needle, from the title down. TaskSearchIndex::rankOf
// makes the same decision on its folded copies, so a change to the ranks belongs in both.
std::optional<int> SearchEngine::rank(const TaskItem &task, const QString &needle)
{
    const SearchNeedle folded(needle);
    if (const auto byTitle = nameRank(task.title(), folded))
        return byTitle;
    if (folded.isIn(task.notes()))
        return 2;
    if (const TaskList *list = task.list(); list && folded.isIn(list->name()))
        return 2;
    const QList<Tag *> tags = task.tags();
    if (std::any_of(tags.cbegin(), tags.cend(), [&folded](const Tag *tag) { return folded.isIn(tag->name()); }))
        return 2;
    return std::nullopt;
}

// TaskSearchIndex::isBefore repeats this order on stored values and falls back to this method for
// some dates; the two must agree or the order of tasks would depend on which one ran.
bool SearchEngine::secondarySort(const TaskItem &a, const TaskItem &b)
{
    if (a.isPinned() != b.isPinned())
        return a.isPinned();
    const auto aDue = a.dueDate();
    const auto bDue = b.dueDate();
    if (aDue.has_value() != bDue.has_value())
        return aDue.has_value();
    // The test above has established that both dates are present or both absent, so checking one
    // is enough to read the two.
    if (aDue && *aDue != *bDue)
        return *aDue < *bDue;
    if (a.priority() != b.priority())
        return a.priority() > b.priority();
    return a.createdAt() < b.createdAt();
}

// The context is held by reference and must outlive the engine.
SearchEngine::SearchEngine(const ModelContext &context)
    : m_context(context)
{
}

// Defined here and not in the header, where FilterCounts is only declared: the unique_ptr needs
// the complete type to delete it.
SearchEngine::~SearchEngine() = default;

void SearchEngine::follow(const ModelChanges &changes)
{
    // Before the index exists there is nothing to update, because the first rebuild reads the
    // records as they are then.
    if (m_isIndexed)
        m_index.follow(changes);
    // Any change may alter what a filter shows, so all counts are discarded instead of working out
    // which are affected.
    if (!changes.isEmpty())
        m_filterCounts.reset();
}

QList<SearchSection> SearchEngine::sections(const QString &query, const SearchContext &context)
{
    // Indexed on the first call, the blank query of an opening overlay, so typing finds it made.
    if (!m_isIndexed) {
        m_index.rebuild(m_context.records(TaskItem::staticEntityType()));
        m_isIndexed = true;
    }
    // A fetch that fails counts as one without records, here and for the other kinds below, so its
    // section is simply missing.
    const QList<ExternalEvent *> events =
        CalendarExternal::visibleEvents(m_context.fetch<ExternalEvent>().valueOr({}), context.showExternalEvents);
    const QString trimmed = needleOf(query);
    if (trimmed.isEmpty())
        return emptyStateSections(TaskQueries::applyScope(context.scope, m_context.fetch<TaskItem>().valueOr({})),
                                  events, context);

    QList<SearchResult> completed;
    const SearchNeedle needle(trimmed);
    // Also fills the completed list through its last argument, so it has to run before the
    // completed section is appended further down.
    const QList<SearchResult> open = rankedTasks(needle, context, completed);
    const QCollator collator = nameCollator();
    QList<SearchSection> sections;
    appendSection(sections, u"tasks"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Tasks")), open);
    appendSection(sections, u"events"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Events")),
                  rankedEvents(events, needle));
    appendSection(sections, u"habits"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Habits")),
                  resultsOf(SearchResultKind::Habit,
                            rankedByName<Habit>(m_context.fetch<Habit>().valueOr({}), needle, collator,
                                                [](const Habit &habit) { return !habit.isArchived(); })));
    appendSection(sections, u"filters"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Filters")),
                  rankedFilters(needle, collator, context));
    appendSection(sections, u"subjects"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Subjects")),
                  rankedSubjects(m_context.fetch<FocusSession>().valueOr({}), needle, collator));
    appendSection(sections, u"templates"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Templates")),
                  resultsOf(SearchResultKind::Template,
                            rankedByName(m_context.fetch<TaskTemplate>().valueOr({}), needle, collator)));
    appendSection(sections, u"completed"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Completed")), completed);
    appendSection(
        sections, u"lists"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Lists")),
        resultsOf(SearchResultKind::List, namesHolding(m_context.fetch<TaskList>().valueOr({}), needle, collator)));
    appendSection(sections, u"tags"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Tags")),
                  resultsOf(SearchResultKind::Tag, namesHolding(m_context.fetch<Tag>().valueOr({}), needle, collator)));
    return sections;
}

// Matches through the index, then splits the hits into open and completed tasks, each with its own
// limit, so many completed hits cannot push out open ones.
QList<SearchResult> SearchEngine::rankedTasks(const SearchNeedle &needle, const SearchContext &context,
                                              QList<SearchResult> &completedResults)
{
    // List and tag names are tested against the needle once here. The index then needs only a set
    // lookup per task, however many tasks share a list.
    TaskSearchIndex::ListsAndTags lists;
    for (const TaskList *list : m_context.fetch<TaskList>().valueOr({})) {
        if (needle.isIn(list->name()))
            lists.named.insert(list);
        if (list->isShared())
            lists.shared.insert(list);
    }
    for (const Tag *tag : m_context.fetch<Tag>().valueOr({})) {
        if (needle.isIn(tag->name()))
            lists.namedTags.insert(tag);
    }
    // Text holding a longer needle holds every part of it: the last matches are all there is.
    const bool narrows = !m_matchedNeedle.isEmpty() && m_matchedGeneration == m_index.generation()
        && needle.folded().contains(m_matchedNeedle);
    // After "re", the needle "rep" looks only at the earlier matches, while "ro" scans every
    // entry. The equal generation ensures that the kept slots still mean the same entries. The
    // output goes to the scratch vector because match clears it before reading the earlier
    // matches.
    m_index.match(needle, lists, narrows ? &m_matches : nullptr, m_scratch);
    // Swapping keeps the storage of both vectors for the next keystroke.
    std::swap(m_matches, m_scratch);
    m_matchedNeedle = needle.folded();
    m_matchedGeneration = m_index.generation();

    using Entry = const TaskSearchIndex::Entry;
    const auto entryLess = [](Entry &a, Entry &b) { return TaskSearchIndex::isBefore(a, b); };
    BestRanked<Entry, decltype(entryLess)> open(openTaskLimit, entryLess);
    BestRanked<Entry, decltype(entryLess)> completed(completedTaskLimit, entryLess);
    const bool wantsShared = context.scope == ViewScope::Shared;
    // The scope is applied only now, after the matches were stored, so they remain usable when the
    // next call asks for another scope.
    for (const TaskSearchIndex::Match &match : m_matches) {
        Entry &entry = m_index.entry(match.slot);
        // Combined lets everything through; otherwise a task's sharing must equal what the scope
        // wants, so a scope other than Shared gets the unshared tasks.
        if (context.scope != ViewScope::Combined && TaskSearchIndex::isShared(entry, lists) != wantsShared)
            continue;
        (entry.isCompleted ? completed : open).offer(&entry, match.rank);
    }
    const auto tasksOf = [](const QList<Entry *> &entries) {
        QList<SearchResult> results;
        results.reserve(entries.size());
        for (Entry *entry : entries)
            results.append(SearchResult { SearchResultKind::Task, entry->task, {}, 0, 0 });
        return results;
    };
    // The entries point into the index, which does not change during this call; the results carry
    // the task records instead.
    completedResults = tasksOf(completed.items());
    return tasksOf(open.items());
}

// What each saved filter shows, taken from every task, is kept until a change, another day or
// another local account; a filter of overdue tasks follows the clock and is counted each time.
struct SearchEngine::FilterCounts {
    std::optional<QUuid> localAccountID;
    qint64 startOfToday = 0;
    qint64 startOfWeek = 0;
    // Keyed by filter id; an id that is absent has not been counted yet, which differs from a
    // count of 0.
    QHash<QUuid, int> counts;
};

// Ranks the filters by name first and counts tasks only for those that will be shown, since
// counting has to visit every task.
QList<SearchResult> SearchEngine::rankedFilters(const SearchNeedle &needle, const QCollator &collator,
                                                const SearchContext &context)
{
    const QList<SavedFilter *> filters = m_context.fetch<SavedFilter>().valueOr({});
    QList<SearchResult> results = resultsOf(SearchResultKind::Filter, rankedByName(filters, needle, collator));
    if (results.isEmpty())
        return results;
    const TaskDayWindow days;
    // The account and the two day bounds form the key of the whole cache: a difference in one of
    // them replaces all counts at once.
    if (!m_filterCounts || m_filterCounts->localAccountID != context.localAccountID
        || m_filterCounts->startOfToday != days.startOfToday() || m_filterCounts->startOfWeek != days.startOfWeek())
        m_filterCounts = std::make_unique<FilterCounts>(
            FilterCounts { context.localAccountID, days.startOfToday(), days.startOfWeek(), {} });
    QSet<QUuid> followingTheClock;
    for (const SavedFilter *filter : filters) {
        if (filter->criteria().dateScope == u"overdue")
            followingTheClock.insert(filter->id());
    }
    // The filters not yet counted are counted together, in one pass over the tasks.
    std::vector<std::pair<SearchResult *, TaskQueries::ViewMatcher>> uncounted;
    // Taken by reference, as the uncounted list keeps pointers to these elements; the results must
    // not grow or be reordered until the counting is done.
    for (SearchResult &result : results) {
        const QUuid id = result.record->id();
        // A count kept from an earlier call is used as it is. The matcher for the others always
        // takes the Combined scope, so a count does not depend on the scope of the search, which
        // is not part of the key.
        if (const auto kept = m_filterCounts->counts.constFind(id); kept != m_filterCounts->counts.cend())
            result.matchCount = *kept;
        else
            uncounted.emplace_back(&result,
                                   TaskQueries::ViewMatcher(SidebarItem::filter(id), ViewScope::Combined, filters,
                                                            context.localAccountID));
    }
    // With every count at hand the pass over the tasks is skipped, which is the usual case while
    // typing on.
    if (uncounted.empty())
        return results;
    forEachPrefetched(m_context.records(TaskItem::staticEntityType()), [&uncounted](const PersistentModel *record) {
        const auto &task = static_cast<const TaskItem &>(*record);
        // Adds to the 0 that resultsOf put there; one task may count towards several filters.
        for (auto &[result, matcher] : uncounted)
            result->matchCount += matcher.matches(task) ? 1 : 0;
    });
    for (const auto &[result, matcher] : uncounted) {
        // Counts of overdue filters are left out, so the next call finds them missing and counts
        // them again.
        if (!followingTheClock.contains(result->record->id()))
            m_filterCounts->counts.insert(result->record->id(), result->matchCount);
    }
    return results;
}
