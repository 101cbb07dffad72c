/*
 * Keeps a set of section controllers in step with the task selected in AppState. A selection
 * change or a published task change leads to showSelected, which looks the task up in the store,
 * passes it to each section and then announces it. Changes around the task, such as those to its
 * blockers, lists, accounts, the theme or the clock, lead to refreshDetail, which only asks the
 * sections to read their values again. Closing the panel goes through AppState as well, so the
 * selection there stays the single source of what is shown.
 */
#include "app/detail/taskdetailcontroller.h"

#include "app/detail/attachmentscontroller.h"
#include "app/detail/commentscontroller.h"
#include "app/detail/datepopovercontroller.h"
#include "app/detail/datesummarycontroller.h"
#include "app/detail/dependenciescontroller.h"
#include "app/detail/focusestimatecontroller.h"
#include "app/detail/subtaskscontroller.h"
#include "app/detail/tagscontroller.h"
#include "app/detail/taskactionscontroller.h"
#include "app/detail/taskcompletioncontroller.h"
#include "app/detail/taskhistorycontroller.h"
#include "app/detail/tasklistrowcontroller.h"
#include "app/detail/tasksharingcontroller.h"
#include "app/detail/tasktextcontroller.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "core/support/theme/thememanager.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"
#include "platform/timer.h"

namespace {
// A moment that passes just after a tick shows up at the next one: a task due at 12:00:00 with
// ticks 40 seconds past the minute reads as overdue from 12:00:40.
constexpr std::chrono::minutes clockInterval { 1 };
} // namespace

TaskDetailController::TaskDetailController(ModelContext &context, TaskIndex &index, AppState &appState,
                                           const SettingsStore &settings, const ThemeManager &theme,
                                           const AttachmentTokens &tokens, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_appState(appState)
    , m_completion(std::make_unique<TaskCompletionController>(context, index, settings))
    , m_dateSummary(std::make_unique<DateSummaryController>(context))
    , m_dates(std::make_unique<DatePopoverController>(context))
    , m_sharing(std::make_unique<TaskSharingController>(context))
    , m_actions(std::make_unique<TaskActionsController>(context, appState))
    , m_text(std::make_unique<TaskTextController>(context))
    , m_subtasks(std::make_unique<SubtasksController>(context))
    , m_tags(std::make_unique<TagsController>(context))
    , m_listRow(std::make_unique<TaskListRowController>(context))
    , m_estimate(std::make_unique<FocusEstimateController>(context, appState))
    , m_dependencies(std::make_unique<DependenciesController>(context, appState))
    , m_attachments(std::make_unique<AttachmentsController>(context, tokens))
    , m_history(std::make_unique<TaskHistoryController>(context, theme))
    , m_comments(std::make_unique<CommentsController>(context))
    , m_clockTimer(timers.createTimer())
{
    // The sections already exist here, because the initializer list built them, so each of these
    // slots can reach all of them from the first signal on.
    connect(&appState, &AppState::selectedTaskIDChanged, this, &TaskDetailController::showSelected);
    connect(&context, &ModelContext::changesPublished, this, &TaskDetailController::onChangesPublished);
    connect(&theme, &ThemeManager::accentIDChanged, this, &TaskDetailController::refreshDetail);
    connect(&theme, &ThemeManager::colorBlindFriendlyChanged, this, &TaskDetailController::refreshDetail);
    // Relative times and "overdue" move on with the clock.
    m_clockTimer->setInterval(clockInterval);
    // The rows of comments and history are refreshed first by their own calls, since refreshDetail
    // merely emits the sections' detailChanged.
    connect(m_clockTimer.get(), &Timer::timeout, this, [this] {
        m_comments->refreshTimes();
        m_history->refreshTimes();
        refreshDetail();
    });
    m_clockTimer->start();
    // The signal reports later changes only, so a task selected before this object was built has
    // to be picked up by hand.
    showSelected();
}

TaskDetailController::~TaskDetailController() = default;

QList<TaskSection *> TaskDetailController::sections() const
{
    // Raw pointers for one pass of a loop; the unique_ptr members keep ownership. A new section
    // must be added here too, or it gets neither the task nor any refresh.
    return { m_completion.get(),   m_dateSummary.get(), m_dates.get(),   m_sharing.get(), m_actions.get(),
             m_text.get(),         m_subtasks.get(),    m_tags.get(),    m_listRow.get(), m_estimate.get(),
             m_dependencies.get(), m_attachments.get(), m_history.get(), m_comments.get() };
}

void TaskDetailController::showSelected()
{
    const std::optional<QUuid> id = m_appState.selectedTaskID();
    TaskItem *found = id ? m_context.find<TaskItem>(*id) : nullptr;
    // A record can still be found while marked deleted; it is treated like no selection, so the
    // sections let go of it.
    if (found && found->isDeleted())
        found = nullptr;
    // onChangesPublished calls this for every published task change, so an unchanged task must
    // stop here, or the sections would be reset in the middle of an edit.
    if (found == m_task)
        return;
    m_task = found;
    // Each section emits its own taskChanged inside this loop, while the sections after it still
    // hold the previous task. Only the panel's signal below comes when all agree.
    for (TaskSection *section : sections())
        section->setTask(found);
    Q_EMIT taskChanged();
    refreshDetail();
}

void TaskDetailController::onChangesPublished(const ModelChanges &changes)
{
    // This runs before the blocker check below, so that check looks at the task now shown and not
    // at the one it replaced.
    if (changes.touches(TaskItem::staticEntityType())) {
        // The shown task may have been removed from the store, or the selected one may have come.
        showSelected();
    }
    // Of the other tasks, only its blockers count: an edit elsewhere leaves the panel alone.
    if ((m_task && TaskDependencyHelper::concernsBlocking(*m_task, changes))
        || changes.touches(TaskList::staticEntityType()) || changes.touches(UserAccount::staticEntityType()))
        refreshDetail();
}

void TaskDetailController::refreshDetail()
{
    for (TaskSection *section : sections())
        section->refreshDetail();
}

TaskItem *TaskDetailController::task() const
{
    return m_task;
}

void TaskDetailController::close()
{
    // m_task is left alone here: the cleared selection comes back through selectedTaskIDChanged,
    // and showSelected then hands null to the sections.
    m_appState.setSelectedTaskID(std::nullopt);
}
