#include "app/store/storefailurecontroller.h"

#include "platform/log.h"

#include <QFileInfo>

StoreFailureController::StoreFailureController(QString message, QString path, FolderOpener openFolder, QObject *parent)
    : QObject(parent)
    , m_message(std::move(message))
    , m_path(std::move(path))
    , m_openFolder(std::move(openFolder))
{
}

void StoreFailureController::openFolder()
{
    if (!canOpenFolder())
        return;
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(m_path).absolutePath());
    if (!m_openFolder(folder))
        qCWarning(lcApp) << "the desktop could not open" << folder;
}

void StoreFailureController::quit()
{
    Q_EMIT quitRequested();
}
