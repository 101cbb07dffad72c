#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

class ThemeManager;

// The application's icon in the desktop's tray: the logo in the accent colour, with a menu to
// open a window, add a task and quit. It keeps the application reachable when no window is open.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    explicit TrayIcon(ThemeManager &theme, QObject *parent = nullptr);

    [[nodiscard]] static bool isAvailable();

Q_SIGNALS:
    void openRequested();
    void quickAddRequested();
    void quitRequested();

private:
    void updateIcon();

    ThemeManager &m_theme;
    QMenu m_menu;
    QSystemTrayIcon m_icon;
};
