#include "platform/store/linklist.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace {
// Two members fit the smallest block the heap hands out, so a first member gets a second's room.
constexpr quint32 firstCapacity = 2;
} // namespace

static_assert(sizeof(LinkList) % alignof(PersistentModel *) == 0, "members follow the header aligned");

std::size_t LinkList::bytesFor(quint32 capacity)
{
    return sizeof(LinkList) + std::size_t(capacity) * sizeof(PersistentModel *);
}

void LinkList::append(LinkList *&list, PersistentModel *target)
{
    if (!list || list->m_size == list->m_capacity) {
        const quint32 capacity = list ? list->m_capacity * 2 : firstCapacity;
        // realloc keeps the members; a large list may even grow in place.
        auto *grown = static_cast<LinkList *>(std::realloc(static_cast<void *>(list), bytesFor(capacity)));
        if (!grown)
            throw std::bad_alloc();
        if (!list)
            grown->m_size = 0;
        grown->m_capacity = capacity;
        list = grown;
    }
    list->storage()[list->m_size++] = target;
}

void LinkList::removeAll(LinkList *&list, const PersistentModel *target)
{
    if (!list)
        return;
    PersistentModel **begin = list->storage();
    PersistentModel **end = std::remove(begin, begin + list->m_size, target);
    list->m_size = quint32(end - begin);
    if (list->m_size == 0)
        free(list);
}

QList<PersistentModel *> LinkList::take(LinkList *&list)
{
    const std::span<PersistentModel *const> all = members(list);
    QList<PersistentModel *> taken(all.begin(), all.end());
    free(list);
    return taken;
}

void LinkList::free(LinkList *&list)
{
    std::free(static_cast<void *>(std::exchange(list, nullptr)));
}
