#include "recoverycontroller.h"

#include "calendar.h"
#include "clock.h"
#include "datehelpers.h"
#include "modelchanges.h"
#include "modelcontext.h"
#include "taskitem.h"
#include "tasklist.h"
#include "useraccount.h"

using namespace Qt::StringLiterals;

namespace {
// "Today", "Today 5:00 PM", or the abbreviated date with its time.
QString dueLabel(const QDateTime &due, bool hasTime)
{
    const Calendar calendar = Calendar::current();
    const QDate day = calendar.dateOf(due);
    const QString time = hasTime ? DateHelpers::shortTime(calendar.timeOf(due), calendar.locale()) : QString();
    const QString date = day == calendar.dateOf(Clock::now()) ? RecoveryController::tr("Today")
                                                              : DateHelpers::mediumDate(day, calendar.locale());
    return time.isEmpty() ? date : date + u' ' + time;
}

QString detailOf(const TaskItem &task)
{
    QStringList parts;
    if (const auto due = task.dueDate())
        parts.append(dueLabel(*due, task.hasDueTime()));
    if (const TaskList *list = task.list())
        parts.append(list->name());
    if (const auto minutes = task.durationMinutes())
        parts.append(RecoveryController::tr("%1 min").arg(*minutes));
    return parts.join(u"   "_s);
}
} // namespace

RecoveryController::RecoveryController(ModelContext &context, QObject *parent)
    : QAbstractListModel(parent)
    , m_context(context)
{
    connect(&context, &ModelContext::changesPublished, this, &RecoveryController::onChangesPublished);
}

void RecoveryController::start()
{
    beginResetModel();
    m_tasks.clear();
    m_outcomes.clear();
    for (TaskItem *task : RecoveryReview::candidates(m_context.fetch<TaskItem>().valueOr({})))
        m_tasks.append(task);
    endResetModel();
    Q_EMIT progressChanged();
}

void RecoveryController::onChangesPublished(const ModelChanges &changes)
{
    if (!changes.touches(TaskItem::staticEntityType()) || m_tasks.isEmpty())
        return;
    // A task deleted elsewhere drops out; the rows read the live records for the rest.
    for (qsizetype i = m_tasks.size() - 1; i >= 0; --i) {
        if (m_tasks[i] && !m_tasks[i]->isDeleted())
            continue;
        beginRemoveRows({}, int(i), int(i));
        m_tasks.removeAt(i);
        endRemoveRows();
    }
    Q_EMIT dataChanged(index(0), index(count() - 1), { TitleRole, DetailRole });
    Q_EMIT progressChanged();
}

QString RecoveryController::progressLine() const
{
    return RecoveryReview::progressLine(m_outcomes.size(), m_tasks.size());
}

QList<RecoveryReview::Choice> RecoveryController::choicesOf(int row) const
{
    if (row < 0 || row >= count() || !m_tasks[row])
        return {};
    FetchDescriptor<UserAccount> others;
    others.predicate = [](const UserAccount &account) { return !account.isMe(); };
    return RecoveryReview::choices(*m_tasks[row], m_context.fetch<TaskItem>().valueOr({}),
                                   m_context.fetch(others).valueOr({}));
}

QVariantList RecoveryController::choices(int row) const
{
    QVariantList entries;
    for (const RecoveryReview::Choice &choice : choicesOf(row)) {
        entries.append(QVariantMap { { u"label"_s, choice.label },
                                     { u"symbol"_s, choice.symbol },
                                     { u"dividerBefore"_s, choice.decision == RecoveryReview::Decision::Keep } });
    }
    return entries;
}

void RecoveryController::decide(int row, int choice)
{
    const QList<RecoveryReview::Choice> menu = choicesOf(row);
    if (choice < 0 || choice >= menu.size())
        return;
    TaskItem &task = *m_tasks[row];
    if (m_outcomes.contains(task.id()))
        return;
    m_outcomes.insert(task.id(),
                      RecoveryReview::decide(task, menu[choice], m_context, m_context.fetch<TaskItem>().valueOr({})));
    Q_EMIT dataChanged(index(row), index(row));
    Q_EMIT progressChanged();
}

int RecoveryController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RecoveryController::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TaskItem *task = m_tasks[index.row()];
    if (!task)
        return {};
    switch (Role(role)) {
    case ObjectRole:
        return QVariant::fromValue(const_cast<TaskItem *>(task));
    case TitleRole:
        return task->title().isEmpty() ? tr("Untitled") : task->title();
    case DetailRole:
        return detailOf(*task);
    case OutcomeRole:
        return m_outcomes.value(task->id());
    }
    return {};
}

QHash<int, QByteArray> RecoveryController::roleNames() const
{
    return { { ObjectRole, "object" }, { TitleRole, "title" }, { DetailRole, "detail" }, { OutcomeRole, "outcome" } };
}
