/*
 * Opens the current schema's container on the given timers, turns an error result into an
 * exception, and switches autosave off on the main context.
 */
#include "tests/support/memorystore.h"

#include "core/models/quorvaleschema.h"

#include <stdexcept>

MemoryStore::MemoryStore(TimerSource &timers)
{
    auto opened = ModelContainer::openWithTimers(QuorvaleSchema::current(), QString(), timers);
    if (!opened.isOk())
        throw std::runtime_error("in-memory store: " + opened.error().toStdString());
    m_container = opened.takeValue();
    m_container->mainContext().setAutosaveEnabled(false);
}
