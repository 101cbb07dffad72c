#pragma once

#include <QLocalServer>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <optional>

// Sway's command socket as the widget program meets it: the X windows it has mapped, floating
// on one workspace where it put them, "move absolute position" for them, and the tree it tells them in.
class FakeSway : public QObject {
    Q_OBJECT
public:
    // Its one output, and the workspace on it, above a bar.
    static constexpr QRect output { 0, 0, 1280, 800 };
    static constexpr QRect workspace { 0, 0, 1280, 770 };
    // The size of every window, frame included.
    static constexpr QSize windowSize { 170, 170 };

    explicit FakeSway(QObject *parent = nullptr);

    [[nodiscard]] QString socketPath() const { return m_server.fullServerName(); }

    // Maps the window, or moves one it has mapped: sway centring it, or the user moving it.
    void put(qint64 window, QPoint place) { m_windows[window] = place; }
    [[nodiscard]] std::optional<QPoint> place(qint64 window) const;
    // The commands it was sent, in order, and how many questions about its tree.
    [[nodiscard]] QStringList commands() const { return m_commands; }
    [[nodiscard]] int treeRequests() const { return m_treeRequests; }

private:
    void answer(QLocalSocket &client, QByteArray &received);
    [[nodiscard]] QByteArray tree() const;
    [[nodiscard]] QByteArray run(const QString &command);

    QTemporaryDir m_folder;
    QLocalServer m_server;
    std::map<qint64, QPoint> m_windows;
    QStringList m_commands;
    int m_treeRequests = 0;
};
