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
#include "core/services/tasks/taskqueries.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <QCollator>
#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr qsizetype openTaskLimit = 8;
constexpr qsizetype completedTaskLimit = 4;
constexpr qsizetype kindLimit = 6;
constexpr qsizetype todayTaskLimit = 6;
constexpr qsizetype todayEventLimit = 3;

bool fieldStartsWith(const QString &field, const QString &needle)
{
    return field.startsWith(needle, Qt::CaseInsensitive);
}

bool fieldContains(const QString &field, const QString &needle)
{
    return field.contains(needle, Qt::CaseInsensitive);
}

// 0 when the name starts with the needle, 1 when it holds it elsewhere.
std::optional<int> nameRank(const QString &name, const QString &needle)
{
    if (fieldStartsWith(name, needle))
        return 0;
    if (fieldContains(name, needle))
        return 1;
    return std::nullopt;
}

// The best few of many ranked candidates, in rank order, then the tie order, then the order they
// were offered in. Only a candidate that beats the worst kept one costs an insertion.
template<typename T, typename TieLess> class BestRanked {
public:
    BestRanked(qsizetype limit, TieLess tieLess)
        : m_limit(limit)
        , m_tieLess(std::move(tieLess))
    {
        m_kept.reserve(size_t(limit) + 1);
    }

    void offer(T *item, int rank)
    {
        const Entry entry { item, rank, m_offered++ };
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
        T *item;
        int rank;
        qsizetype offered;
    };

    [[nodiscard]] bool before(const Entry &a, const Entry &b) const
    {
        if (a.rank != b.rank)
            return a.rank < b.rank;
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

QCollator nameCollator()
{
    QCollator collator(Calendar::current().locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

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
QList<T *> rankedByName(const QList<T *> &records, const QString &needle, const QCollator &collator,
                        const std::function<bool(const T &)> &considered = {})
{
    const auto tieLess = [&collator](const T &a, const T &b) { return collator.compare(a.name(), b.name()) < 0; };
    BestRanked<T, decltype(tieLess)> best(kindLimit, tieLess);
    for (T *record : records) {
        if (considered && !considered(*record))
            continue;
        if (const auto rank = nameRank(record->name(), needle))
            best.offer(record, *rank);
    }
    return best.items();
}

// Lists and tags: the names holding the needle, those starting with it first, then name order.
template<typename T>
QList<T *> namesHolding(const QList<T *> &records, const QString &needle, const QCollator &collator)
{
    QList<T *> matches;
    for (T *record : records) {
        if (fieldContains(record->name(), needle))
            matches.append(record);
    }
    std::stable_sort(matches.begin(), matches.end(), [&](const T *a, const T *b) {
        const bool aStarts = fieldStartsWith(a->name(), needle);
        if (aStarts != fieldStartsWith(b->name(), needle))
            return aStarts;
        return collator.compare(a->name(), b->name()) < 0;
    });
    return matches.mid(0, kindLimit);
}

struct Subject {
    QString name;
    qint64 totalSeconds = 0;
};

QList<SearchResult> rankedSubjects(const QList<FocusSession *> &sessions, const QString &needle,
                                   const QCollator &collator)
{
    QHash<QString, qsizetype> indexOfName;
    std::vector<Subject> subjects;
    for (const FocusSession *session : sessions) {
        const QString name = session->subjectName();
        if (name.isEmpty())
            continue;
        auto found = indexOfName.constFind(name);
        if (found == indexOfName.cend()) {
            found = indexOfName.insert(name, qsizetype(subjects.size()));
            subjects.push_back({ name, 0 });
        }
        subjects[size_t(*found)].totalSeconds += session->durationSeconds();
    }
    const auto tieLess = [&collator](const Subject &a, const Subject &b) {
        if (a.totalSeconds != b.totalSeconds)
            return a.totalSeconds > b.totalSeconds;
        return collator.compare(a.name, b.name) < 0;
    };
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

QList<SearchResult> rankedEvents(const QList<ExternalEvent *> &events, const QString &needle)
{
    const auto tieLess = [](const ExternalEvent &a, const ExternalEvent &b) { return a.startDate() < b.startDate(); };
    BestRanked<ExternalEvent, decltype(tieLess)> best(kindLimit, tieLess);
    for (ExternalEvent *event : events) {
        if (const auto rank = nameRank(event->title(), needle))
            best.offer(event, *rank);
        else if (fieldContains(event->location(), needle))
            best.offer(event, 2);
    }
    return resultsOf(SearchResultKind::Event, best.items());
}

QList<SearchResult> rankedFilters(const QList<SavedFilter *> &filters, const QString &needle,
                                  const QList<TaskItem *> &tasks, const SearchContext &context,
                                  const QCollator &collator)
{
    QList<SearchResult> results = resultsOf(SearchResultKind::Filter, rankedByName(filters, needle, collator));
    for (SearchResult &result : results) {
        const SidebarItem item = SidebarItem::filter(result.record->id());
        result.matchCount = int(TaskQueries::tasks(item, tasks, filters, context.localAccountID).size());
    }
    return results;
}

QString sectionTitle(const char *title)
{
    return QCoreApplication::translate("SearchEngine", title);
}

void appendSection(QList<SearchSection> &sections, const QString &id, const QString &title, QList<SearchResult> results)
{
    if (!results.isEmpty())
        sections.append(SearchSection { id, title, std::move(results) });
}

QList<SearchSection> emptyStateSections(const QList<TaskItem *> &scopedTasks, const QList<ExternalEvent *> &events,
                                        const SearchContext &context)
{
    QList<SearchSection> sections;
    const QList<TaskItem *> today =
        TaskQueries::defaultSort(TaskQueries::tasks(SidebarItem::today(), scopedTasks, {}, context.localAccountID));
    appendSection(sections, u"today"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Today")),
                  resultsOf(SearchResultKind::Task, today.mid(0, todayTaskLimit)));

    const Calendar calendar = Calendar::current();
    const QDateTime now = Clock::now();
    const QDateTime start = calendar.startOfDay(now);
    const QDateTime end = calendar.endOfDay(now);
    QList<ExternalEvent *> todays;
    for (ExternalEvent *event : events) {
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
    return query.trimmed().normalized(QString::NormalizationForm_C).toLower();
}

std::optional<int> SearchEngine::rank(const TaskItem &task, const QString &needle)
{
    if (const auto byTitle = nameRank(task.title(), needle))
        return byTitle;
    if (fieldContains(task.notes(), needle))
        return 2;
    if (const TaskList *list = task.list(); list && fieldContains(list->name(), needle))
        return 2;
    const QList<Tag *> tags = task.tags();
    if (std::any_of(tags.cbegin(), tags.cend(),
                    [&needle](const Tag *tag) { return fieldContains(tag->name(), needle); }))
        return 2;
    return std::nullopt;
}

bool SearchEngine::secondarySort(const TaskItem &a, const TaskItem &b)
{
    if (a.isPinned() != b.isPinned())
        return a.isPinned();
    const auto aDue = a.dueDate();
    const auto bDue = b.dueDate();
    if (aDue.has_value() != bDue.has_value())
        return aDue.has_value();
    if (aDue && *aDue != *bDue)
        return *aDue < *bDue;
    if (a.priority() != b.priority())
        return a.priority() > b.priority();
    return a.createdAt() < b.createdAt();
}

QList<SearchSection> SearchEngine::sections(const QString &query, const SearchRecords &records,
                                            const SearchContext &context)
{
    const QList<TaskItem *> scopedTasks = TaskQueries::applyScope(context.scope, records.tasks);
    const QList<ExternalEvent *> events = CalendarExternal::visibleEvents(records.events, context.showExternalEvents);
    const QString needle = needleOf(query);
    if (needle.isEmpty())
        return emptyStateSections(scopedTasks, events, context);

    const auto taskLess = [](const TaskItem &a, const TaskItem &b) { return secondarySort(a, b); };
    BestRanked<TaskItem, decltype(taskLess)> open(openTaskLimit, taskLess);
    BestRanked<TaskItem, decltype(taskLess)> completed(completedTaskLimit, taskLess);
    // Subtasks are left out only among the matches: their parent costs one more trip to memory.
    forEachPrefetched(scopedTasks, [&](TaskItem *task) {
        if (task->isInTrash())
            return;
        const auto taskRank = rank(*task, needle);
        if (taskRank && !task->parentTask())
            (task->isCompleted() ? completed : open).offer(task, *taskRank);
    });

    const QCollator collator = nameCollator();
    QList<SearchSection> sections;
    appendSection(sections, u"tasks"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Tasks")),
                  resultsOf(SearchResultKind::Task, open.items()));
    appendSection(sections, u"events"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Events")),
                  rankedEvents(events, needle));
    appendSection(sections, u"habits"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Habits")),
                  resultsOf(SearchResultKind::Habit,
                            rankedByName<Habit>(records.habits, needle, collator,
                                                [](const Habit &habit) { return !habit.isArchived(); })));
    appendSection(sections, u"filters"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Filters")),
                  rankedFilters(records.filters, needle, records.tasks, context, collator));
    appendSection(sections, u"subjects"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Subjects")),
                  rankedSubjects(records.sessions, needle, collator));
    appendSection(sections, u"templates"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Templates")),
                  resultsOf(SearchResultKind::Template, rankedByName(records.templates, needle, collator)));
    appendSection(sections, u"completed"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Completed")),
                  resultsOf(SearchResultKind::Task, completed.items()));
    appendSection(sections, u"lists"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Lists")),
                  resultsOf(SearchResultKind::List, namesHolding(records.lists, needle, collator)));
    appendSection(sections, u"tags"_s, sectionTitle(QT_TRANSLATE_NOOP("SearchEngine", "Tags")),
                  resultsOf(SearchResultKind::Tag, namesHolding(records.tags, needle, collator)));
    return sections;
}
