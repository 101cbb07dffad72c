#pragma once

#include "app/applicationshell.h"
#include "app/focus/forestambientplayer.h"
#include "app/focus/soundplugin.h"
#include "app/onboarding/firstrun.h"
#include "app/window/mainwindows.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/focus/focusengine.h"
#include "core/services/focus/groverewarder.h"
#include "core/services/habits/habitreminderscheduler.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/localaccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/syncengine.h"
#include "core/services/widget/widgetsnapshotbuilder.h"
#include "core/support/plantart/plantimagecache.h"
#include "core/support/theme/thememanager.h"
#include "platform/loginentries.h"
#include "platform/memoryuserdefaults.h"
#include "platform/notifications/memorynotificationcenter.h"
#include "platform/serviceslot.h"
#include "platform/store/modelcontainer.h"
#include "tests/support/fakeclock.h"
#include "tests/support/zonedcalendar.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QQuickWindow;

// Everything a main window needs, over an in-memory store seeded with a few lists, tasks,
// habits and a partner's activity, and onboarding done. Opens no window by itself.
class WindowFixture {
public:
    // The desktop's programs this machine stands for have these names (none by default, so
    // nothing the windows offer depends on what the machine running the tests has installed).
    explicit WindowFixture(QStringList programs = {});
    ~WindowFixture();

    // Opens a window and lets it lay out; fails the test when it can't be built.
    QQuickWindow *openWindow();
    // Runs the event loop until bindings, loaders and layouts have settled and every shown window
    // has run its pending layout pass, so that a click aimed next lands where the item is drawn.
    static void settle();
    // Waits until the window has no layout pass pending; fails the test when one never ends.
    static void waitForLayout(QQuickWindow &window);
    // Draws the window once more, so that every pending layout has run; false when no frame came.
    [[nodiscard]] static bool drawFrame(QQuickWindow &window);
    // Habits in different states beside the seeded one: a daily streak, a target of 3 part done,
    // a weekly goal, a weekday-only habit and an archived one.
    void seedHabits();

    QStringList installedPrograms;
    ZonedCalendar calendar { "Europe/Berlin" };
    FakeClock clock { calendar.at(2026, 3, 11, 10, 0) };
    // The desktop's free area that windows fit into, in device-independent pixels.
    QRect screenArea { 0, 0, 1920, 1200 };
    MemoryUserDefaults defaults;
    SettingsStore settings;
    ThemeManager theme;
    std::unique_ptr<ModelContainer> container;
    LocalAccount localAccount;
    // The windows run on the computer's own timers, as in the program.
    TimerSource &timers { TimerSource::system() };
    SyncEngine syncEngine { localAccount, settings, defaults, timers };
    MemoryNotificationCenter notifications;
    ScopedInstallation<NotificationCenter *> notificationsInstallation { &NotificationCenter::setCurrent,
                                                                         &notifications };
    HabitReminderScheduler habitReminders { notifications, settings };
    WidgetSnapshotBuilder widgets { settings, timers, std::chrono::milliseconds(10) };
    AppState appState;
    // The focus timer, its reward step and sounds, and the plant pictures.
    FocusEngine focusEngine { settings, timers };
    GroveRewarder groveRewarder { focusEngine, settings, timers };
    SoundPlugin sound;
    ForestAmbientPlayer ambientPlayer { focusEngine, settings, sound };
    PlantImageCache plantImages;
    // What the settings sheet reaches and the calendar section refreshes: reminders and the
    // calendars on this computer (none here).
    ReminderEngine reminders { settings, notifications, timers };
    AppleCalendarProvider systemCalendar;
    CalendarSyncService calendarSync { systemCalendar };
    // The session's login entries, in folders of the fixture's own: no system entries, so the
    // switch writes the user's.
    QTemporaryDir loginFolders;
    LoginEntries loginEntries { loginFolders.filePath(QStringLiteral("autostart")),
                                { loginFolders.filePath(QStringLiteral("xdg/autostart")) },
                                { { QStringLiteral("com.dorvinhalt.quorvale.desktop"), QStringLiteral("Quorvale"),
                                    QStringLiteral("/usr/bin/quorvale") } } };
    // The shell and first-run gate the windows' alerts and onboarding sheet bind to.
    ApplicationShell shell;
    std::unique_ptr<FirstRun> firstRun;
    std::unique_ptr<MainWindows> windows;

private:
    void seed();
};
