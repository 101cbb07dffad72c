#include "sidebarmodel.h"

using namespace Qt::StringLiterals;

namespace {
QString kindName(SidebarRow::Kind kind)
{
    switch (kind) {
    case SidebarRow::Kind::Smart:
        return u"smart"_s;
    case SidebarRow::Kind::Header:
        return u"header"_s;
    case SidebarRow::Kind::Filter:
        return u"filter"_s;
    case SidebarRow::Kind::Folder:
        return u"folder"_s;
    case SidebarRow::Kind::List:
        return u"list"_s;
    case SidebarRow::Kind::Tag:
        return u"tag"_s;
    case SidebarRow::Kind::Hint:
        return u"hint"_s;
    case SidebarRow::Kind::Divider:
        return u"divider"_s;
    }
    return {};
}
} // namespace

int SidebarModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SidebarModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SidebarRow &row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return kindName(row.kind);
    case TitleRole:
    case Qt::DisplayRole:
        return row.title;
    case SymbolRole:
        return row.symbol;
    case TintRole:
        return row.tint;
    case CountRole:
        return row.count;
    case SelectedRole:
        return row.isSelected;
    case SmallRole:
        return row.isSmall;
    case ExpandedRole:
        return row.isExpanded;
    case SharedRole:
        return row.isShared;
    case CanShareRole:
        return row.canShare;
    case DepthRole:
        return row.depth;
    case AddHelpRole:
        return row.addHelp;
    case SelectableRole:
        return row.item.has_value();
    case ObjectRole:
        return QVariant::fromValue(row.record.data());
    case DayOfMonthRole:
        return row.dayOfMonth;
    default:
        return {};
    }
}

QHash<int, QByteArray> SidebarModel::roleNames() const
{
    return { { KindRole, "kind" },
             { TitleRole, "title" },
             { SymbolRole, "symbol" },
             { TintRole, "tint" },
             { CountRole, "count" },
             { SelectedRole, "selected" },
             { SmallRole, "small" },
             { ExpandedRole, "expanded" },
             { SharedRole, "shared" },
             { CanShareRole, "canShare" },
             { DepthRole, "depth" },
             { AddHelpRole, "addHelp" },
             { SelectableRole, "selectable" },
             { ObjectRole, "object" },
             { DayOfMonthRole, "dayOfMonth" } };
}

void SidebarModel::setRows(const QList<SidebarRow> &rows)
{
    const bool sameShape = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                      [](const SidebarRow &a, const SidebarRow &b) { return a.kind == b.kind && a.key == b.key; });
    if (!sameShape) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    m_rows = rows;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}
