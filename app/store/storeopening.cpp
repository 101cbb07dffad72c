#include "storeopening.h"

#include "clock.h"
#include "damagedstore.h"
#include "legacystoremigration.h"
#include "log.h"
#include "modelcontainer.h"
#include "storefiles.h"

using namespace Qt::StringLiterals;

StoreOpening::ContainerResult StoreOpening::open(const Location &location, const Schema &schema, UserDefaults &defaults,
                                                 const OpenFunction &openContainer)
{
    if (location.storePath.isEmpty())
        return openContainer(schema, QString());

    QString error;
    if (!StoreFiles::moveOrphanedCompanionsAside(location.storePath, Clock::now(), &error))
        return ContainerResult::failure(error, StoreErrorKind::Io);
    LegacyStoreMigration::migrateIfNeeded(location.storePath, location.legacyContainer);

    ContainerResult first = openContainer(schema, location.storePath);
    if (first.isOk() || !isDamage(first.errorKind()))
        return first;

    qCCritical(lcStore).noquote() << "the store is damaged, setting it aside:" << first.error();
    if (!DamagedStore::preserve(location.storePath, Clock::now(), defaults, &error))
        return ContainerResult::failure(u"the damaged store could not be set aside: "_s + error, StoreErrorKind::Io);
    return openContainer(schema, location.storePath);
}
