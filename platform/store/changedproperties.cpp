/*
 * Collects changed names without duplicates, beside a flag, set by a null name or a relation, that
 * makes contains() true for whatever is asked.
 */
#include "platform/store/changedproperties.h"

#include <algorithm>

void ChangedProperties::add(const char *property)
{
    m_fieldChanged = true;
    if (!property) {
        m_everything = true;
        return;
    }
    if (!m_names.contains(property))
        m_names.append(QByteArray(property));
}

void ChangedProperties::addRelation(QByteArrayView relation)
{
    // m_fieldChanged stays as it was, so hasFieldChanges() can tell a relink from a field change.
    m_everything = true;
    if (!m_relations.contains(relation))
        m_relations.append(relation.toByteArray());
}

bool ChangedProperties::contains(QByteArrayView property) const
{
    return m_everything || m_names.contains(property);
}

bool ChangedProperties::containsAny(const QList<QByteArray> &properties) const
{
    return m_everything
        || std::any_of(properties.cbegin(), properties.cend(), [this](const QByteArray &p) { return contains(p); });
}
