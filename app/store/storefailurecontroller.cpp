/*
 * Turns a StoreFailure into the texts and choices the failure window offers, and passes the user's
 * answer on as signals without acting on it. Only opening the folder is done here, through the
 * function given at construction.
 */
#include "app/store/storefailurecontroller.h"

#include "platform/log.h"

#include <QFileInfo>

StoreFailureController::StoreFailureController(StoreFailure failure, FolderOpener openFolder, QObject *parent)
    : QObject(parent)
    , m_failure(std::move(failure))
    , m_openFolder(std::move(openFolder))
{
}

QString StoreFailureController::heading() const
{
    return m_failure.legacyUnreadable ? tr("Your data from the previous version can't be read")
                                      : tr("Quorvale can't open your data");
}

void StoreFailureController::openFolder()
{
    if (!canOpenFolder())
        return;
    // The path names a file, so its parent directory is what gets opened.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(m_failure.path).absolutePath());
    if (!m_openFolder(folder))
        qCWarning(lcApp) << "the desktop could not open" << folder;
}

void StoreFailureController::startWithout()
{
    if (canStartWithout())
        Q_EMIT startWithoutRequested();
}

void StoreFailureController::quit()
{
    Q_EMIT quitRequested();
}
