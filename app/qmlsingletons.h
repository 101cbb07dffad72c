#pragma once

#include "activityfeedmodel.h"
#include "appcommands.h"
#include "appstate.h"
#include "mainwindows.h"
#include "qmlsingleton.h"
#include "sectionlistmodel.h"
#include "settingsstore.h"
#include "symbolfont.h"
#include "syncstatusdotcontroller.h"
#include "taskdetailcontroller.h"
#include "thememanager.h"

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The services QML reaches by name; MainWindows sets the instances before it loads a window.
struct ThemeForeign {
    Q_GADGET
    QML_FOREIGN(ThemeManager)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
public:
    static inline ThemeManager *s_instance = nullptr;
    static ThemeManager *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::published(s_instance); }
};

struct SettingsForeign {
    Q_GADGET
    QML_FOREIGN(SettingsStore)
    QML_NAMED_ELEMENT(Settings)
    QML_SINGLETON
public:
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
