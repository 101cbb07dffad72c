#pragma once

#include "calendar.h"
#include "clock.h"
#include "completionsoundplayer.h"
#include "focusengine.h"
#include "forestambientplayer.h"
#include "groverewarder.h"
#include "jsonfileuserdefaults.h"
#include "localaccount.h"
#include "memorynotificationcenter.h"
#include "serviceslot.h"
#include "settingsstore.h"
#include "syncengine.h"
#include "thememanager.h"
#include "widgetsnapshotbuilder.h"

// Every process-wide service of the application, made and installed once at start. Members are
// built in the order they depend on each other and removed in reverse when the application ends,
// so no service outlives what it uses.
class ApplicationServices {
public:
    ApplicationServices();
    ApplicationServices(const ApplicationServices &) = delete;
    ApplicationServices &operator=(const ApplicationServices &) = delete;

    [[nodiscard]] JsonFileUserDefaults &defaults() { return m_defaults; }
    [[nodiscard]] SettingsStore &settings() { return m_settings; }
    [[nodiscard]] ThemeManager &theme() { return m_theme; }
    [[nodiscard]] WidgetSnapshotBuilder &widgetSnapshots() { return m_widgetSnapshots; }
    [[nodiscard]] LocalAccount &localAccount() { return m_localAccount; }
    [[nodiscard]] SyncEngine &syncEngine() { return m_syncEngine; }
    [[nodiscard]] FocusEngine &focusEngine() { return m_focusEngine; }
    [[nodiscard]] GroveRewarder &groveRewarder() { return m_groveRewarder; }

private:
    ScopedInstallation<Clock::Source> m_clockInstallation { &Clock::setSource, &Clock::system };
    ScopedInstallation<Calendar::Source> m_calendarInstallation { &Calendar::setSource, &Calendar::system };
    JsonFileUserDefaults m_defaults;
    ScopedInstallation<UserDefaults *> m_defaultsInstallation { &UserDefaults::setStandard, &m_defaults };
    SettingsStore m_settings { m_defaults };
    ScopedInstallation<SettingsStore *> m_settingsInstallation { &SettingsStore::setShared, &m_settings };
    ThemeManager m_theme { m_defaults };
    ScopedInstallation<ThemeManager *> m_themeInstallation { &ThemeManager::setShared, &m_theme };
    // Reminders are kept in memory while there is no desktop notification centre to hand them to.
    MemoryNotificationCenter m_notifications;
    ScopedInstallation<NotificationCenter *> m_notificationsInstallation { &NotificationCenter::setCurrent,
                                                                           &m_notifications };
    WidgetSnapshotBuilder m_widgetSnapshots;
    ScopedInstallation<WidgetSnapshotBuilder *> m_widgetSnapshotsInstallation { &WidgetSnapshotBuilder::setShared,
                                                                                &m_widgetSnapshots };
    LocalAccount m_localAccount;
    SyncEngine m_syncEngine { m_localAccount };
    ScopedInstallation<SyncEngine *> m_syncEngineInstallation { &SyncEngine::setShared, &m_syncEngine };
    CompletionSoundPlayer m_completionSound;
    FocusEngine m_focusEngine;
    ScopedInstallation<FocusEngine *> m_focusEngineInstallation { &FocusEngine::setShared, &m_focusEngine };
    GroveRewarder m_groveRewarder;
    ScopedInstallation<GroveRewarder *> m_groveRewarderInstallation { &GroveRewarder::setShared, &m_groveRewarder };
    ForestAmbientPlayer m_ambientPlayer { m_focusEngine, m_settings };
    ScopedInstallation<ForestAmbientPlayer *> m_ambientPlayerInstallation { &ForestAmbientPlayer::setShared,
                                                                            &m_ambientPlayer };
};
