#pragma once

#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/models/sidebaritem.h"
#include "core/models/viewscope.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

class SettingsStore;
class TaskItem;

// What the windows show and which sheets are open, shared by every main window and the menu-bar
// panel and never saved. Assigning a value equal to the current one notifies nobody.
class AppState : public QObject {
    Q_OBJECT
    Q_PROPERTY(AppSections::AppSection section READ section WRITE setSection NOTIFY sectionChanged)
    Q_PROPERTY(
        SidebarItem sidebarSelection READ sidebarSelection WRITE setSidebarSelection NOTIFY sidebarSelectionChanged)
    Q_PROPERTY(
        std::optional<QUuid> selectedTaskID READ selectedTaskID WRITE setSelectedTaskID NOTIFY selectedTaskIDChanged)
    /// Whether a task is selected, for views that can't read the optional id.
    Q_PROPERTY(bool hasSelectedTask READ hasSelectedTask NOTIFY selectedTaskIDChanged)
    Q_PROPERTY(
        CalendarModes::CalendarMode calendarMode READ calendarMode WRITE setCalendarMode NOTIFY calendarModeChanged)
    Q_PROPERTY(QDateTime calendarAnchor READ calendarAnchor WRITE setCalendarAnchor NOTIFY calendarAnchorChanged)
    /// One-shot: the quick-add bar resets it when it takes the request.
    Q_PROPERTY(bool quickAddRequested READ quickAddRequested WRITE setQuickAddRequested NOTIFY quickAddRequestedChanged)
    Q_PROPERTY(bool searchPresented READ searchPresented WRITE setSearchPresented NOTIFY searchPresentedChanged)
    Q_PROPERTY(ViewScopes::ViewScope scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(bool settingsPresented READ settingsPresented WRITE setSettingsPresented NOTIFY settingsPresentedChanged)
    /// The raw value of the settings tab to open on.
    Q_PROPERTY(QString settingsTab READ settingsTab WRITE setSettingsTab NOTIFY settingsTabChanged)
    Q_PROPERTY(bool activityPresented READ activityPresented WRITE setActivityPresented NOTIFY activityPresentedChanged)
    /// One-shot: the Focus section resets it when it takes the request.
    Q_PROPERTY(std::optional<QUuid> focusRequestTaskID READ focusRequestTaskID WRITE setFocusRequestTaskID NOTIFY
                   focusRequestTaskIDChanged)

public:
    // Starts on Tasks and Today, then applies the start-up section and smart list once the user
    // has been through onboarding.
    explicit AppState(const SettingsStore &settings, QObject *parent = nullptr);

    [[nodiscard]] AppSection section() const { return m_section; }
    [[nodiscard]] SidebarItem sidebarSelection() const { return m_sidebarSelection; }
    [[nodiscard]] std::optional<QUuid> selectedTaskID() const { return m_selectedTaskID; }
    [[nodiscard]] bool hasSelectedTask() const { return m_selectedTaskID.has_value(); }
    [[nodiscard]] CalendarMode calendarMode() const { return m_calendarMode; }
    [[nodiscard]] QDateTime calendarAnchor() const { return m_calendarAnchor; }
    [[nodiscard]] bool quickAddRequested() const { return m_quickAddRequested; }
    [[nodiscard]] bool searchPresented() const { return m_searchPresented; }
    [[nodiscard]] ViewScope scope() const { return m_scope; }
    [[nodiscard]] bool settingsPresented() const { return m_settingsPresented; }
    [[nodiscard]] QString settingsTab() const { return m_settingsTab; }
    [[nodiscard]] bool activityPresented() const { return m_activityPresented; }
    [[nodiscard]] std::optional<QUuid> focusRequestTaskID() const { return m_focusRequestTaskID; }

    void setSection(AppSection section);
    void setSidebarSelection(const SidebarItem &item);
    void setSelectedTaskID(const std::optional<QUuid> &taskID);
    void setCalendarMode(CalendarMode mode);
    void setCalendarAnchor(const QDateTime &anchor);
    void setQuickAddRequested(bool requested);
    void setSearchPresented(bool presented);
    void setScope(ViewScope scope);
    void setSettingsPresented(bool presented);
    void setSettingsTab(const QString &tab);
    void setActivityPresented(bool presented);
    void setFocusRequestTaskID(const std::optional<QUuid> &taskID);

    // Asks the Focus section to start a session on the task and switches to it.
    void startFocus(const QUuid &taskID);
    // Shows the task in Tasks, in its list (All when it has none), and selects it; the list that
    // shows it takes the keys (taskShown).
    void showTask(const TaskItem &task);

Q_SIGNALS:
    void sectionChanged();
    void sidebarSelectionChanged();
    void selectedTaskIDChanged();
    void calendarModeChanged();
    void calendarAnchorChanged();
    void quickAddRequestedChanged();
    void searchPresentedChanged();
    void scopeChanged();
    void settingsPresentedChanged();
    void settingsTabChanged();
    void activityPresentedChanged();
    void focusRequestTaskIDChanged();
    void taskShown();

private:
    void applyStartupPreferences(const SettingsStore &settings);
    template<typename T> void assign(T &member, const T &value, void (AppState::*changed)());

    AppSection m_section = AppSection::Tasks;
    SidebarItem m_sidebarSelection = SidebarItem::today();
    std::optional<QUuid> m_selectedTaskID;
    CalendarMode m_calendarMode = CalendarMode::Month;
    QDateTime m_calendarAnchor;
    bool m_quickAddRequested = false;
    bool m_searchPresented = false;
    ViewScope m_scope = ViewScope::Combined;
    bool m_settingsPresented = false;
    QString m_settingsTab;
    bool m_activityPresented = false;
    std::optional<QUuid> m_focusRequestTaskID;
};
