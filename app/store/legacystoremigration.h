#pragma once

#include "platform/store/storeresult.h"

#include <QString>

// The one-time copy of the store kept under the application's earlier name.
namespace LegacyStoreMigration {
struct Result {
    StoreStatus status;
    // The legacy store, when what failed is that store itself: damaged, or no file that can be
    // read where it should be. No retry mends that; the user may start without it.
    QString unreadableSource {};

    [[nodiscard]] bool isOk() const { return status.isOk(); }
};

// Copies the store from the legacy container (AppGroupContainer::legacyStoreFiles) when the destination
// store doesn't exist yet, with the changes its write-ahead log still holds. The destination's lock is held
// throughout, and the store appears there only once the copy is whole, so a copy that fails or is cut short
// runs again at the next launch. The legacy files stay as they are. The destination must hold no companions
// of its own (see StoreFiles::moveOrphanedCompanionsAside). A failure, a damaged legacy store included, is
// returned: no store may be opened in place of one that is still to be brought over.
[[nodiscard]] Result migrateIfNeeded(const QString &storePath, const QString &legacyContainer);
} // namespace LegacyStoreMigration
