/*
 * Builds the tab controllers from one set of collaborators and routes the choice of tab through
 * AppState. The sheet keeps no tab of its own: choose and moveCurrent write a raw value to
 * AppState, its change signal is passed on as currentTabChanged, and tabs and current read the
 * value back. Closing likewise only clears a flag in AppState. The services passed in are held by
 * reference, so they must outlive the sheet.
 */
#include "app/settings/settingssheet.h"

#include "app/menuchoice.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"

#include <QCoreApplication>
#include <algorithm>

SettingsSheet::SettingsSheet(const Collaborators &collaborators, QObject *parent)
    : QObject(parent)
    , m_appState(collaborators.appState)
    , m_integrations(collaborators.integrations)
    , m_general(collaborators.appState, collaborators.settings, collaborators.loginEntries)
    , m_appearance(collaborators.theme)
    , m_notifications(collaborators.settings, collaborators.reminders,
                      DesktopNotificationSettings::opener(collaborators.findProgram))
    , m_focus(collaborators.settings, collaborators.focusEngine)
    , m_data(collaborators.context, collaborators.widgets,
             { collaborators.context, collaborators.syncEngine, collaborators.focusEngine, collaborators.calendarSync,
               collaborators.notifications, collaborators.defaults, collaborators.settings, collaborators.theme,
               collaborators.localAccount, collaborators.widgets, collaborators.resetMarker },
             { collaborators.backupsFolder, collaborators.exportsFolder, collaborators.exportJournal })
    , m_about(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(), {})
{
    connect(&m_appState, &AppState::settingsTabChanged, this, &SettingsSheet::currentTabChanged);
    // Delete Everything brings the first-run sheet back over the settings: they close under it
    // once the outcome's alert has been read.
    connect(&m_data, &SettingsDataController::alertChanged, this, [this, settings = &collaborators.settings] {
        // The captured pointer is to the settings store itself, not to the Collaborators struct,
        // which may be gone by the time this runs.
        if (!m_data.alertPresented() && !settings->hasOnboarded())
            close();
    });
}

QVariantList SettingsSheet::tabs() const
{
    const SettingsTab shown = current();
    QList<MenuChoice> choices;
    for (SettingsTab tab : SettingsTabs::all) {
        choices.append(MenuChoice(SettingsTabs::title(tab), SettingsTabs::toString(tab))
                           .withSymbol(SettingsTabs::symbol(tab))
                           .markedCurrent(tab == shown));
    }
    return MenuChoice::list(choices);
}

SettingsTab SettingsSheet::current() const
{
    return SettingsTabs::resolve(m_appState.settingsTab());
}

void SettingsSheet::choose(const QString &tab)
{
    // Stored unchecked: a text that names no tab stays in AppState and shows as General through
    // current().
    m_appState.setSettingsTab(tab);
}

void SettingsSheet::moveCurrent(int step)
{
    const auto &all = SettingsTabs::all;
    // The search finds a tab for sure, as current() resolves unknown text to General. From Focus
    // (4) a step of 2 gives 6, Sync; from General (0) a step of -1 is clamped back to 0.
    const auto at = std::find(all.begin(), all.end(), current()) - all.begin();
    const auto target = std::clamp<qsizetype>(at + step, 0, qsizetype(all.size()) - 1);
    choose(SettingsTabs::toString(all[std::size_t(target)]));
}

void SettingsSheet::close()
{
    m_appState.setSettingsPresented(false);
}
