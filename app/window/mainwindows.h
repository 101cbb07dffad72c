#pragma once

#include "app/activity/activityfeedmodel.h"
#include "app/detail/attachmenttokens.h"
#include "app/detail/taskdetailcontroller.h"
#include "app/focus/groveminitimer.h"
#include "app/habits/habitssection.h"
#include "app/integrations/integrationscontroller.h"
#include "app/launch/launchoptions.h"
#include "app/settings/settingssheet.h"
#include "app/sidebar/sidebarcontroller.h"
#include "app/store/savefailurecontroller.h"
#include "app/tasks/taskviews.h"
#include "app/theme/applicationpalette.h"
#include "app/theme/symbolfont.h"
#include "app/tray/traypanelcontroller.h"
#include "app/viewservices.h"
#include "app/window/appcommands.h"
#include "app/window/buttonkeys.h"
#include "app/window/hiddenshortcutfilter.h"
#include "app/window/sectionlistmodel.h"
#include "app/window/syncstatusdotcontroller.h"
#include "core/services/tasks/taskindex.h"
#include "platform/timer.h"

#include <QDBusConnection>
#include <QMargins>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class AppleCalendarProvider;
class AppState;
class ApplicationShell;
class CalendarSyncService;
class DesktopAppearance;
class DevConsole;
class FirstFrameWait;
class FirstRun;
class FocusEngine;
class ForestAmbientPlayer;
class GroveRewarder;
class HabitReminderScheduler;
class LocalAccount;
class ModelContext;
class NotificationCenter;
class PlantImageCache;
class ReminderEngine;
class RemoteFlags;
class SettingsStore;
class SyncEngine;
class ThemeManager;
class TimerSource;
class StatusNotifierHost;
class TrayIcon;
class XEmbedTray;
class TrayPanelWindow;
class UserDefaults;
class WidgetSnapshotBuilder;
class LoginEntries;

// What every main window shows and acts on; one set per process.
struct WindowServices {
    ModelContext &context;
    AppState &appState;
    SettingsStore &settings;
    ThemeManager &theme;
    SyncEngine &syncEngine;
    UserDefaults &defaults;
    HabitReminderScheduler &habitReminders;
    FocusEngine &focusEngine;
    GroveRewarder &groveRewarder;
    ForestAmbientPlayer &ambientPlayer;
    PlantImageCache &plantImages;
    ApplicationShell &shell;
    FirstRun &firstRun;
    // What the settings sheet reaches beyond the windows' own services.
    ReminderEngine &reminders;
    NotificationCenter &notifications;
    CalendarSyncService &calendarSync;
    AppleCalendarProvider &systemCalendar;
    WidgetSnapshotBuilder &widgetSnapshots;
    LocalAccount &localAccount;
    // What the windows' waits run on.
    TimerSource &timers;
    // Where the desktop's own programs (its settings) are found.
    DesktopNotificationSettings::ProgramLookup findProgram;
    // The developer console and the announcement; tests may leave them out.
    DevConsole *devConsole = nullptr;
    RemoteFlags *remoteFlags = nullptr;
    // The session's login entries, which Settings › General switches; tests may leave them out.
    LoginEntries *loginEntries = nullptr;
};

// Opens and keeps the main windows: one QML engine for all of them, the services published to
// QML, the desktop appearance watcher and, while the setting asks for it and the desktop has a
// tray, the tray icon. Closing the last window leaves the application running, so reminders and
// the focus timer go on; a new launch shows a window again.
class MainWindows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MainWindows is made by the application")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool hasTrayIcon READ hasTrayIcon NOTIFY trayIconChanged)
    Q_PROPERTY(QString quitShortcut READ quitShortcut CONSTANT)

