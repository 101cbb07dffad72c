#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A Radicale CalDAV server (the Debian package "radicale") of its own on 127.0.0.1, with its
// storage in a temporary folder and no authentication, stopped when this goes. Calendars are
// seeded as Radicale keeps them: a folder of .ics items under collection-root/<user>/.
class RadicaleServer {
public:
    RadicaleServer();
    ~RadicaleServer();
    RadicaleServer(const RadicaleServer &) = delete;
    RadicaleServer &operator=(const RadicaleServer &) = delete;

    // Whether the program is installed.
    [[nodiscard]] static bool isInstalled();

    // Creates the calendar collection <user>/<name> holding these items (file name, bytes).
    void seedCalendar(const QString &user, const QString &name, const QList<std::pair<QString, QByteArray>> &items);
    // The folder that holds the calendar's items, as the server keeps them.
    [[nodiscard]] QString calendarFolder(const QString &user, const QString &name) const;

    // Starts the server on a free port and waits until it says it serves; false, with the
    // server's output in error(), when it did not. Its log is read while the event loop runs.
    [[nodiscard]] bool start();
    [[nodiscard]] QUrl calendarUrl(const QString &user, const QString &name) const;
    [[nodiscard]] const QString &error() const { return m_error; }

private:
    QTemporaryDir m_storage;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
