#pragma once

#include <QByteArray>
#include <optional>

// Sets (or, with no value, removes) an environment variable while it lives, then puts back what
// was there.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char *name, const std::optional<QByteArray> &value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable &) = delete;
    ScopedEnvironmentVariable &operator=(const ScopedEnvironmentVariable &) = delete;

private:
    static void set(const char *name, const std::optional<QByteArray> &value);

    const char *m_name;
    std::optional<QByteArray> m_previous;
};
