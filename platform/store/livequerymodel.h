#pragma once

#include "modelcontext.h"

#include <QAbstractListModel>
#include <QPointer>

#include <functional>

// A list model over one fetch that refreshes itself once per event-loop turn after records are
// inserted, deleted or changed. Each row exposes its record as the "object" role.
class LiveQueryModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { ObjectRole = Qt::UserRole + 1 };
    Q_ENUM(Role)

    using Query = std::function<QList<PersistentModel *>(const ModelContext &)>;

    LiveQueryModel(ModelContext &context, Query query, QObject *parent = nullptr);

    template<typename T>
    [[nodiscard]] static Query queryOf(FetchDescriptor<T> descriptor)
    {
        return [descriptor = std::move(descriptor)](const ModelContext &context) {
            // A failed fetch shows as an empty list.
            const QList<T *> typed = context.fetch(descriptor).valueOr({});
            return QList<PersistentModel *>(typed.cbegin(), typed.cend());
        };
    }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return int(m_records.size()); }
    [[nodiscard]] const QList<PersistentModel *> &records() const { return m_records; }
    void refresh();

Q_SIGNALS:
    void countChanged();

private:
    QPointer<ModelContext> m_context;
    Query m_query;
    QList<PersistentModel *> m_records;
};
