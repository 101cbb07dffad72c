#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

class WidgetDesk;

// The program's tray icon, whose menu adds each kind of widget, opens the application and quits.
class WidgetTray : public QObject {
    Q_OBJECT
public:
    explicit WidgetTray(WidgetDesk &desk, QObject *parent = nullptr);

private:
    QMenu m_menu;
    QSystemTrayIcon m_icon;
};
