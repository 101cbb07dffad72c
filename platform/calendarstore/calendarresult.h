#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

// The outcome of reading or writing calendar data: a value, or a message for the user saying
// what failed.
template<typename T> class [[nodiscard]] CalendarResult {
public:
    CalendarResult(T value)
        : m_value(std::move(value))
    {
    }
    [[nodiscard]] static CalendarResult failure(const QString &error)
    {
        CalendarResult result;
        result.m_error = error;
        return result;
    }

    [[nodiscard]] bool isOk() const { return m_value.has_value(); }
    [[nodiscard]] const T &value() const & { return *m_value; }
    // A temporary result hands its value over, so no reference into it can dangle.
    [[nodiscard]] T value() && { return std::move(*m_value); }
    [[nodiscard]] T takeValue() { return std::move(*m_value); }
    [[nodiscard]] const QString &error() const { return m_error; }

private:
    CalendarResult() = default;

    std::optional<T> m_value;
    QString m_error;
};

// The outcome of a calendar operation without a value.
using CalendarStatus = CalendarResult<std::monostate>;
