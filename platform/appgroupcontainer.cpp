/*
 * Works out where a run keeps its files, as paths built afresh from the environment on each call.
 * The configuration and data folders come first; the container is a subfolder of the data folder,
 * and the files inside it are named from there. Functions that go through path() create the
 * container as a side effect, while the others only put names together.
 */
#include "platform/appgroupcontainer.h"

#include "platform/privatefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
QString groupFolder(const char *identifier)
{
    return QDir(AppGroupContainer::userDataFolder()).filePath(QString::fromLatin1(identifier));
}
} // namespace

QString AppGroupContainer::movedHome()
{
    return qEnvironmentVariable("QUORVALE_HOME");
}

QString AppGroupContainer::userConfigFolder()
{
    const QString home = AppGroupContainer::movedHome();
    // An unset and an empty variable count the same. With QUORVALE_HOME=/tmp/q, both this and
    // userDataFolder() give /tmp/q.
    return home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : home;
}

QString AppGroupContainer::userDataFolder()
{
    const QString home = AppGroupContainer::movedHome();
    return home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : home;
}

QString AppGroupContainer::path(int *systemError)
{
    const QString folder = groupFolder(groupIdentifier);
    return PrivateFolder::ensure(folder, systemError) ? folder : QString();
}

QString AppGroupContainer::legacyPath()
{
    return groupFolder(legacyGroupIdentifier);
}

QStringList AppGroupContainer::legacyStoreFiles(const QString &legacyContainer)
{
    const QDir root(legacyContainer);
    const QString store = QString::fromLatin1(storeFileName);
    return { root.filePath(store), root.filePath(u"Library/Application Support/"_s + store) };
}

bool AppGroupContainer::hasBeenUsed()
{
    const QStringList legacy = legacyStoreFiles(legacyPath());
    // Uses groupFolder() because path() would create the container.
    return QFileInfo::exists(QDir(groupFolder(groupIdentifier)).filePath(QString::fromLatin1(storeFileName)))
        || std::any_of(legacy.begin(), legacy.end(), [](const QString &file) { return QFileInfo::exists(file); });
}

QString AppGroupContainer::userDefaultsFile()
{
    return QDir(userConfigFolder()).filePath(u"quorvale/com.dorvinhalt.quorvale.json"_s);
}

QString AppGroupContainer::pendingNotificationsFile()
{
    return QDir(path()).filePath(u"notifications.json"_s);
}

QString AppGroupContainer::keptUserDefaultsFile()
{
    const QString container = path();
    // The check matters because a QDir made from an empty string means the working directory, so
    // the file would land there.
    return container.isEmpty() ? QString() : QDir(container).filePath(u"preferences-kept-at-quit.json"_s);
}

QString AppGroupContainer::exportTemporariesFile()
{
    const QString container = path();
    return container.isEmpty() ? QString() : QDir(container).filePath(u"exports-under-way.json"_s);
}

QString AppGroupContainer::resetMarkerFile()
{
    // Even a mere look for the marker creates the container.
    const QString container = path();
    return container.isEmpty() ? QString() : QDir(container).filePath(u"delete-everything.pending"_s);
}
