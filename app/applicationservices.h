#pragma once

#include "app/focus/completionsoundplayer.h"
#include "app/focus/forestambientplayer.h"
#include "app/focus/soundplugin.h"
#include "core/services/backup/deleteeverything.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/focus/focusengine.h"
#include "core/services/focus/groverewarder.h"
#include "core/services/habits/habitreminderscheduler.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/shell/localaccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/democloudlaunch.h"
#include "core/services/sync/network/devconsole.h"
#include "core/services/sync/network/remoteflags.h"
#include "core/services/sync/syncengine.h"
#include "core/services/sync/synckeychain.h"
#include "core/services/widget/widgetsnapshotbuilder.h"
#include "core/support/plantart/plantimagecache.h"
#include "core/support/theme/thememanager.h"
#include "platform/appgroupcontainer.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/jsonfileuserdefaults.h"
#include "platform/keychain/secretservicekeychain.h"
#include "platform/loginentries.h"
#include "platform/networkreachability.h"
#include "platform/notifications/desktopnotificationcenter.h"
#include "platform/notifications/freedesktopnotifications.h"
#include "platform/serviceslot.h"

class ApplicationShell;
struct WindowServices;

// Every process-wide service of the application, made once at start and handed on through
// constructors. Members are built in the order they depend on each other and removed in reverse
// when they are destroyed, so no service outlives what it uses; the application's own quit
// destroys none of them. Only the clock, the calendar and the notification centre stay
// installed process-wide: plain functions and records read them (Clock::now(), a task's
// isOverdue()), where no constructor could hand them on.
class ApplicationServices {
public:
    ApplicationServices();
    ApplicationServices(const ApplicationServices &) = delete;
    ApplicationServices &operator=(const ApplicationServices &) = delete;

    // What the main windows take of these services and of the shell's, once its store is open.
    [[nodiscard]] WindowServices windowServices(ApplicationShell &shell);
    // Removes what writes cut short by a kill left in our folders, and the temporaries listed of
    // exports into the user's; for a start that holds the store.
    static void removeWriteLeftovers();
    // What Delete Everything resets, with the store the shell opened.
    [[nodiscard]] DeleteEverything::Services resetServices(ApplicationShell &shell);

    // The services' part of the quit, while every object of the application is whole: work on
    // other threads ends, what waits to be written is written, and the live sync connection
    // closes as the destructors would close it. Nothing is destroyed, so whatever a step emits
    // reaches whole objects.
    void finishForExit();

    [[nodiscard]] JsonFileUserDefaults &defaults() { return m_defaults; }
    [[nodiscard]] SettingsStore &settings() { return m_settings; }
    [[nodiscard]] ThemeManager &theme() { return m_theme; }
    [[nodiscard]] WidgetSnapshotBuilder &widgetSnapshots() { return m_widgetSnapshots; }
    [[nodiscard]] LocalAccount &localAccount() { return m_localAccount; }
    [[nodiscard]] SyncEngine &syncEngine() { return m_syncEngine; }
    [[nodiscard]] RemoteFlags &remoteFlags() { return m_remoteFlags; }
    [[nodiscard]] DevConsole &devConsole() { return m_devConsole; }
    [[nodiscard]] AppleCalendarProvider &systemCalendar() { return m_systemCalendar; }
    [[nodiscard]] CalendarSyncService &calendarSync() { return m_calendarSync; }
    [[nodiscard]] DesktopNotificationCenter &notifications() { return m_notifications; }
    [[nodiscard]] const FreedesktopNotifications &notificationService() const { return m_notificationService; }
    [[nodiscard]] ReminderEngine &reminders() { return m_reminders; }
    [[nodiscard]] FocusEngine &focusEngine() { return m_focusEngine; }
    [[nodiscard]] GroveRewarder &groveRewarder() { return m_groveRewarder; }
    [[nodiscard]] ForestAmbientPlayer &ambientPlayer() { return m_ambientPlayer; }
    [[nodiscard]] HabitReminderScheduler &habitReminders() { return m_habitReminders; }
    [[nodiscard]] PlantImageCache &plantImages() { return m_plantImages; }
    [[nodiscard]] LoginEntries &loginEntries() { return m_loginEntries; }

private:
    ScopedInstallation<Clock::Source> m_clockInstallation { &Clock::setSource, &Clock::system };
    ScopedInstallation<Calendar::Source> m_calendarInstallation { &Calendar::setSource, &Calendar::system };
    TimerSource &m_timers { TimerSource::system() };
    JsonFileUserDefaults m_defaults;
    SettingsStore m_settings { m_defaults };
    ThemeManager m_theme { m_defaults };
    FreedesktopNotifications m_notificationService;
    DesktopNotificationCenter m_notifications;
    ScopedInstallation<NotificationCenter *> m_notificationsInstallation { &NotificationCenter::setCurrent,
                                                                           &m_notifications };
    HabitReminderScheduler m_habitReminders { m_notifications, m_settings };
    WidgetSnapshotBuilder m_widgetSnapshots { m_settings, m_timers };
    LocalAccount m_localAccount;
    RemoteFlags m_remoteFlags { m_defaults, m_timers };
    DemoCloudLaunch m_demoLaunch;
    SecretServiceKeychain m_keychain { SyncKeychain::serviceFor(AppGroupContainer::movedHome()) };
    SyncEngine m_syncEngine { m_localAccount, m_settings, m_defaults, m_timers };
    DevConsole m_devConsole;
    NetworkReachability m_network;
    AppleCalendarProvider m_systemCalendar;
    CalendarSyncService m_calendarSync { m_systemCalendar };
    ReminderEngine m_reminders { m_settings, m_notifications, m_timers };
    SoundPlugin m_sound;
    CompletionSoundPlayer m_completionSound { m_sound };
    FocusEngine m_focusEngine { m_settings, m_timers };
    GroveRewarder m_groveRewarder { m_focusEngine, m_settings, m_timers };
    ForestAmbientPlayer m_ambientPlayer { m_focusEngine, m_settings, m_sound };
    PlantImageCache m_plantImages;
    LoginEntries m_loginEntries { LoginEntries::forThisInstall() };
};
