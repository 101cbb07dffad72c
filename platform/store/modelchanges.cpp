/*
 * Answers what a change set holds for one record type: find() scans the listed types, and the
 * accessors return that entry's lists.
 */
#include "platform/store/modelchanges.h"

QList<const EntityType *> ModelChanges::types() const
{
    QList<const EntityType *> types;
    types.reserve(m_types.size());
    for (const TypeChanges &changes : m_types)
        types.append(changes.type);
    return types;
}

const ModelChanges::TypeChanges *ModelChanges::find(const EntityType &type) const
{
    for (const TypeChanges &changes : m_types) {
        // Types match by address, so callers must pass the same EntityType object that was
        // recorded.
        if (changes.type == &type)
            return &changes;
    }
    return nullptr;
}

const QList<PersistentModel *> &ModelChanges::inserted(const EntityType &type) const
{
    // The result is a reference, so a type without changes needs an empty list that outlives the
    // call.
    static const QList<PersistentModel *> none;
    const TypeChanges *changes = find(type);
    return changes ? changes->inserted : none;
}

const QList<ModelChanges::Update> &ModelChanges::updated(const EntityType &type) const
{
    static const QList<Update> none;
    const TypeChanges *changes = find(type);
    return changes ? changes->updated : none;
}

const QList<ModelChanges::Deletion> &ModelChanges::deleted(const EntityType &type) const
{
    static const QList<Deletion> none;
    const TypeChanges *changes = find(type);
    return changes ? changes->deleted : none;
}
