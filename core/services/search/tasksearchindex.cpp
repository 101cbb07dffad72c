/*
 * Keeps a folded copy of the tasks' titles and notes, with their tags and sort values, so that a
 * search need not read the records. Entries sit in numbered slots and refer by offset to shared
 * text and tag buffers. Changes append new data and leave gaps behind, which a rebuild closes once
 * they outweigh what is in use. Each rebuild or non-empty change set raises the generation, which
 * tells holders of earlier matches that these are out of date.
 */
#include "core/services/search/tasksearchindex.h"

#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/search/searchengine.h"
#include "core/services/tasks/recordprefetch.h"
#include "core/support/searchneedle.h"
#include "platform/store/modelchanges.h"

#include <algorithm>

namespace {
// Only ever clears the flag, so the caller sets it to true before the first date.
qint64 indexedInstant(const QDateTime &date, bool &isExact)
{
    if (!date.isValid()) {
        isExact = false;
        return 0;
    }
    return date.toMSecsSinceEpoch();
}
} // namespace

void TaskSearchIndex::rebuild(const QList<PersistentModel *> &tasks)
{
    m_entries.clear();
    m_slots.clear();
    m_text.clear();
    m_tags.clear();
    m_deadEntries = m_deadText = m_deadTags = 0;
    ++m_generation;
    // A reservation only; longer texts make the buffer grow.
    constexpr size_t typicalText = 24;
    m_entries.reserve(size_t(tasks.size()));
    m_text.reserve(size_t(tasks.size()) * typicalText);
    m_slots.reserve(tasks.size());
    forEachPrefetched(tasks, [this](PersistentModel *record) {
        if (!record->isDeleted())
            put(static_cast<TaskItem *>(record));
    });
}

void TaskSearchIndex::follow(const ModelChanges &changes)
{
    if (changes.isEmpty())
        return;
    // Rename of a list or tag changes what matches without touching a task.
    ++m_generation;
    const EntityType &tasks = TaskItem::staticEntityType();
    if (!changes.touches(tasks))
        return;
    // A record listed twice (inserted before the index was made, then published) is read again.
    for (PersistentModel *record : changes.inserted(tasks))
        record->isDeleted() ? drop(static_cast<TaskItem *>(record)) : put(static_cast<TaskItem *>(record));
    for (const ModelChanges::Update &update : changes.updated(tasks))
        update.record->isDeleted() ? drop(static_cast<TaskItem *>(update.record))
                                   : put(static_cast<TaskItem *>(update.record));
    for (const ModelChanges::Deletion &deletion : changes.deleted(tasks))
        drop(static_cast<TaskItem *>(deletion.record));
    compactIfSparse();
}

// A known task keeps its slot. Its old text and tags stay in the buffers and are counted as dead
// before fill overwrites the offsets that describe them.
void TaskSearchIndex::put(TaskItem *task)
{
    const auto found = m_slots.constFind(task);
    if (found == m_slots.cend()) {
        m_slots.insert(task, qint32(m_entries.size()));
        fill(m_entries.emplace_back(), task);
        return;
    }
    Entry &entry = m_entries[size_t(*found)];
    m_deadText += size_t(entry.titleLength + entry.notesLength);
    m_deadTags += size_t(entry.tagCount);
    fill(entry, task);
}

// Uses the pointer only as a key and does not read the task. An unknown task is ignored, so
// dropping one twice does no harm.
void TaskSearchIndex::drop(const TaskItem *task)
{
    const auto found = m_slots.constFind(task);
    if (found == m_slots.cend())
        return;
    Entry &entry = m_entries[size_t(*found)];
    m_deadText += size_t(entry.titleLength + entry.notesLength);
    m_deadTags += size_t(entry.tagCount);
    // Blanked and not erased, since erasing would shift the slots that m_slots holds for later
    // entries.
    entry = Entry {};
    ++m_deadEntries;
    m_slots.erase(found);
}

