#pragma once

#include <QList>
#include <QtGlobal>
#include <cstddef>
#include <span>

class PersistentModel;

// The members of one to-many side of a record's links, in the order they were added, kept in the
// side's slot: a null slot is the empty side, a side of one member holds it in the slot itself,
// and a larger side keeps its count, room and members in one heap block whose address the slot
// holds with its lowest bit set (a record's address never has it). Most sides that have members
// have one (a task's tag, its comment, its subtask), and those cost no block at all.
class LinkList {
public:
    // A side's slot: a member, a marked block or null. Only these functions read it.
    using Slot = PersistentModel *;

    LinkList(const LinkList &) = delete;
    LinkList &operator=(const LinkList &) = delete;

    [[nodiscard]] static std::span<PersistentModel *const> members(const Slot &slot)
    {
        if (const LinkList *list = blockOf(slot))
            return std::span<PersistentModel *const>(list->storage(), list->m_size);
        return std::span<PersistentModel *const>(&slot, slot ? 1u : 0u);
    }
    // Asks the memory system for the side's block, where it has one.
    static void prefetch(const Slot &slot)
    {
        if (const LinkList *list = blockOf(slot))
            __builtin_prefetch(list);
    }
    // Appends target, making or growing the block once the side has more than one member.
    static void append(Slot &slot, PersistentModel *target);
    // Removes every occurrence of target; a side left with one member or none keeps no block.
    static void removeAll(Slot &slot, const PersistentModel *target);
    // Hands the members over and empties the side.
    [[nodiscard]] static QList<PersistentModel *> take(Slot &slot);
    static void free(Slot &slot);

private:
    // Only the heap makes one, in a block with room for its members.
    LinkList() = default;

    [[nodiscard]] static LinkList *blockOf(Slot slot)
    {
        const auto address = reinterpret_cast<quintptr>(slot);
        return (address & blockMark) ? reinterpret_cast<LinkList *>(address & ~blockMark) : nullptr;
    }
    [[nodiscard]] static Slot slotOf(LinkList *list)
    {
        return reinterpret_cast<Slot>(reinterpret_cast<quintptr>(list) | blockMark);
    }
    // Puts what is left of the block back in the slot once that fits: one member, or none.
    static void shrinkToSlot(Slot &slot, LinkList *list);

    [[nodiscard]] PersistentModel **storage() { return reinterpret_cast<PersistentModel **>(this + 1); }
    [[nodiscard]] PersistentModel *const *storage() const
    {
        return reinterpret_cast<PersistentModel *const *>(this + 1);
    }
    [[nodiscard]] static std::size_t bytesFor(quint32 capacity);

    static constexpr quintptr blockMark = 1;

    quint32 m_size;
    quint32 m_capacity;
    // The members follow in the same block.
};
