#pragma once

#include "platform/store/storeresult.h"

#include <QString>

// What a store's files say before SQLite opens them: SQLite would quietly treat a truncated
// file as short, and an empty file beside a write-ahead log as a new store (deleting the log).
struct StoreFileState {
    bool isNew = false; // no file yet, or an empty one without a log
    bool hadLog = false; // a log was there before this open (the last run did not close the store)
};

namespace StoreFile {
// Reads the header and sizes only; a file that fails is reported as damaged or as no database.
[[nodiscard]] StoreResult<StoreFileState> inspect(const QString &path);
[[nodiscard]] QString walPath(const QString &path);
// Removes the empty log (and its index) that reading a file in write-ahead mode creates, after
// that file failed its checks; a log with content is never touched.
void removeEmptyLog(const QString &path);
} // namespace StoreFile
