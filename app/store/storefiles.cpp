/*
 * Names a store's three files and renames them out of the way, stopping at the first failure. The
 * error text is written only when a rename fails.
 */
#include "app/store/storefiles.h"

#include "platform/log.h"

#include <QFile>

using namespace Qt::StringLiterals;

QStringList StoreFiles::paths(const QString &storePath)
{
    return { storePath, storePath + u"-wal"_s, storePath + u"-shm"_s };
}

QString StoreFiles::stamp(const QDateTime &moment)
{
    // A time of 14:05:09Z becomes 14-05-09Z, which can be part of a file name where colons aren't
    // allowed.
    return moment.toUTC().toString(Qt::ISODate).replace(u':', u'-');
}

bool StoreFiles::moveAside(const QStringList &paths, const QString &suffix, QString *error)
{
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.exists())
            continue;
        // QFile::rename() doesn't overwrite, so an existing target also ends here. Files moved
        // earlier in the loop stay moved.
        if (!file.rename(path + suffix)) {
            *error = u"%1 could not be moved aside: %2"_s.arg(path, file.errorString());
            return false;
        }
        qCInfo(lcStore).noquote() << "moved" << path << "aside to" << path + suffix;
    }
    return true;
}

bool StoreFiles::moveOrphanedCompanionsAside(const QString &storePath, const QDateTime &now, QString *error)
{
    if (QFile::exists(storePath))
        return true;
    return moveAside(paths(storePath).mid(1), u".orphaned-"_s + stamp(now), error);
}
