#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <memory>

// Runs work on a thread pool; a coroutine that awaits the future resumes on the thread it awaited
// on (the main thread for the window's work). Work that reads an object its caller does not own
// runs on a pool of the caller's, which waits for it before that object can go.
template<typename Result, typename Work> QFuture<Result> runInPool(QThreadPool &pool, Work work)
{
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}
