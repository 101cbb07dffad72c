/*
 * Stores the links of a to-many side in one pointer-sized slot, moving them to a heap block at the
 * second append() and back once removal leaves one or none. Both can free or move the block, so a
 * span from members() must not be used after them. The slot has no destructor to release its
 * block: take() or free() has to do that.
 */
#include "platform/store/linklist.h"

#include "platform/store/persistentmodel.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace {
// Two members fit the smallest block the heap hands out; a block is made for the second member.
constexpr quint32 firstCapacity = 2;
} // namespace

static_assert(sizeof(LinkList) % alignof(PersistentModel *) == 0, "members follow the header aligned");
static_assert(alignof(PersistentModel) > 1, "a record's address leaves the block mark free");

std::size_t LinkList::bytesFor(quint32 capacity)
{
    return sizeof(LinkList)
        + std::size_t(capacity)
        * sizeof(PersistentModel *); // NOLINT(bugprone-sizeof-expression): its members are pointers
}

void LinkList::append(Slot &slot, PersistentModel *target)
{
    if (!slot) {
        slot = target;
        return;
    }
    LinkList *list = blockOf(slot);
    if (!list || list->m_size == list->m_capacity) {
        // Room goes 2, 4, 8 and so on; with no block yet, realloc gets null and allocates afresh.
        const quint32 capacity = list ? list->m_capacity * 2 : firstCapacity;
        // realloc keeps the members; a large list may even grow in place.
        auto *grown = static_cast<LinkList *>(std::realloc(static_cast<void *>(list), bytesFor(capacity)));
        // A failed realloc leaves the old block alone and the slot hasn't changed, so the side is
        // still intact when this throws.
        if (!grown)
            throw std::bad_alloc();
        if (!list) {
            grown->m_size = 1;
            // The slot still holds the first member itself, which must move into the block before
            // the slot is overwritten below.
            grown->storage()[0] = slot;
        }
        grown->m_capacity = capacity;
        list = grown;
        slot = slotOf(list);
    }
    list->storage()[list->m_size++] = target;
}

void LinkList::removeAll(Slot &slot, const PersistentModel *target)
{
    LinkList *list = blockOf(slot);
    if (!list) {
        if (slot == target)
            slot = nullptr;
        return;
    }
    PersistentModel **begin = list->storage();
    PersistentModel **end = std::remove(begin, begin + list->m_size, target);
    list->m_size = quint32(end - begin);
    shrinkToSlot(slot, list);
}

void LinkList::shrinkToSlot(Slot &slot, LinkList *list)
{
    if (list->m_size > 1)
        return;
    // The last member is read out before its block is freed.
    slot = list->m_size == 1 ? list->storage()[0] : nullptr;
    std::free(static_cast<void *>(list));
}

QList<PersistentModel *> LinkList::take(Slot &slot)
{
    const std::span<PersistentModel *const> all = members(slot);
    // Copied first, because the span points into the slot or the block that free() gives up.
    QList<PersistentModel *> taken(all.begin(), all.end());
    free(slot);
    return taken;
}

void LinkList::free(Slot &slot)
{
    // Frees only the block, not the records; for a single member blockOf() gives null, which
    // std::free ignores.
    std::free(static_cast<void *>(blockOf(std::exchange(slot, nullptr))));
}
