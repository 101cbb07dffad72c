#pragma once

#include "core/models/appsection.h"

#include <QDateTime>
#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <functional>

class AppState;
class SidebarItem;

// How the tray panel moves the main window: it writes the shared navigation state, then brings
// a main window forward, opening a new one when every window was closed.
class TrayNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tray panel's navigation is made by the application")

public:
    using OpenWindow = std::function<void()>;

    TrayNavigation(AppState &appState, OpenWindow openMainWindow, QObject *parent = nullptr);

    Q_INVOKABLE void openMainWindow();
    // The settings sheet opens on the tab it last showed.
    Q_INVOKABLE void openSettings();
    void openSection(AppSection section);
    void openScope(const SidebarItem &scope);
    void openTask(const SidebarItem &scope, const QUuid &taskID);
    // The calendar at that day, in the mode it shows.
    void openDay(const QDateTime &dayStart);

Q_SIGNALS:
    // The panel closes once it has handed over to the main window.
    void navigated();

private:
    AppState &m_appState;
    OpenWindow m_openMainWindow;
};
