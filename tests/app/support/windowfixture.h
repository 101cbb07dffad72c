#pragma once

#include "applicationshell.h"
#include "appstate.h"
#include "fakeclock.h"
#include "firstrun.h"
#include "focusengine.h"
#include "forestambientplayer.h"
#include "groverewarder.h"
#include "localaccount.h"
#include "mainwindows.h"
#include "memorynotificationcenter.h"
#include "memoryuserdefaults.h"
#include "modelcontainer.h"
#include "serviceslot.h"
#include "settingsstore.h"
#include "syncengine.h"
#include "thememanager.h"
#include "widgetsnapshotbuilder.h"
#include "zonedcalendar.h"

#include <memory>

class QQuickWindow;

// Everything a main window needs, over an in-memory store seeded with a few lists, tasks,
// habits and a partner's activity, and onboarding done. Opens no window by itself.
class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    // Opens a window and lets it lay out; fails the test when it can't be built.
    QQuickWindow *openWindow();
    // Runs the event loop until bindings, loaders and layouts have settled.
    static void settle();

    ZonedCalendar calendar { "Europe/Berlin" };
    FakeClock clock { calendar.at(2026, 3, 11, 10, 0) };
    MemoryUserDefaults defaults;
    SettingsStore settings;
    ThemeManager theme;
    std::unique_ptr<ModelContainer> container;
    LocalAccount localAccount;
    SyncEngine syncEngine { localAccount };
    AppState appState;
    // The focus timer and what it uses beyond the window: the defaults its session is kept in, the
    // sync outbox and widget refresh of its rewards, and the notices it posts.
    ScopedInstallation<UserDefaults *> defaultsInstallation { &UserDefaults::setStandard, &defaults };
    ScopedInstallation<SyncEngine *> syncEngineInstallation { &SyncEngine::setShared, &syncEngine };
    WidgetSnapshotBuilder widgetSnapshots;
    ScopedInstallation<WidgetSnapshotBuilder *> widgetSnapshotsInstallation { &WidgetSnapshotBuilder::setShared,
                                                                              &widgetSnapshots };
    MemoryNotificationCenter notifications;
    ScopedInstallation<NotificationCenter *> notificationsInstallation { &NotificationCenter::setCurrent,
                                                                         &notifications };
    FocusEngine focusEngine;
    ScopedInstallation<FocusEngine *> focusEngineInstallation { &FocusEngine::setShared, &focusEngine };
    GroveRewarder groveRewarder;
    ScopedInstallation<GroveRewarder *> groveRewarderInstallation { &GroveRewarder::setShared, &groveRewarder };
    ForestAmbientPlayer ambientPlayer { focusEngine, settings };
    ScopedInstallation<ForestAmbientPlayer *> ambientPlayerInstallation { &ForestAmbientPlayer::setShared,
                                                                          &ambientPlayer };
    // The shell and first-run gate the windows' alerts and onboarding sheet bind to.
    ApplicationShell shell;
    std::unique_ptr<FirstRun> firstRun;
    std::unique_ptr<MainWindows> windows;

private:
    void seed();
};
