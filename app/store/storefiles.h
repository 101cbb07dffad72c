#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The files of a store on disk: the store itself and its "-wal" and "-shm" companions, always
// handled in that order.
namespace StoreFiles {
// The store path followed by the paths of its two companions.
[[nodiscard]] QStringList paths(const QString &storePath);
// The moment in UTC as an ISO 8601 date-time without fractions, every ":" made "-".
[[nodiscard]] QString stamp(const QDateTime &moment);
// Renames every existing file of the list to its own name followed by the suffix. Stops at the
// first file that can't be moved and says which, since a companion left behind would be replayed
// against the store that takes its place.
[[nodiscard]] bool moveAside(const QStringList &paths, const QString &suffix, QString *error);
// Moves "-wal" and "-shm" files that have no store file beside them out of the way.
[[nodiscard]] bool moveOrphanedCompanionsAside(const QString &storePath, const QDateTime &now, QString *error);
} // namespace StoreFiles
