#include "tests/support/memorystore.h"

#include "core/models/quorvaleschema.h"

#include <stdexcept>

MemoryStore::MemoryStore()
{
    auto opened = ModelContainer::inMemory(QuorvaleSchema::current());
    if (!opened.isOk())
        throw std::runtime_error("in-memory store: " + opened.error().toStdString());
    m_container = opened.takeValue();
    m_container->mainContext().setAutosaveEnabled(false);
}
