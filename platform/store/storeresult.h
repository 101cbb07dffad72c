#pragma once

#include <QString>

#include <optional>
#include <utility>

// The outcome of a store call that can fail: a value, or the reason it failed.
template<typename T>
class [[nodiscard]] StoreResult
{
public:
    StoreResult(T value)
        : m_value(std::move(value))
    {
    }
    [[nodiscard]] static StoreResult failure(QString error)
    {
        StoreResult result;
        result.m_error = std::move(error);
        return result;
    }

    [[nodiscard]] bool isOk() const { return m_value.has_value(); }
    [[nodiscard]] const T &value() const & { return *m_value; }
    [[nodiscard]] T &value() & { return *m_value; }
    [[nodiscard]] T &&takeValue() { return std::move(*m_value); }
    // The value, or the fallback when the call failed (most callers treat a failed fetch as empty).
    [[nodiscard]] T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    [[nodiscard]] const QString &error() const { return m_error; }

private:
    StoreResult() = default;

    std::optional<T> m_value;
    QString m_error;
};

// The outcome of a store call without a value.
class [[nodiscard]] StoreStatus
{
public:
    StoreStatus() = default;
    [[nodiscard]] static StoreStatus failure(QString error)
    {
        StoreStatus status;
        status.m_error = std::move(error);
        status.m_ok = false;
        return status;
    }
    [[nodiscard]] bool isOk() const { return m_ok; }
    [[nodiscard]] const QString &error() const { return m_error; }

private:
    bool m_ok = true;
    QString m_error;
};
