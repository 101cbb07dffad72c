#pragma once

#include "app/models/listrow.h"
#include "platform/store/livequery.h"
#include "platform/store/modelchanges.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>
#include <vector>

class ModelContext;

// The list model behind every list of records in a view, kept current with the smallest row
// inserts, removes, moves and dataChanged (naming only the roles whose properties changed), so that
// selection and scroll position survive edits.
//
// It shows either the rows of a live query, followed from the context's change sets (only a new
// query resets it), or rows its owner computes from records and hands over whole with setRows():
// section headers, records nested under an expanded one. Both are applied by the same steps.
// Each row exposes its record as the "object" role and the roles added with addPropertyRole()
// and addRole(); a query's rows add their "section", computed rows the fields of ListRow.
class LiveQueryModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        ObjectRole = Qt::UserRole + 1,
        SectionRole,
        IsHeaderRole,
        SectionIDRole,
        SectionTitleRole,
        SectionTintRole,
        SectionCountRole,
        CollapsedRole,
        DepthRole,
        ExpandedRole,
        FirstCustomRole,
    };
    Q_ENUM(Role)

    explicit LiveQueryModel(ModelContext &context, LiveQuery query = {}, QObject *parent = nullptr);
    // The same, starting from the query's answer its owner worked out, in the query's order: the
    // owner of several queries over many records picks them all in one pass.
    LiveQueryModel(ModelContext &context, LiveQuery query, QList<ListRow> answer, QObject *parent = nullptr);
    // A model of computed rows, empty until setRows().
    explicit LiveQueryModel(QObject *parent = nullptr);

    // Shows the new query's rows, with a reset.
    void setQuery(LiveQuery query);
    [[nodiscard]] const LiveQuery &query() const { return m_query; }

    // Shows these computed rows. Rows that stay (the same record, or the header of the same
    // section) keep their identity; a row appears at most once.
    void setRows(QList<ListRow> rows);
    // Single steps of computed rows, for an owner that knows what changed: the signals setRows()
    // would send for it, without handing over and comparing the rows that stay. The rows given
    // must stay distinct.
    void insertComputedRow(int row, ListRow next);
    void removeComputedRow(int row);
    // The row moves to end up at row to, and takes next's data.
    void moveComputedRow(int from, int to, const ListRow &next);
    // The row takes next's data, announcing the roles that differ.
    void setComputedRow(int row, const ListRow &next);

    // Adds a role that reads a stored property of the record; returns the role.
    int addPropertyRole(const QByteArray &name, const char *property);
    // Adds a role computed from the record, refreshed when one of the properties changes (after
    // any change of the record when none is named); returns the role. Header rows have no value.
    template<typename T>
    int addRole(const QByteArray &name, std::function<QVariant(const T &)> value, QList<QByteArray> properties = {});

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<ListRow> &rows() const { return m_rows; }
    // The records of the rows, in row order, without headers.
    [[nodiscard]] QList<PersistentModel *> records() const;
    // The row of the record; -1 when it has none.
    [[nodiscard]] int rowOf(const PersistentModel *record) const;

    // Re-evaluates every record without a reset, for inputs no change set reports (a new day).
    void refresh();
    // Announces the roles added with addRole() again for the rows whose record the predicate
    // picks, or for every row: what they read lies in other records.
    void refreshRoles(const std::function<bool(const PersistentModel &)> &changed);
    void refreshRoles();
    // The same for one row.
    void refreshRoles(int row);

Q_SIGNALS:
    void countChanged();

private:
    struct CustomRole {
        QByteArray name;
        std::function<QVariant(const PersistentModel &)> value;
        QList<QByteArray> properties;
    };
    int appendRole(CustomRole role);

    void apply(const ModelChanges &changes);
    // leaving: rows to remove; displaced: rows that stay but may be out of order; entering: new
    // rows. False when a reset costs the views less; the caller resets then.
    [[nodiscard]] bool update(const QList<ListRowKey> &leaving, const QList<ListRowKey> &displaced,
                              QList<ListRow> entering);
    [[nodiscard]] bool tooMuchWork(qsizetype changedRows) const;
    // Whether a's row comes before b's: by the query, or by their place in the rows being set.
    [[nodiscard]] bool less(const ListRow &a, const ListRow &b) const;
    void removeLeavingRows(const QList<ListRowKey> &leaving);
    // The displaced rows to move, in row order.
    [[nodiscard]] QList<ListRowKey> outOfOrder(const QList<ListRowKey> &displaced) const;
    // The rank of each row in the span, in row order.
    [[nodiscard]] QList<qsizetype> ranksInSpan() const;
    void moveIntoPlace(const ListRowKey &key, const QSet<ListRowKey> &unsettled);
    void insertEnteringRows(QList<ListRow> entering);
    void announceUpdates(const QList<ModelChanges::Update> &updates);
    // Takes the row's new data, announcing it when it differs.
    void replace(qsizetype row, const ListRow &next);
    [[nodiscard]] QList<int> customRoles() const;

    [[nodiscard]] QList<ListRow> evaluate() const;
    void resetRows(QList<ListRow> rows);
    // The rows of the keys, in the same order (-1 for one that is not shown).
    [[nodiscard]] QList<int> rowsOf(const QList<ListRowKey> &keys) const;
    [[nodiscard]] QList<int> rolesChangedBy(const ChangedProperties &properties) const;

    QPointer<ModelContext> m_context;
    LiveQuery m_query;
    bool m_computed = false;
    std::vector<CustomRole> m_roles;
    QList<ListRow> m_rows;
    QSet<ListRowKey> m_members;
    // While computed rows are set: the first and last rows that stay as they are lie outside the
    // span the steps work in, and each row inside has its rank among the new rows.
    qsizetype m_head = 0;
    qsizetype m_tail = 0;
    const QHash<ListRowKey, qsizetype> *m_ranks = nullptr;
};

template<typename T>
int LiveQueryModel::addRole(const QByteArray &name, std::function<QVariant(const T &)> value,
                            QList<QByteArray> properties)
{
    return appendRole(
        { name,
          [value = std::move(value)](const PersistentModel &record) { return value(static_cast<const T &>(record)); },
          std::move(properties) });
}
