#pragma once

#include "core/models/viewscope.h"
#include "core/services/search/searchresult.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class ExternalEvent;
class FocusSession;
class Habit;
class SavedFilter;
class Tag;
class TaskItem;
class TaskList;
class TaskTemplate;

// Every record the search may find, unfiltered and in any order.
struct SearchRecords {
    QList<TaskItem *> tasks;
    QList<TaskList *> lists;
    QList<Tag *> tags;
    QList<ExternalEvent *> events;
    QList<Habit *> habits;
    QList<FocusSession *> sessions;
    QList<SavedFilter *> filters;
    QList<TaskTemplate *> templates;
};

// What the search shows around the records: the sharing scope of tasks, whether imported events
// are shown at all, and the local account the saved filters' assignment rules read.
struct SearchContext {
    ViewScope scope = ViewScope::Combined;
    bool showExternalEvents = true;
    std::optional<QUuid> localAccountID;
};

// Turns a typed query into ranked sections of results. Stateless: every call scans the records
// afresh. Matching ignores case and nothing else: no accents folded, no words split. Within a
// kind a title that starts with the query ranks first, one that contains it next, and for tasks
// notes, tags and the list name last; a rank keeps only its best few, picked without sorting
// every match. An empty query shows today's tasks and events instead.
namespace SearchEngine {
[[nodiscard]] QList<SearchSection> sections(const QString &query, const SearchRecords &records,
                                            const SearchContext &context);
// The needle of a query: trimmed and lower-cased; empty for a blank query.
[[nodiscard]] QString needleOf(const QString &query);
// 0 the title starts with the needle, 1 it contains it, 2 the notes, a tag or the list name do.
[[nodiscard]] std::optional<int> rank(const TaskItem &task, const QString &needle);
// Between tasks of one rank: pinned, then dated by due date before undated, then higher
// priority, then older.
[[nodiscard]] bool secondarySort(const TaskItem &a, const TaskItem &b);
} // namespace SearchEngine
