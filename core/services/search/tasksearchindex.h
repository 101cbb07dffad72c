#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <vector>

class ModelChanges;
class SearchNeedle;
class PersistentModel;
class Tag;
class TaskItem;
class TaskList;

// What the search reads of every task, kept from the context's change sets: the title and notes
// folded as the search compares them (SearchNeedle), the list, the tags and the fields of the
// ranking order, held in a few flat arrays in the context's order. A keystroke then scans plain
// memory and folds only the query; an edit costs what it changes, and a task gone leaves a gap
// that is closed once gaps outweigh what is kept.
class TaskSearchIndex {
public:
    // The fields SearchEngine::secondarySort compares, read once per task.
    struct Order {
        qint64 due = 0;
        qint64 createdAt = 0;
        int priority = 0;
        bool isPinned = false;
        bool hasDue = false;
        // Invalid dates compare as Qt compares them, through the task itself.
        bool isExact = true;
    };

    struct Entry {
        TaskItem *task = nullptr; // null once deleted
        const TaskList *list = nullptr;
        qint32 title = 0;
        qint32 titleLength = 0;
        qint32 notes = 0;
        qint32 notesLength = 0;
        qint32 tags = 0;
        qint32 tagCount = 0;
        Order order;
        bool isSearched = false; // a top-level task out of the trash
        bool isCompleted = false;
        bool isShared = false; // the task's own mark; its list's is read per query
    };

    struct Match {
        qint32 slot;
        int rank;
    };

    // The lists and tags as one query sees them: read afresh each time, since their own edits
    // touch no task.
    struct ListsAndTags {
        QSet<const TaskList *> named; // whose names hold the needle
        QSet<const TaskList *> shared;
        QSet<const Tag *> namedTags;
    };

    // Reads every task afresh, in this order.
    void rebuild(const QList<PersistentModel *> &tasks);
    // Follows one change set of the context the tasks come from.
    void follow(const ModelChanges &changes);
    // Changes with every change followed, so matches of an earlier query still hold only while
    // it stays the same.
    [[nodiscard]] quint64 generation() const { return m_generation; }

    // The searched tasks whose title, notes, list name or a tag holds the needle, with their
    // rank (SearchEngine::rank), in the context's order; only those among `among` when given.
    void match(const SearchNeedle &needle, const ListsAndTags &lists, const std::vector<Match> *among,
               std::vector<Match> &matches) const;
    [[nodiscard]] const Entry &entry(qint32 slot) const { return m_entries[size_t(slot)]; }
    // SearchEngine::secondarySort on two entries.
    [[nodiscard]] static bool isBefore(const Entry &a, const Entry &b);
    // TaskQueries::isInScope's sharing of the entry's task.
    [[nodiscard]] static bool isShared(const Entry &entry, const ListsAndTags &lists);

private:
    [[nodiscard]] int rankOf(const Entry &entry, const SearchNeedle &needle, const ListsAndTags &lists) const;
    [[nodiscard]] QStringView text(qint32 at, qint32 length) const;
    void fill(Entry &entry, TaskItem *task);
    void put(TaskItem *task);
    void drop(const TaskItem *task);
    // Appends the folded text; where it starts and how long it came out.
    void appendFolded(const QString &text, qint32 &at, qint32 &length);
    void compactIfSparse();

    std::vector<Entry> m_entries; // in the context's order, with gaps
    QHash<const TaskItem *, qint32> m_slots;
    std::vector<char16_t> m_text; // every folded title and note
    std::vector<const Tag *> m_tags;
    // What gaps and replaced texts and tags hold.
    size_t m_deadEntries = 0;
    size_t m_deadText = 0;
    size_t m_deadTags = 0;
    quint64 m_generation = 0;
};
