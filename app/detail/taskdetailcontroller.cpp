#include "app/detail/taskdetailcontroller.h"

#include "app/detail/attachmentscontroller.h"
#include "app/detail/commentscontroller.h"
#include "app/detail/datepopovercontroller.h"
#include "app/detail/dependenciescontroller.h"
#include "app/detail/subtaskscontroller.h"
#include "app/detail/tagscontroller.h"
#include "app/detail/taskhistorycontroller.h"
#include "app/menuchoice.h"
#include "app/tasks/listchoices.h"
#include "app/tasks/prioritychoices.h"
#include "app/tasks/taskcheckboxtexts.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "core/services/tasks/taskindex.h"
#include "core/services/tasks/taskservice.h"
#include "core/support/colorhex.h"
#include "core/support/datehelpers.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"
#include "platform/store/recordedit.h"
#include "platform/textbounds.h"
#include "platform/timer.h"
#include "platform/uuidtext.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {
constexpr std::chrono::minutes clockInterval { 1 };
constexpr int maximumLeaves = 8;
constexpr double duplicateOrderStep = 1e-6;

QString dateTimeText(const QDateTime &instant)
{
    return DateHelpers::mediumDateTime(instant);
}
} // namespace

TaskDetailController::TaskDetailController(ModelContext &context, TaskIndex &index, AppState &appState,
                                           const SettingsStore &settings, const ThemeManager &theme,
                                           const AttachmentTokens &tokens, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_index(index)
    , m_appState(appState)
    , m_settings(settings)
    , m_theme(theme)
    , m_dates(std::make_unique<DatePopoverController>(context))
    , m_subtasks(std::make_unique<SubtasksController>(context))
    , m_tags(std::make_unique<TagsController>(context))
    , m_dependencies(std::make_unique<DependenciesController>(context, appState))
    , m_comments(std::make_unique<CommentsController>(context))
    , m_attachments(std::make_unique<AttachmentsController>(context, tokens))
    , m_history(std::make_unique<TaskHistoryController>(context, theme))
    , m_clockTimer(timers.createTimer())
{
    connect(&appState, &AppState::selectedTaskIDChanged, this, &TaskDetailController::showSelected);
    connect(&context, &ModelContext::changesPublished, this, &TaskDetailController::onChangesPublished);
    connect(&theme, &ThemeManager::accentIDChanged, this, &TaskDetailController::detailChanged);
    connect(&theme, &ThemeManager::colorBlindFriendlyChanged, this, &TaskDetailController::detailChanged);
    // Relative times and "overdue" move on with the clock.
    m_clockTimer->setInterval(clockInterval);
    connect(m_clockTimer.get(), &Timer::timeout, this, [this] {
        m_comments->refreshTimes();
        m_history->refreshTimes();
        Q_EMIT detailChanged();
    });
    m_clockTimer->start();
    showSelected();
}

TaskDetailController::~TaskDetailController() = default;

void TaskDetailController::showSelected()
{
    const std::optional<QUuid> id = m_appState.selectedTaskID();
    TaskItem *found = id ? m_context.find<TaskItem>(*id) : nullptr;
    if (found && found->isDeleted())
        found = nullptr;
    if (found == m_task)
        return;
    m_task = found;
    m_shakes = 0;
    setConfirmBlockedComplete(false);
    for (TaskSection *section :
         std::initializer_list<TaskSection *> { m_dates.get(), m_subtasks.get(), m_tags.get(), m_dependencies.get(),
                                                m_comments.get(), m_attachments.get(), m_history.get() })
        section->setTask(found);
    Q_EMIT shakesChanged();
    Q_EMIT taskChanged();
    Q_EMIT detailChanged();
}

void TaskDetailController::onChangesPublished(const ModelChanges &changes)
{
    if (changes.touches(TaskItem::staticEntityType())) {
        // The shown task may have been removed from the store, or the selected one may have come.
        showSelected();
    }
    // Of the other tasks, only its blockers count: an edit elsewhere leaves the panel alone.
    if ((m_task && TaskDependencyHelper::concernsBlocking(*m_task, changes))
        || changes.touches(TaskList::staticEntityType()) || changes.touches(UserAccount::staticEntityType()))
        Q_EMIT detailChanged();
}

TaskItem *TaskDetailController::task() const
{
    return m_task;
}

QString TaskDetailController::taskKey() const
{
    return m_task ? UuidText::format(m_task->id()) : QString();
}

QList<UserAccount *> TaskDetailController::accounts() const
{
    return m_context.fetch<UserAccount>().valueOr({});
}

UserAccount *TaskDetailController::assignee() const
{
    if (!m_task || !m_task->assigneeID())
        return nullptr;
    return m_context.find<UserAccount>(*m_task->assigneeID());
}

bool TaskDetailController::isBlocked() const
{
    return m_task && TaskDependencyHelper::isBlocked(*m_task, m_context);
}

bool TaskDetailController::listIsShared() const
{
    return m_task && m_task->list() && m_task->list()->isShared();
}

QString TaskDetailController::dateSummaryText() const
{
    if (!m_task)
        return {};
    const Calendar calendar = Calendar::current();
    if (m_task->dueDate())
        return DateHelpers::taskDueLabel(*m_task->dueDate(), m_task->hasDueTime(), calendar);
    if (m_task->startDate())
        return tr("Starts %1").arg(DateHelpers::taskDueLabel(*m_task->startDate(), false, calendar));
    return tr("Set date");
}

QColor TaskDetailController::dateSummaryColor() const
{
    if (!m_task || !m_task->dueDate())
        return m_theme.secondaryTextColor();
    if (m_task->isOverdue(Calendar::current()))
        return dangerColor();
    return m_theme.accentColor();
}

QColor TaskDetailController::dangerColor() const
{
    return ColorHex::color(m_theme.colorBlindFriendly() ? u"D55E00"_s : u"E03131"_s);
}

QString TaskDetailController::startTooltip() const
{
    if (!m_task || !m_task->startDate())
        return {};
    return tr("Starts %1").arg(DateHelpers::taskDueLabel(*m_task->startDate(), false, Calendar::current()));
}

QString TaskDetailController::durationTooltip() const
{
    if (!m_task || m_task->durationMinutes().value_or(0) <= 0)
        return {};
    return tr("Duration %1").arg(TaskActions::durationLabel(*m_task->durationMinutes()));
}

QString TaskDetailController::assigneeTooltip() const
{
    if (!m_task || !m_task->assigneeID())
        return {};
    const UserAccount *account = assignee();
    return tr("Assigned to %1").arg(account ? account->displayName() : tr("unknown"));
}

QString TaskDetailController::assigneeInitials() const
{
    const UserAccount *account = assignee();
    return account ? account->initials() : u"?"_s;
}

QColor TaskDetailController::assigneeColor() const
{
    const UserAccount *account = assignee();
    return account ? ColorHex::color(account->colorHex()) : QColor();
}

bool TaskDetailController::showsSharingMark() const
{
    return m_task && (m_task->isShared() || listIsShared());
}

QString TaskDetailController::sharingTooltip() const
{
    return m_task && m_task->isShared() ? tr("Shared") : tr("In a shared list");
}

QString TaskDetailController::priorityName() const
{
    return PriorityChoices::nameOf(m_task ? m_task->priority() : 0);
}

QVariantList TaskDetailController::priorityChoices() const
{
    QList<MenuChoice> choices;
    const int current = m_task ? m_task->priority() : 0;
    for (int level : { 3, 2, 1, 0 }) {
        const QString symbol = current == level ? u"checkmark"_s : level > 0 ? u"flag.fill"_s : u"flag"_s;
        choices.append(
            MenuChoice(PriorityChoices::nameOf(level), level).withSymbol(symbol).markedCurrent(current == level));
    }
    return MenuChoice::list(choices);
}

QVariantList TaskDetailController::assigneeChoices() const
{
    const std::optional<QUuid> current = m_task ? m_task->assigneeID() : std::nullopt;
    QList<MenuChoice> choices { MenuChoice(tr("None"), QVariant::fromValue<QObject *>(nullptr))
                                    .withSymbol(current ? u"person.slash"_s : u"checkmark"_s)
                                    .markedCurrent(!current) };
    for (UserAccount *account : accounts()) {
        const QString label = account->isMe() ? account->displayName() + tr(" (me)") : account->displayName();
        const bool isCurrent = current == account->id();
        choices.append(MenuChoice(label, QVariant::fromValue<QObject *>(account))
                           .withSymbol(isCurrent ? u"checkmark"_s : u"person.crop.circle"_s)
                           .markedCurrent(isCurrent));
    }
    return MenuChoice::list(choices);
}

QVariantList TaskDetailController::listChoices() const
{
    return ListChoices::of(m_context, m_task ? m_task->list() : nullptr);
}

QString TaskDetailController::sharedListLine() const
{
    return listIsShared() ? tr("Shared via list “%1”").arg(m_task->list()->name()) : QString();
}

bool TaskDetailController::offersBusySwitch() const
{
    return m_task && !listIsShared() && !m_task->isShared() && m_task->dueDate();
}

QString TaskDetailController::listName() const
{
    return m_task && m_task->list() ? m_task->list()->name() : tr("Inbox");
}

QString TaskDetailController::listSymbol() const
{
    return m_task && m_task->list() ? m_task->list()->icon() : u"tray"_s;
}

QColor TaskDetailController::listColor() const
{
    return ColorHex::color(m_task && m_task->list() ? m_task->list()->colorHex() : u"4772FA"_s);
}

int TaskDetailController::estimateLeaves() const
{
    return m_task ? std::clamp(m_task->estimatedPomos(), 0, maximumLeaves) : 0;
}

QString TaskDetailController::estimateAccessibleName() const
{
    const int count = m_task ? m_task->estimatedPomos() : 0;
    return tr("Focus estimate: %1").arg(count == 0 ? tr("none") : QString::number(count));
}

QVariantList TaskDetailController::estimateChoices() const
{
    const int current = m_task ? m_task->estimatedPomos() : 0;
    QList<MenuChoice> choices {
        MenuChoice(tr("None"), 0).withSymbol(current == 0 ? u"checkmark"_s : u"leaf"_s).markedCurrent(current == 0)
    };
    for (int count = 1; count <= maximumLeaves; ++count)
        choices.append(MenuChoice(QString::number(count), count)
                           .withSymbol(current == count ? u"checkmark"_s : u"leaf.fill"_s)
                           .markedCurrent(current == count));
    return MenuChoice::list(choices);
}

QStringList TaskDetailController::footerLines() const
{
    if (!m_task)
        return {};
    QStringList lines { tr("Created %1").arg(dateTimeText(m_task->createdAt())) };
    if (m_task->startDate())
        lines.append(tr("Starts %1").arg(DateHelpers::taskDueLabel(*m_task->startDate(), false, Calendar::current())));
    if (m_task->isCompleted() && m_task->completedAt()) {
        const QString done = m_task->wontDo() ? tr("Marked won't do") : tr("Completed");
        lines.append(done + u' ' + dateTimeText(*m_task->completedAt()));
    }
    return lines;
}

void TaskDetailController::setConfirmBlockedComplete(bool confirm)
{
    if (m_confirmBlockedComplete == confirm)
        return;
    m_confirmBlockedComplete = confirm;
    Q_EMIT confirmBlockedCompleteChanged();
}

QString TaskDetailController::checkboxHelp(bool completed, bool wontDo, bool blocked)
{
    return TaskCheckboxTexts::help(completed, wontDo, blocked);
}

QString TaskDetailController::checkboxAccessibleName(bool completed, bool blocked)
{
    return TaskCheckboxTexts::accessibleName(completed, blocked);
}

void TaskDetailController::toggleCompletedFromHeader()
{
    if (!m_task)
        return;
    if (!m_task->isCompleted() && isBlocked()) {
        ++m_shakes;
        Q_EMIT shakesChanged();
        setConfirmBlockedComplete(true);
        return;
    }
    TaskActions::toggleCompleted(*m_task, m_context, m_index.dependentTasks(), m_settings.notificationPresentation());
}

void TaskDetailController::completeAnyway()
{
    setConfirmBlockedComplete(false);
    if (m_task)
        TaskActions::toggleCompleted(*m_task, m_context, m_index.dependentTasks(),
                                     m_settings.notificationPresentation());
}

void TaskDetailController::dismissConfirmation()
{
    setConfirmBlockedComplete(false);
}

void TaskDetailController::togglePin()
{
    if (m_task)
        TaskActions::togglePin(*m_task, m_context);
}

void TaskDetailController::setPriority(int level)
{
    if (m_task)
        TaskActions::setPriority(*m_task, level, m_context);
}

void TaskDetailController::close()
{
    m_appState.setSelectedTaskID(std::nullopt);
}

void TaskDetailController::editTitle(const QString &typed)
{
    const QString title = TextBounds::name(typed);
    if (!m_task || m_task->title() == title)
        return;
    const RecordEdit edit(*m_task);
    m_task->setTitle(title);
    m_task->setModifiedAt(Clock::now());
}

QString TaskDetailController::shownTitle(const QString &title)
{
    return TextBounds::name(title);
}

void TaskDetailController::editNotes(const QString &typed)
{
    const QString notes = TextBounds::note(typed);
    if (!m_task || m_task->notes() == notes)
        return;
    const RecordEdit edit(*m_task);
    m_task->setNotes(notes);
    m_task->setModifiedAt(Clock::now());
}

void TaskDetailController::startFocus()
{
    if (m_task)
        m_appState.startFocus(m_task->id());
}

void TaskDetailController::markWontDo()
{
    if (m_task)
        TaskActions::markWontDo(*m_task, m_context, m_index.dependentTasks(), m_settings.notificationPresentation());
}

void TaskDetailController::setShared(bool shared)
{
    if (m_task)
        TaskActions::setShared(*m_task, shared, m_context);
}

void TaskDetailController::setShowsAsBusy(bool busy)
{
    if (!m_task)
        return;
    m_task->setSharesAvailability(busy);
    m_task->setModifiedAt(Clock::now());
    if (const StoreStatus saved = m_context.save(); !saved.isOk())
        qCWarning(lcStore, "busy switch save failed: %s", qUtf8Printable(saved.error()));
    ActivityLogger::logTask(*m_task, ActivityLogger::Action::edited,
                            busy ? u"shown as busy"_s : u"no longer shown as busy"_s, m_context);
}

void TaskDetailController::assign(UserAccount *account)
{
    if (m_task)
        TaskActions::assign(*m_task, account, m_context);
}

void TaskDetailController::moveTo(TaskList *list)
{
    if (m_task && list)
        TaskActions::move(*m_task, *list, m_context);
}

void TaskDetailController::setEstimatedPomos(int count)
{
    if (m_task)
        TaskActions::setEstimatedPomos(*m_task, count, m_context);
}

void TaskDetailController::duplicate()
{
    if (!m_task)
        return;
    const TaskItem &copy =
        TaskActions::duplicate(*m_task, { duplicateOrderStep, TaskActions::SubtaskCopy::Fresh }, m_context);
    m_appState.setSelectedTaskID(copy.id());
}

void TaskDetailController::copyTitle()
{
    if (m_task)
        QGuiApplication::clipboard()->setText(m_task->title());
}

void TaskDetailController::deleteTask()
{
    if (!m_task)
        return;
    TaskService::moveToTrash(*m_task, m_context);
    ActivityLogger::logTask(*m_task, ActivityLogger::Action::deleted, {}, m_context);
    m_appState.setSelectedTaskID(std::nullopt);
}
