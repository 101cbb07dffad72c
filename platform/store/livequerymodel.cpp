#include "livequerymodel.h"

using namespace Qt::StringLiterals;

LiveQueryModel::LiveQueryModel(ModelContext &context, Query query, QObject *parent)
    : QAbstractListModel(parent)
    , m_context(&context)
    , m_query(std::move(query))
{
    connect(&context, &ModelContext::changesPublished, this, &LiveQueryModel::refresh);
    m_records = m_query ? m_query(context) : QList<PersistentModel *>();
}

void LiveQueryModel::refresh()
{
    const QList<PersistentModel *> records = m_context && m_query ? m_query(*m_context) : QList<PersistentModel *>();
    if (records == m_records) {
        if (!m_records.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_records.size()) - 1));
        return;
    }
    const bool countChanges = records.size() != m_records.size();
    beginResetModel();
    m_records = records;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

int LiveQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant LiveQueryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != ObjectRole)
        return {};
    return QVariant::fromValue<QObject *>(m_records[index.row()]);
}

QHash<int, QByteArray> LiveQueryModel::roleNames() const
{
    return {{ObjectRole, "object"}};
}
