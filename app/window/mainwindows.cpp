#include "app/window/mainwindows.h"

#include "app/launch/firstframewait.h"
#include "app/qmlsingletons.h"
#include "app/theme/applicationstyle.h"
#include "app/theme/desktopappearance.h"
#include "app/theme/logoicon.h"
#include "app/tray/traypanelwindow.h"
#include "app/window/accessiblebuttonactions.h"
#include "app/window/accessiblesheetnode.h"
#include "app/window/accessibletextfield.h"
#include "app/window/accessibleupdatefilter.h"
#include "app/window/accessiblewindowfocus.h"
#include "app/window/accessiblewindownode.h"
#include "app/window/activitybadge.h"
#include "app/window/statusnotifierhost.h"
#include "app/window/trayicon.h"
#include "app/window/windowactivation.h"
#include "app/window/windowgeometry.h"
#include "app/window/xembedtray.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/theme/thememanager.h"
#include "platform/appgroupcontainer.h"
#include "platform/log.h"
#include "platform/notifications/notificationcenter.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

MainWindows::MainWindows(const WindowServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_palette(services.theme)
    , m_commands(services.appState)
    , m_sections(services.settings)
    , m_syncDot(services.syncEngine, services.theme)
    , m_taskIndex(services.context)
    , m_tasks(services.context, m_taskIndex, services.appState, services.settings, services.theme, services.timers)
    , m_sidebar(services.context, services.appState, services.theme)
    , m_habits(services.context, services.settings, services.habitReminders)
    , m_attachmentTokens(AttachmentTokens::forInstall())
    , m_taskDetail(services.context, m_taskIndex, services.appState, services.settings, services.theme,
                   m_attachmentTokens, services.timers)
    , m_activityFeed(services.context, services.appState, services.theme, services.timers)
    , m_saveFailure(services.context, services.defaults, [] { QCoreApplication::quit(); })
    , m_trayPanelController({ services.context, services.appState, services.settings, services.theme, services.defaults,
                              services.focusEngine, m_taskIndex, services.timers },
                            [this] { showWindow(); })
    , m_integrations(services.context, services.calendarSync, services.systemCalendar, services.settings,
                     services.defaults)
    , m_settingsSheet({ services.context, services.appState, services.settings, services.theme, services.defaults,
                        services.reminders, services.notifications, services.focusEngine, services.syncEngine,
                        services.calendarSync, services.localAccount, services.widgetSnapshots, m_integrations,
                        SettingsDataIO::backupsDirectory(), SettingsDataIO::exportsDirectory(),
                        AppGroupContainer::exportTemporariesFile(), AppGroupContainer::resetMarkerFile(),
                        services.findProgram, services.loginEntries })
    , m_screenArea([](const QWindow &window) { return window.screen()->availableGeometry(); })
    , m_frameMargins([](const QWindow &window) { return window.frameMargins(); })
    , m_activation(&WindowActivation::activate)
{
    ApplicationStyle::apply();
    m_panelPreparation = services.timers.createTimer();
    m_panelPreparation->setSingleShot(true);
    connect(m_panelPreparation.get(), &Timer::timeout, this, [this] { (void)trayPanel().prepare(); });
    connect(&services.appState, &AppState::sectionChanged, &m_habits, [this] {
        if (m_services.appState.section() == AppSection::Habits)
            m_habits.sectionShownAgain();
    });
    AccessibleButtonActions::install();
    AccessibleTextField::install();
    AccessibleSheetNode::install();
    AccessibleWindowNode::install();
    AccessibleUpdateFilter::install();
    // Where the module's qmldir lies, so that views find the types in other section folders.
    m_engine.addImportPath(u"qrc:/qt/qml"_s);
    // Loaded while the controllers are published, the icon painted and the desktop asked; the
    // window made from the same file takes them from the engine's cache.
    m_windowTypes = std::make_unique<QQmlComponent>(&m_engine, QUrl(mainQml.toString()), QQmlComponent::Asynchronous);
    publishServices();
    connect(&services.theme, &ThemeManager::accentIDChanged, this, &MainWindows::updateWindowIcon);
    // A quit from the tray asks in a window.
    connect(&m_saveFailure, &SaveFailureController::quitConfirmationPresentedChanged, this, [this] {
        if (m_saveFailure.quitConfirmationPresented())
            showWindow();
    });
    updateWindowIcon();
}

MainWindows::~MainWindows() = default;

void MainWindows::publishServices()
{
    ThemeForeign::s_instance = &m_services.theme;
    SettingsForeign::s_instance = &m_services.settings;
    AppStateForeign::s_instance = &m_services.appState;
    CommandsForeign::s_instance = &m_commands;
    SectionsForeign::s_instance = &m_sections;
    SyncDotForeign::s_instance = &m_syncDot;
    SymbolsForeign::s_instance = &m_symbols;
    SidebarForeign::s_instance = &m_sidebar;
    WindowsForeign::s_instance = this;
    TaskViewsForeign::s_instance = &m_tasks;
    HabitsForeign::s_instance = &m_habits;
    TaskDetailForeign::s_instance = &m_taskDetail;
    ActivityFeedForeign::s_instance = &m_activityFeed;
    ApplicationShellForeign::s_instance = &m_services.shell;
    FirstRunForeign::s_instance = &m_services.firstRun;
    SaveFailureForeign::s_instance = &m_saveFailure;
    ServicesForeign::s_instance = &m_viewServices;
    TrayPanelForeign::s_instance = &m_trayPanelController;
    SettingsSheetForeign::s_instance = &m_settingsSheet;
}

void MainWindows::followDesktopAppearance()
{
    m_desktopAppearance = std::make_unique<DesktopAppearance>(m_services.theme, QDBusConnection::sessionBus());
}

void MainWindows::followTraySetting(QQuickWindow *afterFirstFrameOf, TimerSource &timers, const QDBusConnection &bus)
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const auto follow = [this, &timers, bus] {
        m_trayHost = std::make_unique<StatusNotifierHost>(bus);
        connect(m_trayHost.get(), &StatusNotifierHost::presentChanged, this, &MainWindows::updateTrayIcon);
        m_xembedTray = std::make_unique<XEmbedTray>(timers);
        connect(m_xembedTray.get(), &XEmbedTray::presentChanged, this, &MainWindows::updateTrayIcon);
        connect(&m_services.settings, &SettingsStore::showMenuBarTimerChanged, this, &MainWindows::updateTrayIcon,
                Qt::UniqueConnection);
        updateTrayIcon();
    };
    if (afterFirstFrameOf)
        m_trayWait = std::make_unique<FirstFrameWait>(*afterFirstFrameOf, timers, follow);
    else
        follow();
}

