#include "core/services/widget/widgetbridge.h"

#include "core/services/widget/widgetsnapshot.h"
#include "platform/appgroupcontainer.h"
#include "platform/log.h"

#include <QDir>
#include <QSaveFile>

QString WidgetBridge::snapshotPath()
{
    const QString container = AppGroupContainer::path();
    return container.isEmpty() ? QString() : QDir(container).filePath(QString::fromLatin1(snapshotFileName));
}

void WidgetBridge::write(const WidgetSnapshot &snapshot, const QString &path)
{
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(snapshot.toJson()) < 0 || !file.commit())
        qCWarning(lcApp).noquote() << "could not write the widget snapshot" << path << ":" << file.errorString();
}
