/*
 * Serves one day's blocks or chips to QML and turns each newly computed list into a few row
 * changes where it can. Views read m_rows through rowCount, data and roleNames, and setRows alone
 * alters it. Rows are matched by id, not by position: setRows drops the ids that left, checks the
 * order of the rest, then walks both lists together to insert and update. An id must therefore
 * occur once in a list and stay with its item from one layout to the next.
 */
#include "app/calendar/calendardayitemsmodel.h"

#include <QHash>
#include <QSet>
#include <algorithm>

CalendarDayItemsModel::CalendarDayItemsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int CalendarDayItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CalendarDayItemsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (Role(role)) {
    case KindRole:
        return QVariant::fromValue(row.kind);
    // The QPointer reads null once its record is destroyed, while the row stays until the next
    // setRows.
    case ObjectRole:
        return QVariant::fromValue(row.object.data());
    case ItemIdRole:
        return row.id;
    case XRole:
        return row.x;
    case YRole:
        return row.y;
    case WidthRole:
        return row.width;
    case HeightRole:
        return row.height;
    case ColorRole:
        return row.color;
    case TitleRole:
        return row.title;
    case TimeTextRole:
        return row.timeText;
    case ToolTipRole:
        return row.toolTip;
    case SymbolRole:
        return row.symbol;
    case ShowsTimeRole:
        return row.showsTime;
    case ShowsMarksRole:
        return row.showsMarks;
    case TitleLinesRole:
        return row.titleLines;
    case IsSharedRole:
        return row.isShared;
    case HasAssigneeRole:
        return row.hasAssignee;
    case AssigneeRole:
        return QVariant::fromValue(row.assignee.data());
    case IsCompletedRole:
        return row.isCompleted;
    }
    return {};
}

QHash<int, QByteArray> CalendarDayItemsModel::roleNames() const
{
    // Delegates bind to these strings. Every QML Item already has x, y, width and height, so the
    // geometry goes by names that do not clash.
    return {
        { KindRole, "kind" },
        { ObjectRole, "object" },
        { ItemIdRole, "itemId" },
        { XRole, "blockX" },
        { YRole, "blockY" },
        { WidthRole, "blockWidth" },
        { HeightRole, "blockHeight" },
        { ColorRole, "tint" },
        { TitleRole, "title" },
        { TimeTextRole, "timeText" },
        { ToolTipRole, "toolTip" },
        { SymbolRole, "symbol" },
        { ShowsTimeRole, "showsTime" },
        { ShowsMarksRole, "showsMarks" },
        { TitleLinesRole, "titleLines" },
        { IsSharedRole, "isShared" },
        { HasAssigneeRole, "hasAssignee" },
        { AssigneeRole, "assignee" },
        { IsCompletedRole, "isCompleted" },
    };
}

void CalendarDayItemsModel::setRows(const QList<Row> &rows)
{
    QSet<QString> coming;
    coming.reserve(rows.size());
    for (const Row &row : rows)
        coming.insert(row.id);
    // The items that went, a run at a time from the end.
    for (qsizetype end = m_rows.size(); end > 0;) {
        if (coming.contains(m_rows.at(end - 1).id)) {
            --end;
            continue;
        }
        // Old A B C D against new A E D: D stays, then C and B form one run, removed as rows 1 to
        // 2. Working backwards keeps the indexes still to visit valid.
        qsizetype first = end - 1;
        while (first > 0 && !coming.contains(m_rows.at(first - 1).id))
            --first;
        beginRemoveRows({}, int(first), int(end - 1));
        m_rows.remove(first, end - first);
        endRemoveRows();
        end = first;
    }
    // The items that stayed are in their new order unless the layout reordered them: then all
    // are made anew, which a store change may do but a scroll never does.
    QHash<QString, qsizetype> position;
    position.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        position.insert(rows.at(i).id, i);
    // The walk below needs this order, or a row that stayed would be inserted a second time. In
    // the example A and D have positions 0 and 2, so they are sorted.
    const bool inOrder = std::is_sorted(m_rows.begin(), m_rows.end(), [&position](const Row &a, const Row &b) {
        return position.value(a.id) < position.value(b.id);
    });
    if (!inOrder) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // The items that came, a run at a time, and the changes of those that stayed.
    qsizetype at = 0;
    for (qsizetype i = 0; i < rows.size();) {
        if (at < m_rows.size() && m_rows.at(at).id == rows.at(i).id) {
            if (!(m_rows.at(at) == rows.at(i))) {
                m_rows[at] = rows.at(i);
                // Without a list of roles, the signal makes views reread them all.
                Q_EMIT dataChanged(index(int(at)), index(int(at)));
            }
            ++at;
            ++i;
            continue;
        }
        // The run ends at the next row that stayed, or at the end of the list: E alone comes
        // before D, so one row goes in at 1.
        qsizetype end = i + 1;
        while (end < rows.size() && !(at < m_rows.size() && m_rows.at(at).id == rows.at(end).id))
            ++end;
        beginInsertRows({}, int(at), int(at + end - i - 1));
        m_rows.insert(at, end - i, Row());
        std::copy(rows.begin() + i, rows.begin() + end, m_rows.begin() + at);
        endInsertRows();
        at += end - i;
        i = end;
    }
}
