/*
 * Holds the state of the windows and announces changes to it. The constructor takes the start-up
 * preferences straight into the members, so it signals nothing; from then on the plain setters go
 * through assign, which stores first and signals only a real change. startFocus and showTask
 * combine several setters, and their order decides what a listener finds already in place.
 */
#include "core/services/shell/appstate.h"

#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/shell/settingsstore.h"
#include "platform/clock.h"

#include <functional>

using namespace Qt::StringLiterals;

// The settings are read during construction and not kept, so a start-up preference changed later
// takes effect with the next AppState.
AppState::AppState(const SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_calendarAnchor(Clock::now())
    , m_settingsTab(u"general"_s)
{
    applyStartupPreferences(settings);
}

// Until onboarding is done the first window opens on Tasks and Today whatever the preferences
// say; a section whose feature is off, or an unknown text, falls back the same way.
void AppState::applyStartupPreferences(const SettingsStore &settings)
{
    if (!settings.hasOnboarded())
        return;

    AppSection section = AppSections::fromString(settings.startupSection()).value_or(AppSection::Tasks);
    // In this class the feature switches are consulted here alone; setSection takes a section as
    // given.
    if ((section == AppSection::Matrix && !settings.matrixEnabled())
        || (section == AppSection::Habits && !settings.habitsEnabled()))
        section = AppSection::Tasks;
    m_section = section;

    // Only these three smart lists are offered as start-up choices.
    const QString &smartList = settings.startupSmartList();
    if (smartList == u"smart-next7")
        m_sidebarSelection = SidebarItem::next7Days();
    else if (smartList == u"smart-inbox")
        m_sidebarSelection = SidebarItem::inbox();
    else if (smartList == u"smart-all")
        m_sidebarSelection = SidebarItem::all();
    else
        m_sidebarSelection = SidebarItem::today();
}

template<typename T> void AppState::assign(T &member, const T &value, void (AppState::*changed)())
{
    const bool isChange = member != value;
    // Assigned even when equal, since equal values can differ in form: 12:00 UTC and 14:00 at
    // UTC+2 are equal as QDateTime, yet the anchor takes over the new offset without a signal.
    member = value;
    // By now the member is set, so a slot that reads it back gets the new value.
    if (isChange)
        Q_EMIT std::invoke(changed, this);
}

void AppState::setSection(AppSection section)
{
    assign(m_section, section, &AppState::sectionChanged);
}

void AppState::setSidebarSelection(const SidebarItem &item)
{
    assign(m_sidebarSelection, item, &AppState::sidebarSelectionChanged);
}

void AppState::setSelectedTaskID(const std::optional<QUuid> &taskID)
{
    assign(m_selectedTaskID, taskID, &AppState::selectedTaskIDChanged);
}

void AppState::setCalendarMode(CalendarMode mode)
{
    assign(m_calendarMode, mode, &AppState::calendarModeChanged);
}

void AppState::setCalendarAnchor(const QDateTime &anchor)
{
    assign(m_calendarAnchor, anchor, &AppState::calendarAnchorChanged);
}

void AppState::setQuickAddRequested(bool requested)
{
    assign(m_quickAddRequested, requested, &AppState::quickAddRequestedChanged);
}

void AppState::setSearchPresented(bool presented)
{
    assign(m_searchPresented, presented, &AppState::searchPresentedChanged);
}

void AppState::setScope(ViewScope scope)
{
    assign(m_scope, scope, &AppState::scopeChanged);
}

void AppState::setSettingsPresented(bool presented)
{
    assign(m_settingsPresented, presented, &AppState::settingsPresentedChanged);
}

void AppState::setSettingsTab(const QString &tab)
{
    assign(m_settingsTab, tab, &AppState::settingsTabChanged);
}

void AppState::setActivityPresented(bool presented)
{
    assign(m_activityPresented, presented, &AppState::activityPresentedChanged);
}

void AppState::setFocusRequestTaskID(const std::optional<QUuid> &taskID)
{
    assign(m_focusRequestTaskID, taskID, &AppState::focusRequestTaskIDChanged);
}

void AppState::startFocus(const QUuid &taskID)
{
    // The request goes first, so whoever reacts to the section change finds the task already
    // waiting.
    setFocusRequestTaskID(taskID);
    setSection(AppSection::Pomodoro);
}

void AppState::showTask(const TaskItem &task)
{
    setSection(AppSection::Tasks);
    setSidebarSelection(task.list() ? SidebarItem::list(task.list()->id()) : SidebarItem::all());
    setSelectedTaskID(task.id());
    // Sent on each call, even when the three setters found nothing to change, so showing the same
    // task again still reaches the list.
    Q_EMIT taskShown();
}
