#pragma once

#include "platform/store/storeresult.h"

#include <QString>
#include <memory>

// Keeps a second process of the application from opening a store for writing while this one
// has it open. The lock lives on a file beside the store ("default.store.lock") and goes with
// the process, so a crash never leaves it held.
class StoreLock {
public:
    [[nodiscard]] static StoreResult<std::unique_ptr<StoreLock>> acquire(const QString &storePath);
    ~StoreLock();
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

private:
    explicit StoreLock(int descriptor);
    int m_descriptor;
};
