/*
 * Writes the target into the shared AppState first and calls the window-opening callback after it,
 * so a window made by that callback finds the new state already set. Every route ends in
 * openMainWindow(), which emits navigated() last.
 */
#include "app/tray/traynavigation.h"

#include "core/models/sidebaritem.h"
#include "core/services/shell/appstate.h"

TrayNavigation::TrayNavigation(AppState &appState, OpenWindow openMainWindow, QObject *parent)
    : QObject(parent)
    , m_appState(appState)
    , m_openMainWindow(std::move(openMainWindow))
{
}

void TrayNavigation::openMainWindow()
{
    // The callback must hold a callable: an empty std::function throws here, before navigated() is
    // emitted.
    m_openMainWindow();
    Q_EMIT navigated();
}

void TrayNavigation::openSettings()
{
    m_appState.setSettingsPresented(true);
    openMainWindow();
}

void TrayNavigation::openSection(AppSection section)
{
    m_appState.setSection(section);
    openMainWindow();
}

void TrayNavigation::openScope(const SidebarItem &scope)
{
    m_appState.setSection(AppSection::Tasks);
    m_appState.setSidebarSelection(scope);
    openMainWindow();
}

void TrayNavigation::openTask(const SidebarItem &scope, const QUuid &taskID)
{
    m_appState.setSection(AppSection::Tasks);
    m_appState.setSidebarSelection(scope);
    m_appState.setSelectedTaskID(taskID);
    openMainWindow();
}

void TrayNavigation::openDay(const QDateTime &dayStart)
{
    m_appState.setSection(AppSection::Calendar);
    m_appState.setCalendarAnchor(dayStart);
    openMainWindow();
}
