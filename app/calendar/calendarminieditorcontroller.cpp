/*
 * Presents one task to a small editor as ready-to-draw values and writes the user's edits back to
 * it. The services must be attached before a task is edited, since the edit methods check for a
 * task but not for services. Getters compute from the task on every read and give neutral values
 * without one; a single changed signal, raised by a new task, the task's own changes or the theme,
 * refreshes them all. Title edits go straight to the task, while completion, priority, due date
 * and trash go through TaskActions.
 */
#include "app/calendar/calendarminieditorcontroller.h"

#include "app/menuchoice.h"
#include "app/tasks/prioritychoices.h"
#include "app/viewservices.h"
#include "core/models/tasklist.h"
#include "core/services/calendar/calendarscheduler.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskindex.h"
#include "core/services/widget/widgetsnapshotbuilder.h"
#include "core/support/colorhex.h"
#include "core/support/datehelpers.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
constexpr int defaultHour = 9;

} // namespace

CalendarMiniEditorController::CalendarMiniEditorController(QObject *parent)
    : QObject(parent)
{
}

CalendarMiniEditorController::CalendarMiniEditorController(ModelContext &context, TaskIndex &index,
                                                           SettingsStore &settings, ThemeManager &theme,
                                                           AppState &appState, WidgetSnapshotBuilder &widgets,
                                                           QObject *parent)
    : QObject(parent)
{
    attach(context, index, settings, theme, appState, widgets);
}

void CalendarMiniEditorController::classBegin()
{
    // QML calls this before it assigns properties, so the services are there when the task
    // arrives.
    const ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.taskIndex(), services.settings(), services.theme(), services.appState(),
           services.widgetSnapshots());
}

void CalendarMiniEditorController::attach(ModelContext &context, TaskIndex &index, SettingsStore &settings,
                                          ThemeManager &theme, AppState &appState, WidgetSnapshotBuilder &widgets)
{
    m_context = &context;
    m_index = &index;
    m_settings = &settings;
    m_theme = &theme;
    m_appState = &appState;
    m_widgets = &widgets;
    // The colours handed out depend on the theme, so its changes count as changes of the editor. A
    // second attach would connect these again and double the signal.
    connect(&theme, &ThemeManager::accentIDChanged, this, &CalendarMiniEditorController::changed);
    connect(&theme, &ThemeManager::colorBlindFriendlyChanged, this, &CalendarMiniEditorController::changed);
}

void CalendarMiniEditorController::setTask(TaskItem *task)
{
    if (m_task == task)
        return;
    // Without this, edits of the previous task would go on refreshing the editor. On the first
    // call the connection is empty and the disconnect does nothing.
    disconnect(m_taskWatch);
    m_task = task;
    if (task)
        m_taskWatch = connect(task, &TaskItem::changed, this, &CalendarMiniEditorController::changed);
    Q_EMIT changed();
}

QString CalendarMiniEditorController::title() const
{
    return m_task ? m_task->title() : QString();
}

bool CalendarMiniEditorController::isCompleted() const
{
    return m_task && m_task->isCompleted();
}

QString CalendarMiniEditorController::completeSymbol() const
{
    return isCompleted() ? u"checkmark.circle.fill"_s : u"circle"_s;
}

QColor CalendarMiniEditorController::completeColor() const
{
    if (!m_theme || !m_task)
        return {};
    // A completed task shows the accent whatever its priority; an open one shows its priority's
    // colour.
    return isCompleted() ? m_theme->accentColor() : m_theme->priorityColor(m_task->priority());
}

QString CalendarMiniEditorController::completeToolTip() const
{
    return isCompleted() ? tr("Mark incomplete") : tr("Mark complete");
}

QVariantList CalendarMiniEditorController::priorityChoices() const
{
    QList<MenuChoice> choices;
    // Without a task, level 0 is the one marked as current.
    const int current = m_task ? m_task->priority() : 0;
    for (const int level : { 3, 2, 1, 0 }) {
        choices.append(MenuChoice(PriorityChoices::nameOf(level), level)
                           .withSymbol(level > 0 ? u"flag.fill"_s : u"flag"_s)
                           .withColor(m_theme ? m_theme->priorityColor(level) : QColor())
                           .markedCurrent(level == current));
    }
    return MenuChoice::list(choices);
}

QString CalendarMiniEditorController::prioritySymbol() const
{
    return m_task && m_task->priority() >= 1 ? u"flag.fill"_s : u"flag"_s;
}

QColor CalendarMiniEditorController::priorityColor() const
{
    return m_theme && m_task ? m_theme->priorityColor(m_task->priority()) : QColor();
}

QString CalendarMiniEditorController::priorityToolTip() const
{
    return tr("Priority: %1").arg(PriorityChoices::nameOf(m_task ? m_task->priority() : 0));
}