void TaskSearchIndex::fill(Entry &entry, TaskItem *task)
{
    entry.task = task;
    entry.list = task->list();
    appendFolded(task->title(), entry.title, entry.titleLength);
    appendFolded(task->notes(), entry.notes, entry.notesLength);
    const QList<Tag *> tags = task->tags();
    // An offset and not a pointer, because the buffer may move as it grows.
    entry.tags = qint32(m_tags.size());
    entry.tagCount = qint32(tags.size());
    m_tags.insert(m_tags.end(), tags.cbegin(), tags.cend());

    Order &order = entry.order;
    order.isExact = true;
    const std::optional<QDateTime> due = task->dueDate();
    order.hasDue = due.has_value();
    order.due = due ? indexedInstant(*due, order.isExact) : 0;
    order.createdAt = indexedInstant(task->createdAt(), order.isExact);
    order.priority = task->priority();
    order.isPinned = task->isPinned();

    // Subtasks and tasks in the trash keep an entry but are passed over by match; a later update
    // can bring them back.
    entry.isSearched = !task->isInTrash() && !task->parentTask();
    entry.isCompleted = task->isCompleted();
    entry.isShared = task->isShared();
}

void TaskSearchIndex::appendFolded(const QString &text, qint32 &at, qint32 &length)
{
    at = qint32(m_text.size());
    SearchNeedle::appendFolded(text, m_text);
    length = qint32(m_text.size()) - at;
}

QStringView TaskSearchIndex::text(qint32 at, qint32 length) const
{
    return QStringView(m_text.data() + at, length);
}

void TaskSearchIndex::compactIfSparse()
{
    // Gaps are closed by reading the remaining tasks again, which keeps their order.
    const size_t live = m_entries.size() - m_deadEntries;
    // Each kind of gap may take up to half. Of 100 entries, 50 dead ones are tolerated, while 51
    // leave 49 live and start a rebuild.
    if (m_deadEntries <= live && m_deadText <= m_text.size() - m_deadText && m_deadTags <= m_tags.size() - m_deadTags)
        return;
    // Collected first, because rebuild clears the entries it would otherwise be reading.
    QList<PersistentModel *> tasks;
    tasks.reserve(qsizetype(live));
    for (const Entry &entry : m_entries) {
        if (entry.task)
            tasks.append(entry.task);
    }
    rebuild(tasks);
}

// Matches come out in slot order, or in the order of the earlier matches when those are given, and
// are not sorted by rank.
void TaskSearchIndex::match(const SearchNeedle &needle, const ListsAndTags &lists, const std::vector<Match> *among,
                            std::vector<Match> &matches) const
{
    matches.clear();
    const auto consider = [&](qint32 slot) {
        const Entry &entry = m_entries[size_t(slot)];
        if (!entry.isSearched)
            return;
        if (const int rank = rankOf(entry, needle, lists); rank >= 0)
            matches.push_back({ slot, rank });
    };
    if (among) {
        for (const Match &earlier : *among)
            consider(earlier.slot);
        return;
    }
    for (qint32 slot = 0, count = qint32(m_entries.size()); slot < count; ++slot)
        consider(slot);
}

// The title outranks the rest, so it is tested first; the others share rank 2, and the first hit
// ends the search. No hit gives -1.
int TaskSearchIndex::rankOf(const Entry &entry, const SearchNeedle &needle, const ListsAndTags &lists) const
{
    if (const qsizetype at = needle.indexIn(text(entry.title, entry.titleLength)); at >= 0)
        return at == 0 ? 0 : 1;
    if (entry.notesLength > 0 && needle.indexIn(text(entry.notes, entry.notesLength)) >= 0)
        return 2;
    if (entry.list && lists.named.contains(entry.list))
        return 2;
    if (!lists.namedTags.isEmpty()) {
        const auto first = m_tags.cbegin() + entry.tags;
        if (std::any_of(first, first + entry.tagCount,
                        [&lists](const Tag *tag) { return lists.namedTags.contains(tag); }))
            return 2;
    }
    return -1;
}

bool TaskSearchIndex::isBefore(const Entry &a, const Entry &b)
{
    const Order &x = a.order;
    const Order &y = b.order;
    if (x.isPinned != y.isPinned)
        return x.isPinned;
    if (x.hasDue != y.hasDue)
        return x.hasDue;
    // An invalid date was stored as 0, which says nothing about its order, so the tasks themselves
    // are compared. Both entries must therefore still hold a task.
    if (!x.isExact || !y.isExact)
        return SearchEngine::secondarySort(*a.task, *b.task);
    if (x.hasDue && x.due != y.due)
        return x.due < y.due;
    if (x.priority != y.priority)
        return x.priority > y.priority;
    return x.createdAt < y.createdAt;
}

bool TaskSearchIndex::isShared(const Entry &entry, const ListsAndTags &lists)
{
    // The list's sharing comes from the caller's set and not from the entry, so sharing a list
    // needs no update of its tasks here.
    return entry.isShared || (entry.list && lists.shared.contains(entry.list));
}
