/*
 * Orders records for a live query and tracks the other record types whose changes can alter its
 * answer, telling types apart by address.
 */
#include "platform/store/livequery.h"

#include "platform/store/modelchanges.h"

#include <algorithm>

bool LiveQuery::lessThan(const PersistentModel &a, const PersistentModel &b) const
{
    if (m_compare) {
        if (const int order = m_compare(a, b))
            return order < 0;
    }
    // std::sort is not stable, so equal sort keys need this to keep a repeatable order.
    return a.insertionOrder() < b.insertionOrder();
}

LiveQuery &LiveQuery::dependingOn(const EntityType &type)
{
    if (!m_dependencies.contains(&type))
        m_dependencies.append(&type);
    return *this;
}

bool LiveQuery::dependsOnAny(const ModelChanges &changes) const
{
    return std::any_of(m_dependencies.cbegin(), m_dependencies.cend(),
                       [&changes](const EntityType *type) { return changes.touches(*type); });
}
