#include "grovestorewatch.h"

#include "groverewarder.h"
#include "modelchanges.h"
#include "modelcontainer.h"
#include "modelcontext.h"

#include <algorithm>

GroveStoreWatch::GroveStoreWatch(GroveRewarder &rewarder, QList<const EntityType *> types, QObject *parent)
    : QObject(parent)
    , m_rewarder(rewarder)
    , m_types(std::move(types))
{
    connect(&m_rewarder, &GroveRewarder::containerChanged, this, &GroveStoreWatch::follow);
    follow();
}

void GroveStoreWatch::follow()
{
    disconnect(m_connection);
    if (ModelContainer *container = m_rewarder.container()) {
        m_connection = connect(
            &container->mainContext(), &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
                if (std::ranges::any_of(m_types, [&changes](const EntityType *type) { return changes.touches(*type); }))
                    Q_EMIT changed();
            });
    }
    Q_EMIT changed();
}
