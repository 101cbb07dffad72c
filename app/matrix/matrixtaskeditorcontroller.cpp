/*
 * Shows one task's due date, time and completion to an editor and hands the edits to TaskActions.
 * The getters keep no copies but read the task at each call, and setTask() passes the task's own
 * changed signal on as this object's, which is how an edit comes back to the view. Without a task
 * the getters fall back to defaults and the edits do nothing. attach() has to run before the first
 * edit, from the constructor that takes collaborators or from classBegin().
 */
#include "app/matrix/matrixtaskeditorcontroller.h"

#include "app/viewservices.h"
#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskindex.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

MatrixTaskEditorController::MatrixTaskEditorController(QObject *parent)
    : QObject(parent)
{
}

MatrixTaskEditorController::MatrixTaskEditorController(const Collaborators &collaborators, QObject *parent)
    : QObject(parent)
{
    attach(collaborators);
}

MatrixTaskEditorController::~MatrixTaskEditorController() = default;

void MatrixTaskEditorController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach({ services.context(), services.appState(), services.settings(), services.taskIndex() });
}

void MatrixTaskEditorController::attach(const Collaborators &collaborators)
{
    // Copies the struct but not the services it refers to, which must outlive the editor.
    m_collaborators = std::make_unique<Collaborators>(collaborators);
}

void MatrixTaskEditorController::setTask(TaskItem *task)
{
    if (m_task == task)
        return;
    // The previous task is let go first; otherwise its later changes would still be announced here
    // as the new task's.
    disconnect(m_taskWatch);
    m_task = task;
    if (task)
        m_taskWatch = connect(task, &TaskItem::changed, this, &MatrixTaskEditorController::changed);
    Q_EMIT taskChanged();
    Q_EMIT changed();
}

QDateTime MatrixTaskEditorController::shownDue() const
{
    const auto due = m_task ? m_task->dueDate() : std::nullopt;
    // Without a due date the editor shows the start of today, which is only a value to display:
    // nothing is written to the task.
    return due ? *due : Calendar::current().startOfDay(Clock::now());
}

bool MatrixTaskEditorController::hasDueDate() const
{
    return m_task && m_task->dueDate().has_value();
}

bool MatrixTaskEditorController::includesTime() const
{
    return m_task && m_task->hasDueTime();
}

QString MatrixTaskEditorController::dayText() const
{
    // The time is left out even when the task has one, since hour() and minute() give it
    // separately.
    return DateHelpers::taskDueLabel(shownDue(), false);
}

int MatrixTaskEditorController::hour() const
{
    return Calendar::current().timeOf(shownDue()).hour();
}

int MatrixTaskEditorController::minute() const
{
    return Calendar::current().timeOf(shownDue()).minute();
}

QString MatrixTaskEditorController::completionLabel() const
{
    return m_task && m_task->isCompleted() ? tr("Reopen") : tr("Complete");
}

QString MatrixTaskEditorController::completionSymbol() const
{
    return m_task && m_task->isCompleted() ? u"arrow.uturn.backward.circle"_s : u"checkmark.circle"_s;
}

QString MatrixTaskEditorController::completionHelp() const
{
    return m_task && m_task->isCompleted() ? tr("Mark this task incomplete") : tr("Mark this task complete");
}

void MatrixTaskEditorController::rename(const QString &title)
{
    if (m_task)
        TaskActions::rename(*m_task, title, m_collaborators->context);
}

void MatrixTaskEditorController::setHasDueDate(bool on)
{
    // Turning on what is already on must stop here, or the existing due date would be replaced by
    // today.
    if (!m_task || on == hasDueDate())
        return;
    TaskActions::setDueDay(*m_task, on ? std::optional(Calendar::current().dateOf(Clock::now())) : std::nullopt,
                           m_collaborators->context);
}

void MatrixTaskEditorController::moveDay(int days)
{
    if (!hasDueDate())
        return;
    const Calendar calendar = Calendar::current();
    // Works on the calendar date rather than adding 24 hours per day, so a clock change cannot
    // shift the result: one day on from 31 January is 1 February. A negative number moves back.
    TaskActions::setDueDay(*m_task, calendar.dateOf(*m_task->dueDate()).addDays(days), m_collaborators->context);
}

void MatrixTaskEditorController::setIncludesTime(bool on)
{
    // A time needs a day to belong to, so nothing happens until a due date is set.
    if (!hasDueDate() || on == includesTime())
        return;
    if (!on) {
        TaskActions::setDueTime(*m_task, std::nullopt, m_collaborators->context);
        return;
    }
    const QTime time = Calendar::current().timeOf(*m_task->dueDate());
    // Seconds are cut off, so 00:00:30 also counts as midnight in the next line.
    const QTime kept(time.hour(), time.minute());
    // A due date at midnight starts out at 9:00 when the time is switched on, while one at
    // 14:30:20 gets 14:30.
    TaskActions::setDueTime(*m_task, kept == QTime(0, 0) ? QTime(9, 0) : kept, m_collaborators->context);
}

void MatrixTaskEditorController::setTime(int hour, int minute)
{
    // Fields that merely report the values they were given cause no edit, which keeps a refresh of
    // the view from writing to the store.
    if (hasDueDate() && includesTime() && (hour != this->hour() || minute != this->minute()))
        TaskActions::setDueTime(*m_task, QTime(hour, minute), m_collaborators->context);
}

void MatrixTaskEditorController::toggleCompleted()
{
    if (!m_task)
        return;
    ModelContext &context = m_collaborators->context;
    // Takes the same dependent tasks and notification setting as the toggle on a matrix row, so
    // completing a task has the same effect from either place.
    TaskActions::toggleCompleted(*m_task, context, m_collaborators->taskIndex.dependentTasks(),
                                 m_collaborators->settings.notificationPresentation());
}

void MatrixTaskEditorController::openDetails()
{
    if (!m_task)
        return;
    AppState &appState = m_collaborators->appState;
    // The selection is in place before the section switches, as when details are opened from a
    // matrix row.
    appState.setSelectedTaskID(m_task->id());
    appState.setSidebarSelection(SidebarItem::all());
    appState.setSection(AppSection::Tasks);
}
