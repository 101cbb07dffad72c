#pragma once

#include "livequery.h"
#include "modelchanges.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>
#include <functional>
#include <vector>

class ModelContext;

// The list model behind every list view: the rows of a live query, kept current from the context's
// change sets with the smallest row inserts, removes, moves and dataChanged (naming only the roles
// whose properties changed), so that selection and scroll position survive edits. Only a new query
// resets it. Each row exposes its record as the "object" role, its section as "section", and the
// roles added with addPropertyRole() and addRole().
class LiveQueryModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { ObjectRole = Qt::UserRole + 1, SectionRole, FirstCustomRole };
    Q_ENUM(Role)

    explicit LiveQueryModel(ModelContext &context, LiveQuery query = {}, QObject *parent = nullptr);

    // Shows the new query's rows, with a reset.
    void setQuery(LiveQuery query);
    [[nodiscard]] const LiveQuery &query() const { return m_query; }

    // Adds a role that reads a stored property of the record; returns the role.
    int addPropertyRole(const QByteArray &name, const char *property);
    // Adds a role computed from the record, refreshed when one of the properties changes (after
    // any change of the record when none is named); returns the role.
    template<typename T>
    int addRole(const QByteArray &name, std::function<QVariant(const T &)> value, QList<QByteArray> properties = {});

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<PersistentModel *> &records() const { return m_rows; }

    // Re-evaluates every record without a reset, for inputs no change set reports (a new day).
    void refresh();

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
    // leaving: rows to remove; displaced: rows that stay but may be out of order; entering: new rows.
    void update(const QList<PersistentModel *> &leaving, const QList<PersistentModel *> &displaced,
                QList<PersistentModel *> entering);
    [[nodiscard]] bool tooMuchWork(qsizetype changedRows) const;
    void removeRecords(const QList<PersistentModel *> &leaving);
    // The displaced rows to move, in row order.
    [[nodiscard]] QList<PersistentModel *> outOfOrder(const QList<PersistentModel *> &displaced) const;
    void moveIntoPlace(PersistentModel *record, const QSet<PersistentModel *> &unsettled);
    void insertRecords(QList<PersistentModel *> entering);
    void announceUpdates(const QList<ModelChanges::Update> &updates);

    [[nodiscard]] QList<PersistentModel *> evaluate() const;
    void resetRows(QList<PersistentModel *> rows);
    // The rows of the records, in the same order (-1 for one that is not shown).
    [[nodiscard]] QList<int> rowsOf(const QList<PersistentModel *> &records) const;
    [[nodiscard]] QList<int> rolesChangedBy(const ChangedProperties &properties) const;

    QPointer<ModelContext> m_context;
    LiveQuery m_query;
    std::vector<CustomRole> m_roles;
    QList<PersistentModel *> m_rows;
    QSet<PersistentModel *> m_members;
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
