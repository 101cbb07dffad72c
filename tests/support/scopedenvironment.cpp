/*
 * Sets or removes one environment variable and restores its earlier state on destruction.
 */
#include "tests/support/scopedenvironment.h"

#include <QtGlobal>

// An unset variable is remembered as no value, apart from one set to nothing. The name's pointer
// is kept, so its text must outlive this object.
ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char *name, const std::optional<QByteArray> &value)
    : m_name(name)
    , m_previous(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
{
    set(m_name, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    set(m_name, m_previous);
}

void ScopedEnvironmentVariable::set(const char *name, const std::optional<QByteArray> &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}
