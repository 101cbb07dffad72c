/*
 * Ties relation descriptors of different entity types together: resolveRelations() fills in target
 * pointers and inverse indexes, and isManyToMany() answers false for a relation until that has
 * happened.
 */
#include "platform/store/entitytype.h"

using namespace Qt::StringLiterals;

bool RelationDescriptor::isManyToMany() const
{
    return kind == RelationKind::ToMany && targetType && inverseIndex >= 0
        && targetType->relations[size_t(inverseIndex)].kind == RelationKind::ToMany;
}

QString RelationDescriptor::joinTableName(const EntityType &owner) const
{
    return owner.name + u'_' + name;
}

int EntityType::relationIndex(const QString &relationName) const
{
    for (size_t i = 0; i < relations.size(); ++i) {
        if (relations[i].name == relationName)
            return int(i);
    }
    return -1;
}

void EntityType::resolveRelations()
{
    for (RelationDescriptor &relation : relations) {
        // A set targetType marks the relation as resolved, so repeated calls skip it.
        if (relation.targetType)
            continue;
        relation.targetType = &relation.target();
        // Stays -1 when the target has no relation named inverse.
        relation.inverseIndex = relation.targetType->relationIndex(relation.inverse);
    }
}
