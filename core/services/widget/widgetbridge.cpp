/*
 * Serializes a snapshot and writes it to a path that defaults to the one in the shared container;
 * an empty string stands for a missing container in both functions.
 */
#include "core/services/widget/widgetbridge.h"

#include "core/services/widget/widgetsnapshot.h"
#include "platform/appgroupcontainer.h"
#include "platform/atomicfile.h"
#include "platform/log.h"

#include <QDir>

QString WidgetBridge::snapshotPath()
{
    const QString container = AppGroupContainer::path();
    return container.isEmpty() ? QString() : QDir(container).filePath(QString::fromLatin1(snapshotFileName));
}

void WidgetBridge::write(const WidgetSnapshot &snapshot, const QString &path)
{
    if (path.isEmpty())
        return;
    if (const FileWriteStatus written = AtomicFile::write(path, snapshot.toJson()); !written.isOk())
        qCWarning(lcApp).noquote() << "could not write the widget snapshot:" << written.error();
}
