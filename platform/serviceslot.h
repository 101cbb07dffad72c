#pragma once

#include <utility>

namespace ServiceWiring {
// Stops the program: a service was used before anyone installed it. A stand-in would hide the
// mistake (reminders silently kept in memory, preferences never written), so there is none.
[[noreturn]] void missing(const char *service);
} // namespace ServiceWiring

// The process-wide instance of a service. Its owner installs it once at start; using it before
// that is a wiring error that stops the program at once.
template<typename Service> class ServiceSlot {
public:
    explicit constexpr ServiceSlot(const char *name)
        : m_name(name)
    {
    }

    [[nodiscard]] Service &get() const
    {
        if (!m_service)
            ServiceWiring::missing(m_name);
        return *m_service;
    }
    // Returns the instance it replaces, so that a scoped installation can put it back.
    Service *install(Service *service) { return std::exchange(m_service, service); }

private:
    const char *m_name;
    Service *m_service = nullptr;
};

// Installs a service (or a clock or calendar source) for its own lifetime and puts back what was
// installed before, so installations nest.
template<typename Value> class ScopedInstallation {
public:
    using Setter = Value (*)(Value);

    ScopedInstallation(Setter set, Value value)
        : m_set(set)
        , m_previous(set(std::move(value)))
    {
    }
    ~ScopedInstallation() { m_set(std::move(m_previous)); }
    ScopedInstallation(const ScopedInstallation &) = delete;
    ScopedInstallation &operator=(const ScopedInstallation &) = delete;

private:
    Setter m_set;
    Value m_previous;
};
