#include "calendardayitemsmodel.h"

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
    const bool sameItems = std::equal(m_rows.begin(), m_rows.end(), rows.begin(), rows.end(),
                                      [](const Row &a, const Row &b) { return a.id == b.id; });
    if (!sameItems) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (m_rows.at(i) == rows.at(i))
            continue;
        m_rows[i] = rows.at(i);
        Q_EMIT dataChanged(index(int(i)), index(int(i)));
    }
}
