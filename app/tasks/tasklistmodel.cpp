#include "tasklistmodel.h"

#include "taskitem.h"

namespace {
// Beyond this many row operations a reset is cheaper for the view than the single steps.
constexpr qsizetype maxSteps = 256;
} // namespace

TaskListModel::TaskListModel(const TaskRowPresenter &presenter, QObject *parent)
    : QAbstractListModel(parent)
    , m_presenter(presenter)
{
}

void TaskListModel::setRows(const QList<TaskListRow> &rows)
{
    if (m_rows.isEmpty() && rows.isEmpty())
        return;
    const int before = count();
    // The rows that stay at both ends keep their places: only the window between them is compared.
    const qsizetype shorter = std::min(m_rows.size(), rows.size());
    qsizetype head = 0;
    while (head < shorter && m_rows[head].isSameRow(rows[head]))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && m_rows[m_rows.size() - 1 - tail].isSameRow(rows[rows.size() - 1 - tail]))
        ++tail;
    const Window window { head, m_rows.size() - tail };
    const Rows next(rows.constData() + head, size_t(rows.size() - head - tail));
    if (m_rows.isEmpty() || rows.isEmpty() || isWholesale(window, next)) {
        resetTo(rows);
    } else {
        for (qsizetype i = 0; i < head; ++i)
            replace(i, rows[i]);
        for (qsizetype i = 1; i <= tail; ++i)
            replace(m_rows.size() - i, rows[rows.size() - i]);
        removeLeaving(window, next);
        arrange(head, next, tail);
    }
    if (count() != before)
        Q_EMIT countChanged();
}

void TaskListModel::replace(qsizetype row, const TaskListRow &next)
{
    if (m_rows[row] == next)
        return;
    m_rows[row] = next;
    Q_EMIT dataChanged(index(int(row)), index(int(row)));
}

bool TaskListModel::isWholesale(Window window, Rows next) const
{
    // Every row that enters or leaves is at least one step.
    if (qAbs(qsizetype(next.size()) - window.size()) > maxSteps)
        return true;
    QHash<const TaskItem *, qsizetype> taskRows;
    QHash<QString, qsizetype> headerRows;
    for (qsizetype i = window.begin; i < window.end; ++i) {
        if (m_rows[i].isHeader())
            headerRows.insert(m_rows[i].sectionID, i);
        else
            taskRows.insert(m_rows[i].task, i);
    }
    // Inserts, removes and one move for every row that comes before a row it used to follow.
    qsizetype steps = 0;
    qsizetype kept = 0;
    qsizetype previous = -1;
    for (const TaskListRow &row : next) {
        const qsizetype old = row.isHeader() ? headerRows.value(row.sectionID, -1) : taskRows.value(row.task, -1);
        if (old < 0) {
            ++steps;
        } else {
            ++kept;
            if (old < previous)
                ++steps;
            previous = old;
        }
    }
    steps += window.size() - kept;
    return steps > maxSteps;
}

void TaskListModel::resetTo(const QList<TaskListRow> &rows)
{
    beginResetModel();
    // Into the memory of the rows before: many rows in fresh memory cost a page fault per page.
    m_rows.clear();
    m_rows.append(rows.cbegin(), rows.cend());
    endResetModel();
}

void TaskListModel::removeLeaving(Window window, Rows next)
{
    QSet<const TaskItem *> tasks;
    QSet<QString> headers;
    for (const TaskListRow &row : next) {
        if (row.isHeader())
            headers.insert(row.sectionID);
        else
            tasks.insert(row.task);
    }
    const auto stays = [&](const TaskListRow &row) {
        return row.isHeader() ? headers.contains(row.sectionID) : tasks.contains(row.task);
    };
    for (qsizetype i = window.end - 1; i >= window.begin; --i) {
        if (stays(m_rows[i]))
            continue;
        qsizetype first = i;
        while (first > window.begin && !stays(m_rows[first - 1]))
            --first;
        beginRemoveRows({}, int(first), int(i));
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first;
    }
}

void TaskListModel::arrange(qsizetype offset, Rows next, qsizetype tail)
{
    for (qsizetype n = 0; n < qsizetype(next.size()); ++n) {
        const qsizetype i = offset + n;
        const qsizetype windowEnd = m_rows.size() - tail;
        if (i < windowEnd && m_rows[i].isSameRow(next[n])) {
            replace(i, next[n]);
            continue;
        }
        qsizetype from = -1;
        for (qsizetype j = i + 1; j < windowEnd; ++j) {
            if (m_rows[j].isSameRow(next[n])) {
                from = j;
                break;
            }
        }
        if (from < 0) {
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, next[n]);
            endInsertRows();
            continue;
        }
        beginMoveRows({}, int(from), int(from), {}, int(i));
        m_rows.move(from, i);
        endMoveRows();
        replace(i, next[n]);
    }
}

void TaskListModel::refreshTasks(const std::function<bool(const TaskItem &)> &changed)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].task && changed(*m_rows[i].task))
            Q_EMIT dataChanged(index(int(i)), index(int(i)), { FaceRole });
    }
}

void TaskListModel::refreshAll()
{
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), { FaceRole });
}

int TaskListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TaskListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TaskListRow &row = m_rows[index.row()];
    switch (Role(role)) {
    case ObjectRole:
        return QVariant::fromValue(row.task);
    case IsHeaderRole:
        return row.isHeader();
    case SectionIDRole:
        return row.sectionID;
    case SectionTitleRole:
        return row.sectionTitle;
    case SectionTintRole:
        return row.sectionTint;
    case SectionCountRole:
        return row.sectionCount;
    case CollapsedRole:
        return row.collapsed;
    case DepthRole:
        return row.depth;
    case ExpandedRole:
        return row.expanded;
    case FaceRole:
        return row.task ? QVariant::fromValue(m_presenter.face(*row.task)) : QVariant();
    }
    return {};
}

QHash<int, QByteArray> TaskListModel::roleNames() const
{
    return { { ObjectRole, "object" },           { IsHeaderRole, "isHeader" },
             { SectionIDRole, "sectionId" },     { SectionTitleRole, "sectionTitle" },
             { SectionTintRole, "sectionTint" }, { SectionCountRole, "sectionCount" },
             { CollapsedRole, "collapsed" },     { DepthRole, "depth" },
             { ExpandedRole, "expanded" },       { FaceRole, "face" } };
}

int TaskListModel::rowOf(const TaskItem *task) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].task == task)
            return int(i);
    }
    return -1;
}

TaskItem *TaskListModel::taskAt(int row) const
{
    return row >= 0 && row < count() ? m_rows[row].task : nullptr;
}
