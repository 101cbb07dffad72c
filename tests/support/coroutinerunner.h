#pragma once

#include <QCoroTask>
#include <optional>
#include <utility>

// Runs a coroutine to its end on a local event loop and gives its result; for tests, which
// drive asynchronous services one step at a time.
template<typename T> T runToEnd(QCoro::Task<T> task)
{
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(std::move(task));
    } else {
        std::optional<T> result;
        auto keep = [](QCoro::Task<T> running, std::optional<T> &into) -> QCoro::Task<> {
            into.emplace(co_await std::move(running));
        };
        QCoro::waitFor(keep(std::move(task), result));
        return std::move(*result);
    }
}
