#pragma once

#include "recoveryreview.h"
#include "taskitem.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ModelChanges;
class ModelContext;

// The "Recover the day" sheet: a snapshot of the open tasks due by today, one decision per row,
// and what each row shows once decided.
class RecoveryController : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The recovery sheet's controller is made by the application")
    Q_PROPERTY(QString progressLine READ progressLine NOTIFY progressChanged)
    Q_PROPERTY(int count READ count NOTIFY progressChanged)
public:
    enum Role { ObjectRole = Qt::UserRole + 1, TitleRole, DetailRole, OutcomeRole };
    Q_ENUM(Role)

    explicit RecoveryController(ModelContext &context, QObject *parent = nullptr);

    // Takes the tasks under review afresh; decisions of an earlier showing are forgotten.
    Q_INVOKABLE void start();
    // One map per menu entry: label, symbol, and whether a divider comes before it.
    [[nodiscard]] Q_INVOKABLE QVariantList choices(int row) const;
    Q_INVOKABLE void decide(int row, int choice);

    [[nodiscard]] QString progressLine() const;
    [[nodiscard]] int count() const { return int(m_tasks.size()); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void progressChanged();

private:
    void onChangesPublished(const ModelChanges &changes);
    [[nodiscard]] QList<RecoveryReview::Choice> choicesOf(int row) const;

    ModelContext &m_context;
    QList<QPointer<TaskItem>> m_tasks;
    QHash<QUuid, QString> m_outcomes;
};
