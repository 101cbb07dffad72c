#include "app/store/legacystoremigration.h"

#include "app/store/storefiles.h"
#include "platform/log.h"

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

void LegacyStoreMigration::migrateIfNeeded(const QString &storePath, const QString &legacyContainer)
{
    if (storePath.isEmpty() || legacyContainer.isEmpty() || QFile::exists(storePath))
        return;
    const QString source = legacySource(legacyContainer);
    if (source.isEmpty())
        return;

    const QStringList sources = StoreFiles::paths(source);
    const QStringList destinations = StoreFiles::paths(storePath);
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (!QFile::exists(sources[i]))
            continue;
        QFile file(sources[i]);
        if (file.copy(destinations[i]))
            continue;
        if (i > 0) {
            qCWarning(lcMigration).noquote() << "could not copy" << sources[i] << ":" << file.errorString();
            continue;
        }
        for (const QString &destination : destinations)
            QFile::remove(destination);
        qCCritical(lcMigration) << "Rebrand store migration failed; starting with a fresh store";
        return;
    }
    qCInfo(lcMigration) << "Migrated the store from the legacy app group container";
}
