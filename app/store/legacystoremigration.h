#pragma once

#include <QString>

// The one-time copy of the store kept under the application's earlier name.
namespace LegacyStoreMigration {
// Copies "default.store" with its companions from the legacy container (its root first, then
// "Library/Application Support") when the destination store doesn't exist yet. The legacy files
// stay. A failed copy of the store file removes what was copied, so a fresh store is made. The
// destination must hold no companions of its own (see StoreFiles::moveOrphanedCompanionsAside).
void migrateIfNeeded(const QString &storePath, const QString &legacyContainer);
} // namespace LegacyStoreMigration
