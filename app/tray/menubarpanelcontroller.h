#pragma once

#include "app/tray/menubarcalendarcontroller.h"
#include "app/tray/menubarfocuscontroller.h"
#include "app/tray/menubarhabitscontroller.h"
#include "app/tray/menubarnavigation.h"
#include "app/tray/menubartaskscontroller.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;
class FocusEngine;
class ModelContext;
class SettingsStore;
class TaskIndex;
class ThemeManager;
class UserDefaults;

// The C++ behind the tray panel: which tabs it offers, which one shows (kept across launches),
// the footer's actions and the controllers of the four tabs. The tabs follow the store only
// while the panel is open.
class MenuBarPanelController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tray panel is made by the application")
    /// MenuChoices whose value is the tab's raw value; the current one is the selection.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(QString selection READ selection NOTIFY tabsChanged)
    Q_PROPERTY(MenuBarNavigation *navigation READ navigation CONSTANT)
    Q_PROPERTY(MenuBarTasksController *tasks READ tasks CONSTANT)
    Q_PROPERTY(MenuBarCalendarController *calendar READ calendar CONSTANT)
    Q_PROPERTY(MenuBarHabitsController *habits READ habits CONSTANT)
    Q_PROPERTY(MenuBarFocusController *focus READ focus CONSTANT)
    /// The green of a cleared list and a finished day.
    Q_PROPERTY(QColor completeColor READ completeColor CONSTANT)

public:
    static constexpr QStringView tabKey = u"menubar.tab";

    struct Collaborators {
        ModelContext &context;
        AppState &appState;
        SettingsStore &settings;
        ThemeManager &theme;
        UserDefaults &defaults;
        FocusEngine &focusEngine;
        TaskIndex &taskIndex;
        TimerSource &timers;
    };

    MenuBarPanelController(const Collaborators &collaborators, MenuBarNavigation::OpenWindow openMainWindow,
                           QObject *parent = nullptr);

    // The raw values of the tabs offered, in the bar's order: habits only while they are on.
    [[nodiscard]] QStringList visibleTabs() const;
    // The stored tab when it is offered, else "tasks"; the stored value stays as it was.
    [[nodiscard]] QString selection() const;
    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] MenuBarNavigation *navigation() { return &m_navigation; }
    [[nodiscard]] MenuBarTasksController *tasks() { return &m_tasks; }
    [[nodiscard]] MenuBarCalendarController *calendar() { return &m_calendar; }
    [[nodiscard]] MenuBarHabitsController *habits() { return &m_habits; }
    [[nodiscard]] MenuBarFocusController *focus() { return &m_focus; }
    [[nodiscard]] static QColor completeColor() { return MenuBarHabitsController::doneColor(); }

    Q_INVOKABLE void chooseTab(const QString &tab);
    // The tab `step` places after (or before) the selection, wrapping round; for the arrow keys.
    Q_INVOKABLE void moveSelection(int step);
    // The panel opened or closed: an open panel shows the store as it is and follows it.
    void setActive(bool active);

Q_SIGNALS:
    void tabsChanged();

private:
    SettingsStore &m_settings;
    UserDefaults &m_defaults;
    MenuBarNavigation m_navigation;
    MenuBarTasksController m_tasks;
    MenuBarCalendarController m_calendar;
    MenuBarHabitsController m_habits;
    MenuBarFocusController m_focus;
};