void MainWindows::updateTrayIcon()
{
    const bool wanted = m_services.settings.showMenuBarTimer();
    const bool statusIcons = m_trayHost && m_trayHost->isPresent();
    const bool xembed = m_xembedTray && m_xembedTray->isPresent();
    // Once the run's first icon has settled the kind of tray, a tray of the other kind shows nothing.
    const std::optional<TrayIcon::Kind> kind = TrayIcon::platformKind();
    const bool trayPresent =
        kind ? (*kind == TrayIcon::Kind::StatusIcons ? statusIcons : xembed) : statusIcons || xembed;
    if (wanted && !trayPresent && !m_toldNoTray && m_trayHost && m_trayHost->isKnown()) {
        m_toldNoTray = true;
        qCInfo(lcApp) << "No system tray yet; the View menu opens the tray panel";
    }
    // A host that went takes the icon with it; the next one gets a new icon, registered with it.
    const bool shows = wanted && trayPresent;
    if (shows == hasTrayIcon())
        return;
    if (!shows) {
        m_tray.reset();
        Q_EMIT trayIconChanged();
        return;
    }
    m_toldNoTray = false;
    m_tray = std::make_unique<TrayIcon>(m_services.theme, m_services.focusEngine,
                                        statusIcons ? TrayIcon::Kind::StatusIcons : TrayIcon::Kind::XEmbed);
    connect(m_tray.get(), &TrayIcon::openRequested, this, &MainWindows::showWindow);
    connect(m_tray.get(), &TrayIcon::panelRequested, this, [this] { toggleTrayPanel(); });
    connect(m_tray.get(), &TrayIcon::quickAddRequested, this, &MainWindows::quickAdd);
    connect(m_tray.get(), &TrayIcon::quitRequested, this, &MainWindows::quit);
    Q_EMIT trayIconChanged();
    // Once start-up is over, so that the first click on the icon only shows the panel.
    m_panelPreparation->start(panelPreparationDelay);
}

