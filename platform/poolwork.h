#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <memory>

// Runs work on the shared thread pool; a coroutine that awaits the future resumes on the thread
// it awaited on (the main thread for the window's work).
template<typename Result, typename Work> QFuture<Result> runInPool(Work work)
{
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}
