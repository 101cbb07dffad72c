#pragma once

#include "platform/store/storeresult.h"

#include <QString>

// A whole copy of a store, with the changes its write-ahead log still holds.
namespace StoreCopy {
// Reads the source read-only through SQLite's online backup into "<destination>.partial" and
// renames that into place once it is complete and synced, so a copy that fails or is cut short
// never leaves a store at the destination. A copy whose pages don't read whole (a damaged source)
// fails as damage. What an earlier copy cut short left behind is removed
// first. The source's files are never written. The caller holds the destination's lock.
[[nodiscard]] StoreStatus copy(const QString &sourcePath, const QString &destinationPath);
} // namespace StoreCopy
