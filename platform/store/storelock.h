#pragma once

#include "platform/store/storeresult.h"

#include <QString>
#include <memory>
#include <optional>

// Keeps a second process of the application from opening a store for writing while this one
// has it open. The lock lives on a file beside the store ("default.store.lock") and goes with
// the process, so a crash never leaves it held. The holder may write in the file where a later
// process finds it: a launch that missed the running instance's socket learns it there.
class StoreLock {
public:
    [[nodiscard]] static StoreResult<std::unique_ptr<StoreLock>> acquire(const QString &storePath);
    // What the process that holds the store's lock wrote in it; none when no process holds it.
    [[nodiscard]] static std::optional<QString> holder(const QString &storePath);
    ~StoreLock();
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    // Writes what tells a later process who holds the lock, in place of what was there; false
    // when the file could not be written.
    bool describeHolder(const QString &holder);

private:
    explicit StoreLock(int descriptor);
    int m_descriptor;
};
