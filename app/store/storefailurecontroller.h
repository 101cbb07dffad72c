#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

// What the launch shows when the store can't be opened (a foreign or newer store, a folder that
// can't be written, a full disk): the store's own message, the file's path, a way to the folder
// that holds it, and Quit.
class StoreFailureController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("StoreFailureController is made by the application")
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(bool canOpenFolder READ canOpenFolder CONSTANT)

public:
    // Shows a folder through the desktop (its file manager); false when nothing could.
    using FolderOpener = std::function<bool(const QUrl &folder)>;

    StoreFailureController(QString message, QString path, FolderOpener openFolder, QObject *parent = nullptr);

    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] bool canOpenFolder() const { return !m_path.isEmpty(); }

    Q_INVOKABLE void openFolder();
    Q_INVOKABLE void quit();

Q_SIGNALS:
    void quitRequested();

private:
    QString m_message;
    QString m_path;
    FolderOpener m_openFolder;
};
