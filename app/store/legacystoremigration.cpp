/*
 * Brings a store over from the legacy container before the new one is first opened. The cheap
 * checks run first and without a lock; the copy runs only under the destination's lock. An empty
 * Result means there was nothing to do or the copy succeeded, and each failure is logged and
 * returned through one helper.
 */
#include "app/store/legacystoremigration.h"

#include "platform/appgroupcontainer.h"
#include "platform/log.h"
#include "platform/store/storecopy.h"
#include "platform/store/storelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
QString legacySource(const QString &legacyContainer)
{
    const QStringList candidates = AppGroupContainer::legacyStoreFiles(legacyContainer);
    // The first candidate that exists wins, so the order of legacyStoreFiles() decides between
    // several.
    const auto found =
        std::find_if(candidates.begin(), candidates.end(), [](const QString &path) { return QFile::exists(path); });
    return found == candidates.end() ? QString() : *found;
}
} // namespace

LegacyStoreMigration::Result LegacyStoreMigration::migrateIfNeeded(const QString &storePath,
                                                                   const QString &legacyContainer)
{
    if (storePath.isEmpty() || legacyContainer.isEmpty() || QFile::exists(storePath))
        return {};
    const QString source = legacySource(legacyContainer);
    if (source.isEmpty())
        return {};
    // Names the source in the Result only when the source itself is at fault; a lock that can't be
    // had leaves unreadableSource empty.
    const auto failed = [&source](const QString &detail, StoreErrorKind kind, bool unreadable = false) {
        qCCritical(lcMigration).noquote()
            << "Rebrand store migration failed; it runs again at the next launch:" << detail;
        return Result { StoreStatus::failure(u"the store at %1 could not be brought over: %2"_s.arg(source, detail),
                                             kind),
                        unreadable ? source : QString() };
    };
    const QFileInfo sourceFile(source);
    // QFile::exists() is also true of a directory, which is turned away here.
    if (!sourceFile.isFile())
        return failed(u"no file that can be read"_s, StoreErrorKind::Io, true);
    if (!sourceFile.isReadable())
        return failed(u"its file may not be read"_s, StoreErrorKind::ReadOnly, true);

    // Another instance may be copying, or may have copied and opened the store, meanwhile.
    const auto lock = StoreLock::acquire(storePath);
    if (!lock.isOk())
        return failed(lock.detail(), lock.errorKind());
    // Checked again under the lock, since the first check ran without it: a store that appeared in
    // between must not be copied over.
    if (QFile::exists(storePath))
        return {};
    // Only the source can be damaged: the copy is a new file of our own.
    if (const StoreStatus copied = StoreCopy::copy(source, storePath); !copied.isOk())
        return failed(copied.detail(), copied.errorKind(), isDamage(copied.errorKind()));
    qCInfo(lcMigration) << "Migrated the store from the legacy app group container";
    return {};
}
