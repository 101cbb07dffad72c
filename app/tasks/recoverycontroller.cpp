/*
 * Walks the user through the tasks that RecoveryReview picks, as a list model with one row per
 * task. start() fills the rows, choicesOf() works out what a row offers, and decide() carries out
 * a choice and notes its outcome under the task's id. A decided row stays and shows its outcome.
 * The outcomes feed both a role and the progress line, so a change to them needs refreshed roles
 * and progressChanged.
 */
#include "app/tasks/recoverycontroller.h"

#include "app/menuchoice.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/datehelpers.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

namespace {
// The due date as the task's row in the list writes it, its list and its length.
QString detailOf(const TaskItem &task)
{
    // Only the parts a task has are joined, so one with just a length of 30 reads "30 min", with
    // no gap before it.
    QStringList parts;
    if (const auto due = task.dueDate())
        parts.append(DateHelpers::taskDueLabel(*due, task.hasDueTime()));
    if (const TaskList *list = task.list())
        parts.append(list->name());
    if (const auto minutes = task.durationMinutes())
        parts.append(RecoveryController::tr("%1 min").arg(*minutes));
    return parts.join(u"   "_s);
}
} // namespace

RecoveryController::RecoveryController(ModelContext &context, const SettingsStore &settings, QObject *parent)
    : LiveQueryModel(parent)
    , m_context(context)
    , m_settings(settings)
{
    // The roles must be added in this order for their numbers to match the constants; the assert
    // checks it in debug builds, and the variables go unused where it is compiled out.
    [[maybe_unused]] const int title = addRole<TaskItem>("title", [](const TaskItem &task) {
        return task.title().isEmpty() ? RecoveryController::tr("Untitled") : task.title();
    });
    [[maybe_unused]] const int detail =
        addRole<TaskItem>("detail", [](const TaskItem &task) { return detailOf(task); });
    [[maybe_unused]] const int outcome =
        addRole<TaskItem>("outcome", [this](const TaskItem &task) { return m_outcomes.value(task.id()); });
    Q_ASSERT(title == TitleRole && detail == DetailRole && outcome == OutcomeRole);
    connect(&context, &ModelContext::changesPublished, this, &RecoveryController::onChangesPublished);
}

void RecoveryController::start()
{
    // Cleared before the rows are set, so that none is first shown with an outcome from the last
    // round.
    m_outcomes.clear();
    QList<ListRow> rows;
    for (TaskItem *task : RecoveryReview::candidates(m_context.fetch<TaskItem>().valueOr({})))
        rows.append(ListRow::of(task));
    setRows(rows);
    // Rows that stay forget their outcome.
    refreshRoles();
    Q_EMIT progressChanged();
}

void RecoveryController::onChangesPublished(const ModelChanges &changes)
{
    if (!changes.touches(TaskItem::staticEntityType()) || count() == 0)
        return;
    // A task deleted elsewhere drops out; the rows read the live records for the rest.
    QSet<const PersistentModel *> deleted;
    for (const ModelChanges::Deletion &deletion : changes.deleted(TaskItem::staticEntityType()))
        deleted.insert(deletion.record);
    // The set is matched by address alone, so no deleted record is read. The rows must go before
    // refreshRoles(), which reads the records of those left.
    QList<ListRow> kept = rows();
    kept.removeIf([&deleted](const ListRow &row) { return deleted.contains(row.record); });
    setRows(kept);
    refreshRoles();
    Q_EMIT progressChanged();
}

QString RecoveryController::progressLine() const
{
    return RecoveryReview::progressLine(m_outcomes.size(), count());
}

QList<RecoveryReview::Choice> RecoveryController::choicesOf(int row) const
{
    const TaskItem *task = taskAt(row);
    if (!task)
        return {};
    FetchDescriptor<UserAccount> others;
    // Leaves out the user's own account, so that just other people are offered.
    others.predicate = [](const UserAccount &account) { return !account.isMe(); };
    return RecoveryReview::choices(*task, m_context.fetch<TaskItem>().valueOr({}), m_context.fetch(others).valueOr({}));
}

QVariantList RecoveryController::choices(int row) const
{
    QList<MenuChoice> entries;
    // The entries carry no value: an entry's position in this list is the number decide() expects.
    for (const RecoveryReview::Choice &choice : choicesOf(row)) {
        entries.append(MenuChoice(choice.label)
                           .withSymbol(choice.symbol)
                           .withDividerBefore(choice.decision == RecoveryReview::Decision::Keep));
    }
    return MenuChoice::list(entries);
}

void RecoveryController::decide(int row, int choice)
{
    const QList<RecoveryReview::Choice> menu = choicesOf(row);
    // Covers a bad row as well: choicesOf() is then empty, no choice is in range, and taskAt()
    // below can't be null.
    if (choice < 0 || choice >= menu.size())
        return;
    TaskItem &task = *taskAt(row);
    // A task is decided once per round; a second choice is ignored until start() clears the
    // outcomes.
    if (m_outcomes.contains(task.id()))
        return;
    m_outcomes.insert(task.id(),
                      RecoveryReview::decide(task, menu[choice], m_context, m_context.fetch<TaskItem>().valueOr({}),
                                             m_settings.notificationPresentation()));
    // The outcome is stored only after the decision has been carried out, so a refresh set off
    // during it would miss the outcome; this one shows it, for this row alone.
    refreshRoles([&task](const PersistentModel &record) { return &record == &task; });
    Q_EMIT progressChanged();
}

TaskItem *RecoveryController::taskAt(int row) const
{
    // The cast is unchecked and holds because start() fills the rows with tasks only.
    return row >= 0 && row < count() ? static_cast<TaskItem *>(rows()[row].record) : nullptr;
}
