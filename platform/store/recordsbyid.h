#pragma once

#include <QHash>
#include <QList>
#include <QUuid>

class PersistentModel;

// The live records of one type by id. Ids need not be unique: a lookup answers the first
// inserted, and the rare records that share its id wait behind it in insertion order. A store
// holds a single record for nearly every id, so that case costs one hash entry.
class RecordsByID {
public:
    void reserve(qsizetype size) { m_first.reserve(size); }
    void insert(const QUuid &id, PersistentModel *record);
    void remove(const QUuid &id, const PersistentModel *record);
    [[nodiscard]] PersistentModel *first(const QUuid &id) const { return m_first.value(id); }

private:
    QHash<QUuid, PersistentModel *> m_first;
    QHash<QUuid, QList<PersistentModel *>> m_later;
};
