#pragma once

#include "app/models/livequerymodel.h"
#include "core/models/taskitem.h"
#include "core/services/tasks/recoveryreview.h"

#include <QHash>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ModelChanges;
class ModelContext;
class SettingsStore;

// The "Recover the day" sheet: a snapshot of the open tasks due by today, one decision per row,
// and what each row shows once decided. The rows are the tasks taken at start(), less those
// deleted since.
class RecoveryController : public LiveQueryModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The recovery sheet's controller is made by the application")
    Q_PROPERTY(QString progressLine READ progressLine NOTIFY progressChanged)
public:
    enum Role { TitleRole = FirstCustomRole, DetailRole, OutcomeRole };
    Q_ENUM(Role)

    RecoveryController(ModelContext &context, const SettingsStore &settings, QObject *parent = nullptr);

    // Takes the tasks under review afresh; decisions of an earlier showing are forgotten.
    Q_INVOKABLE void start();
    // The MenuChoice entries of the row's menu; decide() takes the position of the one chosen.
    [[nodiscard]] Q_INVOKABLE QVariantList choices(int row) const;
    Q_INVOKABLE void decide(int row, int choice);

    [[nodiscard]] QString progressLine() const;

Q_SIGNALS:
    void progressChanged();

private:
    void onChangesPublished(const ModelChanges &changes);
    [[nodiscard]] QList<RecoveryReview::Choice> choicesOf(int row) const;
    [[nodiscard]] TaskItem *taskAt(int row) const;

    ModelContext &m_context;
    const SettingsStore &m_settings;
    QHash<QUuid, QString> m_outcomes;
};
