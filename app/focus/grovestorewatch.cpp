/*
 * Turns two sources into one changed() signal: the rewarder's container change, forwarded
 * unconditionally, and published change sets, forwarded when a watched type is touched.
 */
#include "app/focus/grovestorewatch.h"

#include "core/services/focus/groverewarder.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

GroveStoreWatch::GroveStoreWatch(QObject *parent)
    : QObject(parent)
{
}

void GroveStoreWatch::watch(ModelContext &context, GroveRewarder &rewarder, QList<const EntityType *> types)
{
    // Stored before connecting, because the change handler reads this member, not the argument.
    m_types = std::move(types);
    connect(&rewarder, &GroveRewarder::containerChanged, this, &GroveStoreWatch::changed);
    connect(&context, &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
        if (std::ranges::any_of(m_types, [&changes](const EntityType *type) { return changes.touches(*type); }))
            Q_EMIT changed();
    });
}
