#pragma once

#include "core/models/sidebaritem.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What a sidebar row is, for the view to lay it out and pick its menu by.
namespace SidebarRowKind {
Q_NAMESPACE
QML_ELEMENT
enum class Kind { Smart, Header, Filter, Folder, List, Tag, Hint, Divider };
Q_ENUM_NS(Kind)
} // namespace SidebarRowKind

// One row of the Tasks sidebar as the view draws it.
struct SidebarRow {
    using Kind = SidebarRowKind::Kind;

    Kind kind = Kind::Smart;
    QString key; // stable across rebuilds: the record's id or the smart list's
    QString title;
    QString symbol;
    QColor tint;
    int count = 0;
    bool isSelected = false;
    bool isSmall = false;
    bool isExpanded = false;
    bool isShared = false;
    bool canShare = false;
    bool isPartners = false; // a list a partner shares with the user: they may leave it, not share or delete it
    int depth = 0;
    int dayOfMonth = 0; // drawn over the symbol; 0 for none
    QString addHelp; // for a header with an add button
    Kind adds = Kind::Smart; // what that button makes: a list or a tag
    std::optional<SidebarItem> item; // what selecting the row selects
    QPointer<QObject> record;

    friend bool operator==(const SidebarRow &, const SidebarRow &) = default;
};

// The rows of the sidebar in display order; the controller replaces them after every change,
// resetting only when the set of rows changed and otherwise announcing the rows and roles that changed.
class SidebarModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sidebar controller owns its model")

public:
    enum SidebarRole {
        KindRole = Qt::UserRole + 1,
        TitleRole,
        SymbolRole,
        TintRole,
        CountRole,
        SelectedRole,
        SmallRole,
        ExpandedRole,
        SharedRole,
        CanShareRole,
        DepthRole,
        AddHelpRole,
        SelectableRole,
        ObjectRole,
        DayOfMonthRole,
        AddsRole,
        HasMenuRole,
        SpokenDescriptionRole,
        // The menu entry that shares the list or stops sharing it.
        ShareTextRole,
        PartnersRole,
        // The menu entry that deletes the list, or leaves a partner's.
        DeleteTextRole,
    };
    Q_ENUM(SidebarRole)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<SidebarRow> &rows);
    [[nodiscard]] const QList<SidebarRow> &rows() const { return m_rows; }

private:
    [[nodiscard]] static QVariant valueOf(const SidebarRow &row, int role);

    QList<SidebarRow> m_rows;
};
