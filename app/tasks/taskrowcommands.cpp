/*
 * Carries out the commands a task row offers, each on the task passed in, and supplies the texts
 * and choices shown with them. Most of the work goes to TaskActions and TaskService; what is added
 * here is the handling of null tasks, the checks on trashed and blocked ones, and the upkeep of
 * the selection. Completing can take two steps: toggleCompleted refuses a blocked task,
 * blockedMessage words the question, and completeAnyway goes ahead without asking again.
 */
#include "app/tasks/taskrowcommands.h"

#include "app/tasks/listchoices.h"
#include "app/tasks/prioritychoices.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "core/services/tasks/taskindex.h"
#include "core/services/tasks/taskservice.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

namespace {
// A row's copy sorts right after its source.
constexpr double duplicateOrderStep = 0.001;
} // namespace

// The context, app state, settings and index are kept by reference, so all four must outlive this
// object.
TaskRowCommands::TaskRowCommands(ModelContext &context, AppState &appState, const SettingsStore &settings,
                                 TaskIndex &index, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_appState(appState)
    , m_settings(settings)
    , m_index(index)
{
    // Changes that touch no TaskList are passed over, so editing tasks alone does not announce new
    // lists. With this object as the receiver, the connection ends when it is destroyed.
    connect(&context, &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
        if (changes.touches(TaskList::staticEntityType()))
            Q_EMIT listsChanged();
    });
}

QVariantList TaskRowCommands::lists() const
{
    return ListChoices::of(m_context);
}

QString TaskRowCommands::completeText(bool completed)
{
    return completed ? tr("Mark Incomplete") : tr("Complete");
}

QString TaskRowCommands::pinText(bool pinned)
{
    return pinned ? tr("Unpin") : tr("Pin");
}

QVariantList TaskRowCommands::priorityChoices(const TaskItem *task)
{
    return PriorityChoices::of(task ? task->priority() : -1);
}

QVariantList TaskRowCommands::listChoices(const TaskItem *task) const
{
    return ListChoices::of(m_context, task ? task->list() : nullptr);
}

bool TaskRowCommands::isBlocked(TaskItem *task) const
{
    return task && TaskDependencyHelper::isBlocked(*task, m_context);
}

// Names at most three blockers and counts the others: with five open, the first three titles are
// followed by "and 2 more".
QString TaskRowCommands::blockedMessage(TaskItem *task) const
{
    constexpr qsizetype named = 3;
    const QList<TaskItem *> open =
        task ? TaskDependencyHelper::incompleteDependencies(*task, m_context) : QList<TaskItem *>();
    QStringList titles;
    // The minimum keeps first() within the list when fewer than three blockers are open.
    for (const TaskItem *blocker : open.first(std::min(named, open.size())))
        titles.append(tr("“%1”").arg(blocker->title()));
    QString blockers = titles.join(u", "_s);
    if (open.size() > named)
        blockers = tr("%1 and %2 more").arg(blockers, QString::number(open.size() - named));
    return tr("This task is still blocked by %1.").arg(blockers);
}

// False means just one thing, that the task is blocked and the caller may ask about it. A null or
// trashed task is left alone yet gives true, so no question follows.
bool TaskRowCommands::toggleCompleted(TaskItem *task)
{
    if (!task || task->isInTrash())
        return true;
    if (isBlocked(task))
        return false;
    TaskActions::toggleCompleted(*task, m_context, m_index.dependentTasks(), m_settings.notificationPresentation());
    return true;
}

// Leaves out the blocked check on purpose, but skips a completed task, which the toggle would
// otherwise reopen.
void TaskRowCommands::completeAnyway(TaskItem *task)
{
    if (task && !task->isInTrash() && !task->isCompleted())
        TaskActions::toggleCompleted(*task, m_context, m_index.dependentTasks(), m_settings.notificationPresentation());
}

void TaskRowCommands::markWontDo(TaskItem *task)
{
    if (task && !task->isInTrash())
        TaskActions::markWontDo(*task, m_context, m_index.dependentTasks(), m_settings.notificationPresentation());
}

void TaskRowCommands::togglePin(TaskItem *task)
{
    if (task)
        TaskActions::togglePin(*task, m_context);
}

void TaskRowCommands::startFocus(TaskItem *task)
{
    if (task)
        m_appState.startFocus(task->id());
}

void TaskRowCommands::setPriority(TaskItem *task, int level)
{
    if (task)
        TaskActions::setPriority(*task, level, m_context);
}

// Days 1 and 7 are the weekend itself and give today. Any other day moves forward to day 7: on day
// 4, three days are added.
QDate TaskRowCommands::upcomingWeekend()
{
    const QDate today = Calendar::current().dateOf(Clock::now());
    const int weekday = Calendar::weekday(today);
    return weekday == 1 || weekday == 7 ? today : today.addDays(7 - weekday);
}

std::optional<QDate> TaskRowCommands::dayOf(Day day)
{
    const Calendar calendar = Calendar::current();
    const QDate today = calendar.dateOf(Clock::now());
    switch (day) {
    case Day::Today:
        return today;
    case Day::Tomorrow:
        return today.addDays(1);
    case Day::ThisWeek:
        return calendar.startOfWeek(today).addDays(7);
    case Day::ThisWeekend:
        return upcomingWeekend();
    // Falls through to the empty result, which setDueDay passes on as no day.
    case Day::NoDate:
        break;
    }
    return std::nullopt;
}

void TaskRowCommands::setDueDay(TaskItem *task, Day day)
{
    if (task)
        TaskActions::setDueDay(*task, dayOf(day), m_context);
}

void TaskRowCommands::moveTo(TaskItem *task, TaskList *list)
{
    if (task && list)
        TaskActions::move(*task, *list, m_context);
}

TaskItem *TaskRowCommands::duplicate(TaskItem *task)
{
    if (!task)
        return nullptr;
    return &TaskActions::duplicate(*task, { duplicateOrderStep, TaskActions::SubtaskCopy::WithProgress }, m_context);
}

// Clears the selection only where it is this task; another selected task stays selected.
void TaskRowCommands::forgetSelection(const TaskItem &task)
{
    if (m_appState.selectedTaskID() == task.id())
        m_appState.setSelectedTaskID(std::nullopt);
}

void TaskRowCommands::moveToTrash(TaskItem *task)
{
    if (!task)
        return;
    forgetSelection(*task);
    TaskActions::moveToTrash(*task, m_context);
}

void TaskRowCommands::restore(TaskItem *task)
{
    if (!task)
        return;
    TaskService::restoreFromTrash(*task);
    ActivityLogger::logTask(*task, ActivityLogger::Action::restored, QString(), m_context);
}

// The selection is cleared first because that reads the task's id, which must happen while the
// task still exists.
void TaskRowCommands::deleteForever(TaskItem *task)
{
    if (!task)
        return;
    forgetSelection(*task);
    TaskService::deleteForever(*task, m_context);
}