QDate CalendarMiniEditorController::baseDay() const
{
    const Calendar calendar = Calendar::current();
    // A task without a due date counts from today, and so does every edit built on this day.
    return calendar.dateOf(m_task && m_task->dueDate() ? *m_task->dueDate() : Clock::now());
}

QDate CalendarMiniEditorController::dueDay() const
{
    return baseDay();
}

QString CalendarMiniEditorController::dueDayText() const
{
    return DateHelpers::mediumDate(dueDay(), Calendar::current().locale());
}

bool CalendarMiniEditorController::hasTime() const
{
    return m_task && m_task->hasDueTime();
}

int CalendarMiniEditorController::dueHour() const
{
    // Without a due date this is the current hour, so a time picker starts from now.
    return Calendar::current().timeOf(m_task && m_task->dueDate() ? *m_task->dueDate() : Clock::now()).hour();
}

int CalendarMiniEditorController::dueMinute() const
{
    return Calendar::current().timeOf(m_task && m_task->dueDate() ? *m_task->dueDate() : Clock::now()).minute();
}

bool CalendarMiniEditorController::hasList() const
{
    return m_task && m_task->list();
}

QString CalendarMiniEditorController::listName() const
{
    return hasList() ? m_task->list()->name() : QString();
}

QString CalendarMiniEditorController::listSymbol() const
{
    return hasList() ? m_task->list()->icon() : QString();
}

QColor CalendarMiniEditorController::listColor() const
{
    return hasList() ? ColorHex::color(m_task->list()->colorHex()) : QColor();
}

void CalendarMiniEditorController::toggleCompleted()
{
    if (!m_task)
        return;
    TaskActions::toggleCompleted(*m_task, *m_context, m_index->dependentTasks(),
                                 m_settings->notificationPresentation());
}

void CalendarMiniEditorController::editTitle(const QString &title)
{
    // Only stores the text, once per real change; commitTitle must follow to stamp the
    // modification time and refresh the widgets.
    if (m_task && m_task->title() != title)
        m_task->setTitle(title);
}

void CalendarMiniEditorController::commitTitle()
{
    if (!m_task)
        return;
    m_task->setModifiedAt(Clock::now());
    // A title edit writes no activity entry anywhere, so the widgets would not hear of it.
    m_widgets->requestRefresh();
}

void CalendarMiniEditorController::setPriority(int level)
{
    // The range matches the levels priorityChoices offers; any other is ignored.
    if (m_task && level >= 0 && level <= 3)
        TaskActions::setPriority(*m_task, level, *m_context);
}

void CalendarMiniEditorController::setDueDay(QDate day)
{
    if (!m_task || !day.isValid())
        return;
    QDateTime due = Calendar::current().startOfDay(day);
    // Moving the day keeps the time: a task due at 14:30 on the 3rd and moved to the 5th is due at
    // 14:30 on the 5th. One without a time gets the start of the new day.
    if (m_task->hasDueTime() && m_task->dueDate()) {
        const QTime time = Calendar::current().timeOf(*m_task->dueDate());
        due = CalendarScheduler::place(day, time.hour(), time.minute());
    }
    TaskActions::setDue(*m_task, due, m_task->hasDueTime(), *m_context);
}

void CalendarMiniEditorController::shiftDueDay(int days)
{
    // With no due date the shift starts from today, so 1 gives tomorrow.
    setDueDay(dueDay().addDays(days));
}

void CalendarMiniEditorController::setHasTime(bool on)
{
    if (!m_task)
        return;
    const QDate day = baseDay();
    // The old time is not remembered: a task at 14:30 switched off and on again comes back at
    // 09:00. Either way an undated task becomes due today.
    const QDateTime due = on ? CalendarScheduler::place(day, defaultHour, 0) : Calendar::current().startOfDay(day);
    TaskActions::setDue(*m_task, due, on, *m_context);
}

void CalendarMiniEditorController::setDueTime(int hour, int minute)
{
    if (!m_task || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return;
    // The day stays and only the time is replaced. The has-time flag passes through as it is;
    // switching it is the part of setHasTime.
    TaskActions::setDue(*m_task, CalendarScheduler::place(baseDay(), hour, minute), m_task->hasDueTime(), *m_context);
}

void CalendarMiniEditorController::moveToTrash()
{
    if (!m_task)
        return;
    // The editor's task is not cleared here; what it shows changes when the task signals or
    // setTask is called.
    TaskActions::moveToTrash(*m_task, *m_context);
}

void CalendarMiniEditorController::openDetails()
{
    if (!m_task)
        return;
    m_appState->setSection(AppSection::Tasks);
    m_appState->setSelectedTaskID(m_task->id());
}
