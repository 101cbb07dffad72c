/*
 * Serves the sidebar's rows to the view and works out what changed when a new set arrives. data()
 * and setRows() both read a row through valueOf(), so the values compared for a change are the
 * very ones the view gets. Menu, spoken and label texts are derived there from the row's fields
 * rather than stored. setRows() resets the model when the sequence of rows differs and otherwise
 * signals row by row.
 */
#include "app/sidebar/sidebarmodel.h"

#include <QStringList>
#include <utility>

namespace {
// Lists, tags, saved filters and folders have a context menu; the Inbox, which cannot be
// shared, edited or deleted, has none.
bool hasMenu(const SidebarRow &row)
{
    switch (row.kind) {
    case SidebarRow::Kind::List:
        return row.canShare;
    case SidebarRow::Kind::Tag:
    case SidebarRow::Kind::Filter:
    case SidebarRow::Kind::Folder:
        return true;
    case SidebarRow::Kind::Smart:
    case SidebarRow::Kind::Header:
    case SidebarRow::Kind::Hint:
    case SidebarRow::Kind::Divider:
        return false;
    }
    // The switch has no default, so a compiler can warn when a new kind is left out; this return
    // serves only a value outside the enum.
    return false;
}

// What a screen reader says after the row's name: its count and whether it is shared.
QString spokenDescriptionOf(const SidebarRow &row)
{
    QStringList parts;
    // A count of 0 goes unsaid. A shared row with 3 tasks gives both parts joined by a comma; a
    // row with neither gives an empty string.
    if (row.count > 0)
        parts.append(SidebarModel::tr("%n task(s)", nullptr, row.count));
    if (row.isShared)
        parts.append(SidebarModel::tr("Shared"));
    return parts.join(QStringLiteral(", "));
}
} // namespace

int SidebarModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has 0 rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SidebarModel::data(const QModelIndex &index, int role) const
{
    // Also turns away an index of another model or past the last row, so at() below stays in
    // range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return valueOf(m_rows.at(index.row()), role);
}

QVariant SidebarModel::valueOf(const SidebarRow &row, int role)
{
    switch (role) {
    case KindRole:
        return int(row.kind);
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
        // The row holds a QPointer, so a record destroyed since the last rebuild reads as null
        // here.
        return QVariant::fromValue(row.record.data());
    case DayOfMonthRole:
        return row.dayOfMonth;
    case AddsRole:
        return int(row.adds);
    case HasMenuRole:
        return hasMenu(row);
    case SpokenDescriptionRole:
        return spokenDescriptionOf(row);
    case ShareTextRole:
        return row.isShared ? tr("Stop Sharing") : tr("Share");
    case PartnersRole:
        return row.isPartners;
    case DeleteTextRole:
        return row.isPartners ? tr("Leave List") : tr("Delete List");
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
             { DayOfMonthRole, "dayOfMonth" },
             { AddsRole, "adds" },
             { HasMenuRole, "hasMenu" },
             { SpokenDescriptionRole, "spokenDescription" },
             { ShareTextRole, "shareText" },
             { PartnersRole, "partners" },
             { DeleteTextRole, "deleteText" } };
}

void SidebarModel::setRows(const QList<SidebarRow> &rows)
{
    // The shape is the kind and key at each position: renaming a list keeps it, swapping two lists
    // breaks it. The sizes are compared first because std::equal reads as many entries from m_rows
    // as rows has.
    const bool sameShape = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                      [](const SidebarRow &a, const SidebarRow &b) { return a.kind == b.kind && a.key == b.key; });
    if (!sameShape) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // Every count and selection is rebuilt after each change: only what differs reaches the
    // view, or each edit would make every row's bindings run again.
    const QList<SidebarRow> before = std::exchange(m_rows, rows);
    const QList<int> roles = roleNames().keys();
    // m_rows already holds the new rows, so a view that calls data() during a signal reads the new
    // values.
    for (int row = 0; row < int(m_rows.size()); ++row) {
        // Most rows stay as they were: one comparison spares reading each role of both.
        if (before[row] == m_rows[row])
            continue;
        QList<int> changed;
        for (const int role : roles) {
            // Derived roles are found by their result: a count going from 0 to 3 changes both
            // CountRole and SpokenDescriptionRole.
            if (valueOf(before[row], role) != valueOf(m_rows[row], role))
                changed.append(role);
        }
        // roleNames() leaves out Qt::DisplayRole, which valueOf() answers with the title too, so
        // the loop above can't find it.
        if (changed.contains(TitleRole))
            changed.append(Qt::DisplayRole);
        // Rows can differ in no role at all, as when one item replaces another. Emitting then
        // would be wrong: an empty role list tells the view that every role changed.
        if (!changed.isEmpty())
            Q_EMIT dataChanged(index(row), index(row), changed);
    }
}
