/*
 * Tries two ways in turn to get the link opened, and logs a warning when neither takes it.
 */
#include "widgets/applicationlink.h"

#include "platform/log.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

using namespace Qt::StringLiterals;

void ApplicationLink::open(const QUrl &link)
{
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(u"quorvale"_s));
    // startDetached gives false when the program cannot be started, and the link then goes to the
    // desktop too.
    if (beside.isExecutable() && QProcess::startDetached(beside.filePath(), { link.toString() }))
        return;
    if (!QDesktopServices::openUrl(link))
        qCWarning(lcApp).noquote() << "no program opens" << link.toString();
}
