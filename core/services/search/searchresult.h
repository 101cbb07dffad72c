#pragma once

#include <QList>
#include <QString>

class PersistentModel;

enum class SearchResultKind { Task, Event, Habit, Filter, Subject, Template, List, Tag };

// One thing the search found. It holds the live record of the main context (a focus subject has
// none: it is a name and the time focused on it) and lives only until the next search.
struct SearchResult {
    SearchResultKind kind = SearchResultKind::Task;
    PersistentModel *record = nullptr;
    QString subjectName;
    qint64 totalSeconds = 0;
    // The tasks a saved filter shows.
    int matchCount = 0;

    // "task-", "event-", … and the record's UUID text; a subject's lower-cased name.
    [[nodiscard]] QString id() const;
    template<typename T> [[nodiscard]] T *as() const { return static_cast<T *>(record); }

    bool operator==(const SearchResult &) const = default;
};

// A titled group of results; never empty.
struct SearchSection {
    QString id;
    QString title;
    QList<SearchResult> results;

    bool operator==(const SearchSection &) const = default;
};
