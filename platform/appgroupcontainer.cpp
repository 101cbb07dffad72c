#include "appgroupcontainer.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
QString overrideHome()
{
    return qEnvironmentVariable("QUORVALE_HOME");
}

QString ensured(const QString &folder)
{
    return QDir().mkpath(folder) ? folder : QString();
}
}

QString AppGroupContainer::path()
{
    const QString home = overrideHome();
    if (!home.isEmpty())
        return ensured(QDir(home).filePath(QString::fromLatin1(groupIdentifier)));
    return ensured(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                       .filePath(QString::fromLatin1(groupIdentifier)));
}

QString AppGroupContainer::userDefaultsFile()
{
    const QString home = overrideHome();
    const QString base = home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : home;
    return QDir(base).filePath(u"quorvale/com.dorvinhalt.quorvale.json"_s);
}
