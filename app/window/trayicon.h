#pragma once

#include "app/tray/traylabel.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <optional>

class FocusEngine;
class ThemeManager;

// The application's icon in the desktop's tray: the logo in the accent colour, with a menu to
// open a window, add a task and quit; a click opens the tray panel. While a focus session is
// under way the icon shows its minutes left and the tooltip the whole time, since a tray shows
// no text beside the icon. It keeps the application reachable when no window is open.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    // The trays an icon may show in: a host of status icons on the session bus, or an X tray.
    enum class Kind { StatusIcons, XEmbed };

    // `present` is the kind of tray the desktop has now. The platform picks its kind at the run's
    // first icon (a status-icon host when the bus has one) and keeps it for the run.
    TrayIcon(ThemeManager &theme, const FocusEngine &focusEngine, Kind present, QObject *parent = nullptr);

    // The kind of tray this run's icons show in; none before the first icon.
    [[nodiscard]] static std::optional<Kind> platformKind();

    // Where the icon is on the screen; empty where the tray doesn't say.
    [[nodiscard]] QRect geometry() const { return m_icon.geometry(); }
    [[nodiscard]] QString toolTip() const { return m_icon.toolTip(); }
    // The text drawn on the icon; empty while it shows the logo.
    [[nodiscard]] QString iconText() const { return m_iconText; }

Q_SIGNALS:
    void openRequested();
    void panelRequested();
    void quickAddRequested();
    void quitRequested();

private:
    void updateIcon();
    void updateToolTip();
    void updateFromLabel();

    ThemeManager &m_theme;
    TrayLabel m_label;
    QMenu m_menu;
    QSystemTrayIcon m_icon;
    QString m_iconText;
};
