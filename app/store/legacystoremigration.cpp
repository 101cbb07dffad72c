#include "app/store/legacystoremigration.h"

#include "platform/log.h"
#include "platform/store/storecopy.h"
#include "platform/store/storelock.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {
QString legacySource(const QString &legacyContainer)
{
    const QDir root(legacyContainer);
    for (const QString &candidate : { u"default.store"_s, u"Library/Application Support/default.store"_s }) {
        const QString path = root.filePath(candidate);
        if (QFile::exists(path))
            return path;
    }
    return {};
}
} // namespace

StoreStatus LegacyStoreMigration::migrateIfNeeded(const QString &storePath, const QString &legacyContainer)
{
    if (storePath.isEmpty() || legacyContainer.isEmpty() || QFile::exists(storePath))
        return {};
    const QString source = legacySource(legacyContainer);
    if (source.isEmpty())
        return {};
    const auto failed = [&source](const QString &detail, StoreErrorKind kind) {
        qCCritical(lcMigration).noquote()
            << "Rebrand store migration failed; it runs again at the next launch:" << detail;
        return StoreStatus::failure(u"the store at %1 could not be brought over: %2"_s.arg(source, detail), kind);
    };

    // Another instance may be copying, or may have copied and opened the store, meanwhile.
    const auto lock = StoreLock::acquire(storePath);
    if (!lock.isOk())
        return failed(lock.detail(), lock.errorKind());
    if (QFile::exists(storePath))
        return {};
    if (const StoreStatus copied = StoreCopy::copy(source, storePath); !copied.isOk())
        return failed(copied.detail(), copied.errorKind());
    qCInfo(lcMigration) << "Migrated the store from the legacy app group container";
    return {};
}
