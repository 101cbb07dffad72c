#pragma once

#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QUuid>
#include <cstddef>
#include <memory>

class PersistentModel;

// The live records of one type by id. Ids need not be unique: a lookup answers the first
// inserted, and the rare records that share its id wait behind it in insertion order. A store
// holds a single record for nearly every id, so that case costs one slot.
//
// The table holds the records themselves, each found by its own id: a slot costs a pointer,
// where a hash node would hold a copy of the id as well. A record's id must therefore stay the
// one it was inserted under until it is removed, except while it is removed under the old one.
class RecordsByID {
public:
    void reserve(qsizetype size);
    // id is the record's id.
    void insert(const QUuid &id, PersistentModel *record);
    // id is the id the record was inserted under, which it may no longer hold.
    void remove(const QUuid &id, const PersistentModel *record);
    [[nodiscard]] PersistentModel *first(const QUuid &id) const;
    // Asks the memory system for where a lookup of id starts, for a pass over many ids.
    void prefetch(const QUuid &id) const
    {
        if (m_capacity) {
            const std::size_t home = homeOf(qHash(id));
            __builtin_prefetch(&m_slots[home]);
            __builtin_prefetch(&m_tags[home]);
        }
    }

private:
    [[nodiscard]] std::size_t homeOf(std::size_t hash) const { return hash & (m_capacity - 1); }
    // The bits of a hash that the home slot does not use.
    [[nodiscard]] static quint8 tagOf(std::size_t hash) { return quint8(hash >> (8 * sizeof(hash) - 8)); }
    // The slot of the first record inserted under id, whose hash is hash (or of record itself,
    // which may hold another id by now), or the empty slot that ends its run.
    [[nodiscard]] std::size_t slotOf(const QUuid &id, std::size_t hash, const PersistentModel *record) const;
    void resize(std::size_t capacity);
    void place(PersistentModel *record);
    void erase(std::size_t slot);

    std::unique_ptr<PersistentModel *[]> m_slots; // open addressing with linear probing
    // Each occupant's tag: a probe passes the records of other ids without reading them, which
    // in a table of many records costs a cache miss each.
    std::unique_ptr<quint8[]> m_tags;
    std::size_t m_capacity = 0; // a power of two, or 0
    std::size_t m_size = 0;
    QHash<QUuid, QList<PersistentModel *>> m_later;
};
