/*
 * Publishes objects the application has already built to QML as named singletons. Each struct ties
 * a foreign C++ type to a QML name and holds a static pointer to the one instance; when an engine
 * first needs that name it calls create(), which passes the pointer through
 * QmlSingleton::published. That step asserts the pointer is set and marks the object as owned by
 * C++, so the engine's garbage collector leaves it alone. The pointers therefore have to be
 * assigned before QML uses a name, and the objects have to outlive the engines that use them.
 */
#pragma once

#include "app/activity/activityfeedmodel.h"
#include "app/applicationshell.h"
#include "app/detail/taskdetailcontroller.h"
#include "app/habits/habitssection.h"
#include "app/onboarding/firstrun.h"
#include "app/qmlsingleton.h"
#include "app/settings/settingssheet.h"
#include "app/sidebar/sidebarcontroller.h"
#include "app/store/savefailurecontroller.h"
#include "app/tasks/taskviews.h"
#include "app/theme/symbolfont.h"
#include "app/tray/traypanelcontroller.h"
#include "app/viewservices.h"
#include "app/window/appcommands.h"
#include "app/window/mainwindows.h"
#include "app/window/sectionlistmodel.h"
#include "app/window/syncstatusdotcontroller.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/theme/thememanager.h"

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The services QML reaches by name; MainWindows sets the instances before it loads a window.
struct ThemeForeign {
    // The gadget macro gives the struct the meta-object that QML registration hangs on. No
    // instance of the struct is needed, as the pointer and create() are both static.
    Q_GADGET
    QML_FOREIGN(ThemeManager)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
public:
    // Being inline, the static member is defined here in the header, and every source file that
    // includes it shares one pointer. It stays null until the application assigns it.
    static inline ThemeManager *s_instance = nullptr;
    // QML recognises a static create() with this signature and calls it instead of constructing
    // the type. The engine arguments go unused, so two engines asking for Theme get the same
    // object.
    static ThemeManager *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

// QML knows this type as Settings while C++ calls it SettingsStore. QML files depend on the string
// in the named element, so the C++ class can be renamed without touching them.
struct SettingsForeign {
    Q_GADGET
    QML_FOREIGN(SettingsStore)
    QML_NAMED_ELEMENT(Settings)
    QML_SINGLETON
public:
    // A plain pointer that owns nothing and is not cleared when the object is destroyed, so
    // whoever sets it also has to keep the object alive.
    static inline SettingsStore *s_instance = nullptr;
    static SettingsStore *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct AppStateForeign {
    Q_GADGET
    QML_FOREIGN(AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_SINGLETON
public:
    static inline AppState *s_instance = nullptr;
    // The null check inside published() is an assertion, so it acts only in builds that keep
    // assertions enabled.
    static AppState *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct CommandsForeign {
    Q_GADGET
    QML_FOREIGN(AppCommands)
    QML_NAMED_ELEMENT(Commands)
    QML_SINGLETON
public:
    static inline AppCommands *s_instance = nullptr;
    static AppCommands *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

// The return type of create() has to be the type named in QML_FOREIGN, here the list model itself,
// which QML can then use directly as a view's model.
struct SectionsForeign {
    Q_GADGET
    QML_FOREIGN(SectionListModel)
    QML_NAMED_ELEMENT(Sections)
    QML_SINGLETON
public:
    static inline SectionListModel *s_instance = nullptr;
    static SectionListModel *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct SyncDotForeign {
    Q_GADGET
    QML_FOREIGN(SyncStatusDotController)
    QML_NAMED_ELEMENT(SyncDot)
    QML_SINGLETON
public:
    static inline SyncStatusDotController *s_instance = nullptr;
    static SyncStatusDotController *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct SymbolsForeign {
    Q_GADGET
    QML_FOREIGN(SymbolFont)
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON
public:
    static inline SymbolFont *s_instance = nullptr;
    static SymbolFont *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct WindowsForeign {
    Q_GADGET
    QML_FOREIGN(MainWindows)
    QML_NAMED_ELEMENT(Windows)
    QML_SINGLETON
public:
    static inline MainWindows *s_instance = nullptr;
    static MainWindows *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

// The QML name is Tasks, not TaskViews; searching the QML files for the C++ name will not find its
// uses.
struct TaskViewsForeign {
    Q_GADGET
    QML_FOREIGN(TaskViews)
    QML_NAMED_ELEMENT(Tasks)
    QML_SINGLETON
public:
    static inline TaskViews *s_instance = nullptr;
    static TaskViews *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct SidebarForeign {
    Q_GADGET
    QML_FOREIGN(SidebarController)
    QML_NAMED_ELEMENT(Sidebar)
    QML_SINGLETON
public:
    static inline SidebarController *s_instance = nullptr;
    static SidebarController *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct HabitsForeign {
    Q_GADGET
    QML_FOREIGN(HabitsSection)
    QML_NAMED_ELEMENT(Habits)
    QML_SINGLETON
public:
    static inline HabitsSection *s_instance = nullptr;
    static HabitsSection *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct TaskDetailForeign {
    Q_GADGET
    QML_FOREIGN(TaskDetailController)
    QML_NAMED_ELEMENT(TaskDetail)
    QML_SINGLETON
public:
    static inline TaskDetailController *s_instance = nullptr;
    static TaskDetailController *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct ActivityFeedForeign {
    Q_GADGET
    QML_FOREIGN(ActivityFeedModel)
    QML_NAMED_ELEMENT(ActivityFeed)
    QML_SINGLETON
public:
    static inline ActivityFeedModel *s_instance = nullptr;
    static ActivityFeedModel *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct ApplicationShellForeign {
    Q_GADGET
    QML_FOREIGN(ApplicationShell)
    QML_NAMED_ELEMENT(ApplicationShell)
    QML_SINGLETON
public:
    static inline ApplicationShell *s_instance = nullptr;
    static ApplicationShell *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct FirstRunForeign {
    Q_GADGET
    QML_FOREIGN(FirstRun)
    QML_NAMED_ELEMENT(FirstRun)
    QML_SINGLETON
public:
    static inline FirstRun *s_instance = nullptr;
    static FirstRun *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct SaveFailureForeign {
    Q_GADGET
    QML_FOREIGN(SaveFailureController)
    QML_NAMED_ELEMENT(SaveFailure)
    QML_SINGLETON
public:
    // Each struct needs its own pointer, since the static member belongs to the struct and not to
    // a common base. A new service copied from one of these has to change the foreign type, the
    // QML name, the pointer type and the return type together.
    static inline SaveFailureController *s_instance = nullptr;
    static SaveFailureController *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct TrayPanelForeign {
    Q_GADGET
    QML_FOREIGN(TrayPanelController)
    QML_NAMED_ELEMENT(TrayPanel)
    QML_SINGLETON
public:
    static inline TrayPanelController *s_instance = nullptr;
    static TrayPanelController *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

// Not for QML code: what the types QML creates take their collaborators from (ViewServices::of).
struct ServicesForeign {
    Q_GADGET
    QML_FOREIGN(ViewServices)
    QML_NAMED_ELEMENT(Services)
    QML_SINGLETON
public:
    // Types such as SearchOverlayController fetch their services in classBegin(), while QML is
    // still creating them, so this pointer has to be set before the first such object is made.
    static inline ViewServices *s_instance = nullptr;
    static ViewServices *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

// Separate from Settings above: that name reaches the SettingsStore, this one the SettingsSheet
// object. Names within a QML module have to stay distinct like this.
struct SettingsSheetForeign {
    Q_GADGET
    QML_FOREIGN(SettingsSheet)
    QML_NAMED_ELEMENT(SettingsSheet)
    QML_SINGLETON
public:
    static inline SettingsSheet *s_instance = nullptr;
    static SettingsSheet *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};
