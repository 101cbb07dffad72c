#pragma once

#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <memory>

// The application's schema in a store in memory, saved only when a test asks.
class MemoryStore {
public:
    // Throws when the store can't be opened, which fails the test that made it. Autosave, once a
    // test turns it on, waits on the given timers.
    explicit MemoryStore(TimerSource &timers = TimerSource::system());

    [[nodiscard]] ModelContainer &container() const { return *m_container; }
    [[nodiscard]] ModelContext &context() const { return m_container->mainContext(); }

private:
    std::unique_ptr<ModelContainer> m_container;
};
