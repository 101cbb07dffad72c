#pragma once

#include "app/tray/traycalendarcontroller.h"
#include "app/tray/trayfocuscontroller.h"
#include "app/tray/trayhabitscontroller.h"
#include "app/tray/traynavigation.h"
#include "app/tray/traytaskscontroller.h"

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
class TrayPanelController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tray panel is made by the application")
    /// MenuChoices whose value is the tab's raw value; the current one is the selection.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(QString selection READ selection NOTIFY tabsChanged)
    Q_PROPERTY(TrayNavigation *navigation READ navigation CONSTANT)
    Q_PROPERTY(TrayTasksController *tasks READ tasks CONSTANT)
    Q_PROPERTY(TrayCalendarController *calendar READ calendar CONSTANT)
    Q_PROPERTY(TrayHabitsController *habits READ habits CONSTANT)
    Q_PROPERTY(TrayFocusController *focus READ focus CONSTANT)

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

    TrayPanelController(const Collaborators &collaborators, TrayNavigation::OpenWindow openMainWindow,
                        QObject *parent = nullptr);

    // The raw values of the tabs offered, in the bar's order: habits only while they are on.
    [[nodiscard]] QStringList visibleTabs() const;
    // The stored tab when it is offered, else "tasks"; the stored value stays as it was.
    [[nodiscard]] QString selection() const;
    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] TrayNavigation *navigation() { return &m_navigation; }
    [[nodiscard]] TrayTasksController *tasks() { return &m_tasks; }
    [[nodiscard]] TrayCalendarController *calendar() { return &m_calendar; }
    [[nodiscard]] TrayHabitsController *habits() { return &m_habits; }
    [[nodiscard]] TrayFocusController *focus() { return &m_focus; }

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
    TrayNavigation m_navigation;
    TrayTasksController m_tasks;
    TrayCalendarController m_calendar;
    TrayHabitsController m_habits;
    TrayFocusController m_focus;
};
