/*
 * Carries a choice made in the tray panel into the main window. The methods with a target write it
 * to the shared AppState first and then call openMainWindow(), so the state is already in place
 * when the window is asked to open.
 */
#include "app/tray/menubarnavigation.h"

#include "core/models/sidebaritem.h"
#include "core/services/shell/appstate.h"

MenuBarNavigation::MenuBarNavigation(AppState &appState, OpenWindow openMainWindow, QObject *parent)
    : QObject(parent)
    , m_appState(appState)
    , m_openMainWindow(std::move(openMainWindow))
{
}

void MenuBarNavigation::openMainWindow()
{
    // The signal follows the callback, so its listeners run after the window has been requested.
    m_openMainWindow();
    Q_EMIT navigated();
}

void MenuBarNavigation::openSettings()
{
    m_appState.setSettingsPresented(true);
    openMainWindow();
}

void MenuBarNavigation::openSection(AppSection section)
{
    m_appState.setSection(section);
    openMainWindow();
}

void MenuBarNavigation::openScope(const SidebarItem &scope)
{
    m_appState.setSection(AppSection::Tasks);
    m_appState.setSidebarSelection(scope);
    openMainWindow();
}

void MenuBarNavigation::openTask(const SidebarItem &scope, const QUuid &taskID)
{
    m_appState.setSection(AppSection::Tasks);
    m_appState.setSidebarSelection(scope);
    m_appState.setSelectedTaskID(taskID);
    openMainWindow();
}

void MenuBarNavigation::openDay(const QDateTime &dayStart)
{
    m_appState.setSection(AppSection::Calendar);
    m_appState.setCalendarAnchor(dayStart);
    openMainWindow();
}
