#pragma once

#include "core/models/viewscope.h"
#include "core/services/search/searchresult.h"
#include "core/services/search/tasksearchindex.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>
#include <vector>

class ModelChanges;
class QCollator;
class ModelContext;
class SearchNeedle;
class TaskItem;

// What the search shows around the records: the sharing scope of tasks, whether imported events
// are shown at all, and the local account the saved filters' assignment rules read.
struct SearchContext {
    ViewScope scope = ViewScope::Combined;
    bool showExternalEvents = true;
    std::optional<QUuid> localAccountID;
};

// Turns typed queries into ranked sections of one context's records. Matching ignores case and
// how a text is composed (SearchNeedle), nothing else: no accents folded, no words split. Within
// a kind a title that starts with the query ranks first, one that contains it next, and for tasks
// notes, tags and the list name last; a rank keeps only its best few, picked without sorting
// every match. An empty query shows today's tasks and events instead.
// Typing costs little over many tasks: their texts are kept folded in an index that follows the
// context's change sets, a query that extends the last one looks only among the last one's
// matches, and the saved filters' counts are kept until something changes.
class SearchEngine {
public:
    explicit SearchEngine(const ModelContext &context);
    ~SearchEngine();

    // Follows one change set of the context; an engine that misses one answers from stale records.
    void follow(const ModelChanges &changes);
    [[nodiscard]] QList<SearchSection> sections(const QString &query, const SearchContext &context);

    // The needle of a query: trimmed and lower-cased; empty for a blank query.
    [[nodiscard]] static QString needleOf(const QString &query);
    // 0 the title starts with the needle, 1 it contains it, 2 the notes, a tag or the list name do.
    [[nodiscard]] static std::optional<int> rank(const TaskItem &task, const QString &needle);
    // Between tasks of one rank: pinned, then dated by due date before undated, then higher
    // priority, then older.
    [[nodiscard]] static bool secondarySort(const TaskItem &a, const TaskItem &b);

private:
    struct FilterCounts;

    [[nodiscard]] QList<SearchResult> rankedTasks(const SearchNeedle &needle, const SearchContext &context,
                                                  QList<SearchResult> &completed);
    [[nodiscard]] QList<SearchResult> rankedFilters(const SearchNeedle &needle, const QCollator &collator,
                                                    const SearchContext &context);

    const ModelContext &m_context;
    TaskSearchIndex m_index;
    bool m_isIndexed = false;
    // The last query's matches, every scope's, while the index has not changed since.
    QString m_matchedNeedle;
    quint64 m_matchedGeneration = 0;
    std::vector<TaskSearchIndex::Match> m_matches;
    std::vector<TaskSearchIndex::Match> m_scratch;
    std::unique_ptr<FilterCounts> m_filterCounts;
};
