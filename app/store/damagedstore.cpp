/*
 * Moves a store's files aside and, once that has worked, updates the settings that depend on them.
 */
#include "app/store/damagedstore.h"

#include "app/store/storefiles.h"
#include "platform/log.h"
#include "platform/userdefaults.h"

#include <algorithm>

using namespace Qt::StringLiterals;

bool DamagedStore::preserve(const QString &storePath, const QDateTime &now, UserDefaults &defaults, QString *error)
{
    // Moving comes first: if it fails, neither the recovery flag nor the sync positions have been
    // touched.
    if (!StoreFiles::moveAside(StoreFiles::paths(storePath), u".damaged-"_s + StoreFiles::stamp(now), error))
        return false;
    defaults.setValue(QString::fromLatin1(recoveryPendingKey), true);
    resetSyncPositions(defaults);
    return true;
}

void DamagedStore::resetSyncPositions(UserDefaults &defaults)
{
    // "sync.cursor." ends in a dot and so doesn't match keys that begin with "sync.cursorID.",
    // which need their own prefix.
    static const QStringList prefixes { u"sync.cursor."_s, u"sync.cursorID."_s, u"sync.backfilled."_s };
    for (const QString &key : defaults.keys()) {
        const bool isSyncPosition =
            std::any_of(prefixes.cbegin(), prefixes.cend(), [&key](const QString &p) { return key.startsWith(p); });
        if (isSyncPosition) {
            defaults.remove(key);
            qCInfo(lcSync).noquote() << "reset" << key;
        }
    }
}
