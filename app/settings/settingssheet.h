#pragma once

#include "app/integrations/integrationscontroller.h"
#include "app/settings/desktopnotificationsettings.h"
#include "app/settings/settingsaboutcontroller.h"
#include "app/settings/settingsappearancecontroller.h"
#include "app/settings/settingsdatacontroller.h"
#include "app/settings/settingsfocuscontroller.h"
#include "app/settings/settingsgeneralcontroller.h"
#include "app/settings/settingsnotificationscontroller.h"
#include "app/settings/settingstab.h"

#include <QObject>
#include <QVariantList>

class AppState;
class LoginEntries;
class CalendarSyncService;
class FocusEngine;
class LocalAccount;
class ModelContext;
class NotificationCenter;
class ReminderEngine;
class SettingsStore;
class SyncEngine;
class ThemeManager;
class UserDefaults;
class WidgetSnapshotBuilder;

// The settings sheet of the main windows: which tab shows (kept in AppState, so any view can open
// the sheet on a tab), the entries of its rail, and the controllers of the tabs it hosts.
class SettingsSheet : public QObject {
    Q_OBJECT
    /// One MenuChoice per tab in rail order: label, symbol, value (the raw value) and isCurrent.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY currentTabChanged)
    /// The raw value of the tab shown: AppState's, or "general" when that names no tab.
    Q_PROPERTY(QString currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentTabChanged)
    /// False for a tab that fills the content area itself, without the sheet's scroll view and inset.
    Q_PROPERTY(bool scrolls READ scrolls NOTIFY currentTabChanged)
    Q_PROPERTY(SettingsGeneralController *general READ general CONSTANT)
    Q_PROPERTY(SettingsAppearanceController *appearance READ appearance CONSTANT)
    Q_PROPERTY(SettingsNotificationsController *notifications READ notifications CONSTANT)
    Q_PROPERTY(SettingsFocusController *focus READ focus CONSTANT)
    Q_PROPERTY(IntegrationsController *integrations READ integrations CONSTANT)
    Q_PROPERTY(SettingsDataController *data READ data CONSTANT)
    Q_PROPERTY(SettingsAboutController *about READ about CONSTANT)

public:
    struct Collaborators {
        ModelContext &context;
        AppState &appState;
        SettingsStore &settings;
        ThemeManager &theme;
        UserDefaults &defaults;
        ReminderEngine &reminders;
        NotificationCenter &notifications;
        FocusEngine &focusEngine;
        SyncEngine &syncEngine;
        CalendarSyncService &calendarSync;
        LocalAccount &localAccount;
        WidgetSnapshotBuilder &widgets;
        IntegrationsController &integrations;
        QString backupsFolder;
        QString exportsFolder;
        QString exportJournal; // see SettingsDataController::Folders
        QString resetMarker; // see DeleteEverything::Services
        // Where the desktop's settings programs are found.
        DesktopNotificationSettings::ProgramLookup findProgram;
        LoginEntries *loginEntries = nullptr; // none: no switch for them
    };

    explicit SettingsSheet(const Collaborators &collaborators, QObject *parent = nullptr);

    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] SettingsTab current() const;
    [[nodiscard]] QString currentTab() const { return SettingsTabs::toString(current()); }
    [[nodiscard]] QString currentTitle() const { return SettingsTabs::title(current()); }
    [[nodiscard]] bool scrolls() const { return current() != SettingsTab::Integrations; }
    [[nodiscard]] SettingsGeneralController *general() { return &m_general; }
    [[nodiscard]] SettingsAppearanceController *appearance() { return &m_appearance; }
    [[nodiscard]] SettingsNotificationsController *notifications() { return &m_notifications; }
    [[nodiscard]] SettingsFocusController *focus() { return &m_focus; }
    [[nodiscard]] IntegrationsController *integrations() const { return &m_integrations; }
    [[nodiscard]] SettingsDataController *data() { return &m_data; }
    [[nodiscard]] SettingsAboutController *about() { return &m_about; }

    // Shows the tab with this raw value.
    Q_INVOKABLE void choose(const QString &tab);
    // Shows the tab that many places down the rail (up for a negative step), stopping at its ends.
    Q_INVOKABLE void moveCurrent(int step);
    // Closes the sheet; the tab stays for the next time it opens.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void currentTabChanged();

private:
    AppState &m_appState;
    IntegrationsController &m_integrations;
    SettingsGeneralController m_general;
    SettingsAppearanceController m_appearance;
    SettingsNotificationsController m_notifications;
    SettingsFocusController m_focus;
    SettingsDataController m_data;
    SettingsAboutController m_about;
};
