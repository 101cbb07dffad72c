#pragma once

#include "platform/store/changedproperties.h"

#include <QList>
#include <QMetaType>
#include <QUuid>

class PersistentModel;
struct EntityType;

// What changed in a context during one event-loop turn, per record type: the records inserted,
// the records updated with the properties that changed, and the records deleted. Each record is
// listed once, under what it amounts to by the end of the turn.
class ModelChanges {
public:
    struct Update {
        PersistentModel *record = nullptr;
        ChangedProperties properties;
    };
    // A deleted record stays readable until its context goes away; id is its id when deleted.
    struct Deletion {
        PersistentModel *record = nullptr;
        QUuid id;
    };

    [[nodiscard]] bool isEmpty() const { return m_types.isEmpty(); }
    [[nodiscard]] bool touches(const EntityType &type) const { return find(type) != nullptr; }
    // The types with changes, in schema order.
    [[nodiscard]] QList<const EntityType *> types() const;

    // In the order the records were inserted.
    [[nodiscard]] const QList<PersistentModel *> &inserted(const EntityType &type) const;
    // In the order of each record's first change.
    [[nodiscard]] const QList<Update> &updated(const EntityType &type) const;
    // In the order the records were deleted.
    [[nodiscard]] const QList<Deletion> &deleted(const EntityType &type) const;

private:
    friend class ChangeCollector;

    struct TypeChanges {
        const EntityType *type = nullptr;
        QList<PersistentModel *> inserted;
        QList<Update> updated;
        QList<Deletion> deleted;
    };
    [[nodiscard]] const TypeChanges *find(const EntityType &type) const;

    QList<TypeChanges> m_types; // by schema order
};

Q_DECLARE_METATYPE(ModelChanges)
