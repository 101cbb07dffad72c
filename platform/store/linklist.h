#pragma once

#include <QList>
#include <QtGlobal>
#include <cstddef>
#include <span>

class PersistentModel;

// The members of one to-many side of a record's links, in the order they were added. The count,
// the room and the members share one heap block, so that the many sides with one or two members
// (a task's tags, its subtasks) cost one small block rather than a list object and its array.
// A side without members holds no block: a null pointer is the empty list.
class LinkList {
public:
    LinkList(const LinkList &) = delete;
    LinkList &operator=(const LinkList &) = delete;

    [[nodiscard]] static std::span<PersistentModel *const> members(const LinkList *list)
    {
        return list ? std::span<PersistentModel *const>(list->storage(), list->m_size)
                    : std::span<PersistentModel *const>();
    }
    // Appends target, making or growing the block.
    static void append(LinkList *&list, PersistentModel *target);
    // Removes every occurrence of target; the block goes once it is empty.
    static void removeAll(LinkList *&list, const PersistentModel *target);
    // Hands the members over and frees the block.
    [[nodiscard]] static QList<PersistentModel *> take(LinkList *&list);
    static void free(LinkList *&list);

private:
    // Only the heap makes one, in a block with room for its members.
    LinkList() = default;

    [[nodiscard]] PersistentModel **storage() { return reinterpret_cast<PersistentModel **>(this + 1); }
    [[nodiscard]] PersistentModel *const *storage() const
    {
        return reinterpret_cast<PersistentModel *const *>(this + 1);
    }
    [[nodiscard]] static std::size_t bytesFor(quint32 capacity);

    quint32 m_size;
    quint32 m_capacity;
    // The members follow in the same block.
};
