#pragma once

#include "core/services/sync/syncbackenderror.h"

#include <optional>
#include <utility>

// The outcome of a sync call that can fail: a value, or the error the caller receives unchanged.
template<typename T> class [[nodiscard]] SyncResult {
public:
    SyncResult(T value)
        : m_value(std::move(value))
    {
    }
    SyncResult(SyncBackendError error)
        : m_error(std::move(error))
    {
    }

    [[nodiscard]] bool isOk() const { return m_value.has_value(); }
    [[nodiscard]] const T &value() const & { return *m_value; }
    const T &value() const && = delete;
    [[nodiscard]] T takeValue() { return std::move(*m_value); }
    [[nodiscard]] const SyncBackendError &error() const { return *m_error; }

private:
    std::optional<T> m_value;
    std::optional<SyncBackendError> m_error;
};

// The outcome of a sync call without a value.
template<> class [[nodiscard]] SyncResult<void> {
public:
    SyncResult() = default;
    SyncResult(SyncBackendError error)
        : m_error(std::move(error))
    {
    }

    [[nodiscard]] bool isOk() const { return !m_error.has_value(); }
    [[nodiscard]] const SyncBackendError &error() const { return *m_error; }

private:
    std::optional<SyncBackendError> m_error;
};
