/*
 * Opens the store in a fixed order: orphaned companions aside, legacy store brought over, then the
 * container opened. A failure in either of the first two steps returns before openContainer is
 * called.
 */
#include "app/store/storeopening.h"

#include "app/store/damagedstore.h"
#include "app/store/legacystoremigration.h"
#include "app/store/storefiles.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontainer.h"

using namespace Qt::StringLiterals;

StoreOpening::Result StoreOpening::open(const Location &location, const Schema &schema, UserDefaults &defaults,
                                        const OpenFunction &openContainer)
{
    if (location.storePath.isEmpty())
        return { openContainer(schema, QString()) };

    QString error;
    // Done before anything can put a store at this path, so that old companions are never paired
    // with a new file.
    if (!StoreFiles::moveOrphanedCompanionsAside(location.storePath, Clock::now(), &error))
        return { ContainerResult::failure(error, StoreErrorKind::Io) };
    // A fresh store in place of one not yet brought over would hide it for good.
    if (const LegacyStoreMigration::Result migrated =
            LegacyStoreMigration::migrateIfNeeded(location.storePath, location.legacyContainer);
        !migrated.isOk())
        return { ContainerResult::failureOf(migrated.status), migrated.unreadableSource };

    ContainerResult first = openContainer(schema, location.storePath);
    // Success and failures other than damage both return here, with the files untouched by the
    // steps below.
    if (first.isOk() || !isDamage(first.errorKind()))
        return { std::move(first) };

    qCCritical(lcStore).noquote() << "the store is damaged, setting it aside:" << first.error();
    if (!DamagedStore::preserve(location.storePath, Clock::now(), defaults, &error))
        return { ContainerResult::failure(u"the damaged store could not be set aside: "_s + error,
                                          StoreErrorKind::Io) };
    // The second result is returned as it is, so there is no loop of setting aside and reopening.
    return { openContainer(schema, location.storePath) };
}