public:
    static constexpr QStringView mainQml = u"qrc:/qt/qml/Quorvale/qml/Main.qml";
    // The request that says the application runs on after its last window closed without a tray.
    static constexpr QStringView stillRunningNotification = u"quorvale.stillRunning";
    // The quit keys on every desktop: Qt's standard quit key is bound to nothing under a platform
    // theme without a Linux key scheme.
    static constexpr QStringView quitKeys = u"Ctrl+Q";
    // How long after the tray icon appears the tray panel is built.
    static constexpr std::chrono::seconds panelPreparationDelay { 2 };
    // The part of its screen a window may cover.
    using ScreenArea = std::function<QRect(const QWindow &)>;
    // The frame the window manager draws around a window; none until it has drawn one.
    using FrameMargins = std::function<QMargins(const QWindow &)>;
    // Asks the window manager for the focus for a window, with what the launch or the click that
    // raised it was given.
    using Activation = std::function<void(QWindow &, const LaunchActivation &)>;

    explicit MainWindows(const WindowServices &services, QObject *parent = nullptr);
    ~MainWindows() override;

    // Watches the desktop's colour scheme over the session bus.
    void followDesktopAppearance();
    // Keeps the application running after its last window closes, and the icon in the tray
    // while "Show tray timer" is on and the desktop has a tray: from the first frame of the
    // window given, so the icon and its menu don't hold that frame back, or from now on. Trays
    // are followed as they come and go, whenever that is: a host of status icons on the bus and,
    // under X, a tray manager. The platform is asked for a tray only once one is known, as it
    // keeps its first answer for the process.
    void followTraySetting(QQuickWindow *afterFirstFrameOf, TimerSource &timers, const QDBusConnection &bus);
    // Whether the icon shows: only a tray of the kind the run's first icon settled shows one.
    [[nodiscard]] bool hasTrayIcon() const { return m_tray != nullptr; }
    [[nodiscard]] TrayIcon *trayIcon() const { return m_tray.get(); }
    // Whether one of the main windows has the keyboard focus of the desktop.
    [[nodiscard]] bool isActive() const;
    // Windows fit into the screen's available geometry; tests give a screen of their own.
    void setScreenArea(ScreenArea area) { m_screenArea = std::move(area); }
    void setFrameMargins(FrameMargins margins) { m_frameMargins = std::move(margins); }
    void setActivation(Activation activation) { m_activation = std::move(activation); }

    // A new window at its default size; null when the window can't be built (logged).
    Q_INVOKABLE QQuickWindow *openWindow();
    // Brings the most recent window forward, opening one when none is open.
    Q_INVOKABLE void showWindow();
    // The same for a launch that another process started, with its launcher's permission to take
    // the focus.
    void raiseWindow(const LaunchActivation &activation);
    Q_INVOKABLE void quickAdd();
    // Quits once the changes are saved; when they can't be, a window asks first.
    Q_INVOKABLE void quit();
    // The quit of a logout or a signal: as quit(), without the question no one is there to answer.
    void quitWithoutAsking();
    // Opens the tray panel, beside the tray icon where there is one, else in the corner of the
    // window that asked (none from the tray), or closes it; the way to it on desktops without a
    // tray.
    Q_INVOKABLE void toggleTrayPanel(QWindow *from = nullptr);
    // The application's quit, once its loop has ended: hides every window and removes the tray
    // icon at once, before the windows' objects are freed.
    void leaveScreen();

    [[nodiscard]] int count() const { return int(m_windows.size()); }
    [[nodiscard]] static QString quitShortcut() { return quitKeys.toString(); }
    [[nodiscard]] QList<QQuickWindow *> windows() const;
    [[nodiscard]] TaskViews &tasks() { return m_tasks; }
    [[nodiscard]] TaskDetailController &taskDetail() { return m_taskDetail; }
    [[nodiscard]] GroveMiniTimer &miniTimer() { return m_miniTimer; }
    [[nodiscard]] HabitsSection &habits() { return m_habits; }
    [[nodiscard]] SaveFailureController &saveFailure() { return m_saveFailure; }
    [[nodiscard]] TrayPanelController &trayPanelController() { return m_trayPanelController; }
    // The panel the tray icon opens; built on first use.
    [[nodiscard]] TrayPanelWindow &trayPanel();

Q_SIGNALS:
    void countChanged();
    void trayIconChanged();

protected:
    // The quit key quits from any window, also while a modal sheet holds back the menu's shortcuts.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void publishServices();
    void forget(QQuickWindow *window);
    void updateWindowIcon();
    void fitToScreen(QQuickWindow &window);
    void updateTrayIcon();

    WindowServices m_services;
    // Declared before the windows: the objects QML binds to outlive every window.
    ApplicationPalette m_palette;
    AppCommands m_commands;
    SectionListModel m_sections;
    SyncStatusDotController m_syncDot;
    SymbolFont m_symbols;
    HiddenShortcutFilter m_hiddenShortcuts;
    ButtonKeys m_buttonKeys;
    TaskIndex m_taskIndex;
    TaskViews m_tasks;
    SidebarController m_sidebar;
    HabitsSection m_habits;
    AttachmentTokens m_attachmentTokens;
    TaskDetailController m_taskDetail;
    ActivityFeedModel m_activityFeed;
    SaveFailureController m_saveFailure;
    TrayPanelController m_trayPanelController;
    IntegrationsController m_integrations;
    SettingsSheet m_settingsSheet;
    QQmlEngine m_engine;
    // The window's types, loaded by the engine's own thread from the start on; the first window
    // waits only for what is left of them.
    std::unique_ptr<QQmlComponent> m_windowTypes;
    std::unique_ptr<TrayPanelWindow> m_trayPanel;
    std::unique_ptr<DesktopAppearance> m_desktopAppearance;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<StatusNotifierHost> m_trayHost;
    std::unique_ptr<XEmbedTray> m_xembedTray;
    // Whether the log has told of the missing tray since the icon last showed.
    bool m_toldNoTray = false;
    // Whether a notification said that the application runs on without a window or tray icon.
    bool m_toldStillRunning = false;
    bool m_leftScreen = false;
    std::unique_ptr<Timer> m_panelPreparation;
    std::vector<std::unique_ptr<QQuickWindow>> m_windows;
    // Waits for the first frame before the tray icon appears; goes before the windows.
    std::unique_ptr<FirstFrameWait> m_trayWait;
    ScreenArea m_screenArea;
    FrameMargins m_frameMargins;
    Activation m_activation;
    // The frame the last framed window had, for a new window the manager hasn't framed yet.
    QMargins m_lastFrame;
    // Its window is built by the engine above and goes before it.
    GroveMiniTimer m_miniTimer { m_engine };
    ViewServices m_viewServices { { m_services.context, m_services.settings, m_services.theme, m_services.focusEngine,
                                    m_services.groveRewarder, m_services.ambientPlayer, m_miniTimer,
                                    m_services.plantImages, m_services.appState, m_services.localAccount,
                                    m_services.calendarSync, m_services.widgetSnapshots, m_services.syncEngine,
                                    m_taskIndex, m_services.timers, m_services.devConsole, m_services.remoteFlags } };
};
