#pragma once

#include "app/store/storefailure.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

// What the launch shows when the store can't be opened (a foreign or newer store, a folder that
// can't be written, a full disk): the store's own message, the file's path, a way to the folder
// that holds it, and Quit. When what failed is the earlier version's store, which no retry can
// mend, it also offers to start without it.
class StoreFailureController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("StoreFailureController is made by the application")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(bool canOpenFolder READ canOpenFolder CONSTANT)
    /// The launch may go on without the earlier version's store.
    Q_PROPERTY(bool canStartWithout READ canStartWithout CONSTANT)

public:
    // Shows a folder through the desktop (its file manager); false when nothing could.
    using FolderOpener = std::function<bool(const QUrl &folder)>;

    StoreFailureController(StoreFailure failure, FolderOpener openFolder, QObject *parent = nullptr);

    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString message() const { return m_failure.message; }
    [[nodiscard]] QString path() const { return m_failure.path; }
    [[nodiscard]] bool canOpenFolder() const { return !m_failure.path.isEmpty(); }
    [[nodiscard]] bool canStartWithout() const { return m_failure.legacyUnreadable; }

    Q_INVOKABLE void openFolder();
    Q_INVOKABLE void startWithout();
    Q_INVOKABLE void quit();

Q_SIGNALS:
    void startWithoutRequested();
    void quitRequested();

private:
    StoreFailure m_failure;
    FolderOpener m_openFolder;
};