bool MainWindows::eventFilter(QObject *watched, QEvent *event)
{
    // The menu's own shortcut takes the key first whenever it may; what reaches the window is
    // a key no shortcut took.
    if (event->type() == QEvent::KeyPress
        && QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination()) == QKeySequence(quitShortcut())) {
        quit();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void MainWindows::toggleTrayPanel(QWindow *from)
{
    // From the icon under Wayland, where the tray says nothing of the icon's place, the panel is a
    // window of its own, which the compositor puts where the user looks and on top: a popup of a
    // main window would lie under whatever covers that window.
    trayPanel().toggle(m_tray ? m_tray->geometry() : QRect(), from);
}

TrayPanelWindow &MainWindows::trayPanel()
{
    if (!m_trayPanel)
        m_trayPanel = std::make_unique<TrayPanelWindow>(m_engine, m_trayPanelController);
    return *m_trayPanel;
}

QQuickWindow *MainWindows::openWindow()
{
    QQmlComponent component(&m_engine, QUrl(mainQml.toString()));
    if (!component.isReady()) {
        qCCritical(lcApp).noquote() << "Could not load the window:" << component.errorString();
        return nullptr;
    }
    auto badge = std::make_unique<ActivityBadge>(m_services.context, m_services.appState, m_services.syncEngine,
                                                 m_services.defaults);
    std::unique_ptr<QObject> created(
        component.createWithInitialProperties({ { u"activityBadge"_s, QVariant::fromValue(badge.get()) } }));
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    if (!window) {
        qCCritical(lcApp).noquote() << "Could not open a window:" << component.errorString();
        return nullptr;
    }
    (void)created.release();
    badge.release()->setParent(window);
    // Asynchronous loaders build their items between this window's frames.
    if (!m_engine.incubationController())
        m_engine.setIncubationController(window->incubationController());
    // A closed window is hidden; it is still inside its own close handling, so let go of it afterwards.
    connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
        if (!visible)
            QMetaObject::invokeMethod(
                this, [this, window] { forget(window); }, Qt::QueuedConnection);
    });
    window->installEventFilter(this);
    AccessibleWindowFocus::follow(*window);
    fitToScreen(*window);
    // On another screen the same window may no longer fit; its size stays unless it must shrink.
    connect(window, &QWindow::screenChanged, window, [this, window] { fitToScreen(*window); });
    // The window manager frames a window once it is shown; fitted again with its frame.
    auto framed = std::make_shared<QMetaObject::Connection>();
    *framed = connect(window, &QQuickWindow::frameSwapped, this, [this, window, framed] {
        QObject::disconnect(*framed);
        fitToScreen(*window);
    });
    m_windows.emplace_back(window);
    Q_EMIT countChanged();
    window->show();
    return window;
}

void MainWindows::showWindow()
{
    raiseWindow({});
}

void MainWindows::raiseWindow(const LaunchActivation &activation)
{
    m_commands.windowBroughtForward();
    if (m_windows.empty()) {
        // A new window lies on top already.
        if (QQuickWindow *window = openWindow())
            m_activation(*window, activation);
        return;
    }
    QQuickWindow *window = m_windows.back().get();
    // show() would bring it back normal-sized: a maximized or full-screen window keeps its state,
    // a minimized one comes back in the state it had before.
    WindowActivation::restore(*window);
    window->setVisible(true);
    window->raise();
    m_activation(*window, activation);
}

void MainWindows::quickAdd()
{
    m_commands.newTask();
    showWindow();
}

void MainWindows::quit()
{
    m_saveFailure.requestQuit();
}

void MainWindows::quitWithoutAsking()
{
    m_saveFailure.quitAnyway();
}

void MainWindows::leaveScreen()
{
    m_leftScreen = true;
    m_tray.reset();
    // The tray panel and the focus timer's small window too.
    const QWindowList all = QGuiApplication::topLevelWindows();
    for (QWindow *window : all)
        window->hide();
}

bool MainWindows::isActive() const
{
    return std::any_of(m_windows.cbegin(), m_windows.cend(), [](const auto &window) { return window->isActive(); });
}

QList<QQuickWindow *> MainWindows::windows() const
{
    QList<QQuickWindow *> list;
    for (const auto &window : m_windows)
        list.append(window.get());
    return list;
}

void MainWindows::forget(QQuickWindow *window)
{
    const auto it =
        std::find_if(m_windows.begin(), m_windows.end(), [window](const auto &owned) { return owned.get() == window; });
    if (it == m_windows.end())
        return;
    m_windows.erase(it);
    Q_EMIT countChanged();
    // Without a tray nothing shows that the application runs on: that is said once.
    if (m_windows.empty() && m_trayHost && !hasTrayIcon() && !m_leftScreen && !m_toldStillRunning) {
        m_toldStillRunning = true;
        m_services.notifications.add(
            { stillRunningNotification.toString(), tr("Quorvale is still running"),
              tr("Reminders and the focus timer go on. Open Quorvale again from the applications menu; Ctrl+Q in "
                 "its window quits."),
              false });
    }
}

void MainWindows::fitToScreen(QQuickWindow &window)
{
    // The sizes Main.qml asks for are in device-independent pixels, as is the screen's area, so
    // a high scale factor leaves less room.
    const QRect available = m_screenArea(window);
    const QMargins frame = m_frameMargins(window);
    if (!frame.isNull())
        m_lastFrame = frame;
    const WindowGeometry::Fitted fitted =
        WindowGeometry::fit(window.size(), window.minimumSize(), available, frame.isNull() ? m_lastFrame : frame);
    window.setMinimumSize(fitted.minimumSize);
    // A window that fits keeps the place the window manager gives it.
    if (fitted.geometry.size() != window.size())
        window.setGeometry(fitted.geometry);
}

void MainWindows::updateWindowIcon()
{
    QGuiApplication::setWindowIcon(LogoIcon::icon(m_services.theme.accentColor()));
}
