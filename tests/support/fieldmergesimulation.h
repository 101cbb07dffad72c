#pragma once

#include "tests/support/syncsimulation.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QUuid>

class PersistentModel;
class TaskItem;

// Three installations of one account and one of a partner's edit single fields of tasks (title,
// notes, due date, priority, list, parent, completion, trash), rename and share or unshare lists,
// comment, put tasks under each other on different installations and delete, going offline and
// syncing in an order a seed decides. Every edit is logged with the time it was made, so that
// once they have settled each field can be held against its newest edit; a partner's edit counts
// once the cloud passed it on, which it does only while the task was shared when it came.
class FieldMergeSimulation {
public:
    explicit FieldMergeSimulation(quint32 seed);

    // Runs that many random steps: an edit, a pass, or a trip offline or back.
    void run(int steps);
    void settle() { m_simulation.settle(); }
    // What differs between the account's installations, every field of a record the account
    // holds that does not hold its newest edit, and what the partner reads otherwise than the
    // account: empty when all is as it should be. A field whose record was deleted somewhere, and
    // a parent dropped to break a loop its edits could close, follow their own rules.
    [[nodiscard]] QStringList faults() const;

private:
    struct Edit {
        QString value;
        qint64 madeAt;
        bool byPartner;
    };

    void editAsAccount(int installation);
    void editAsPartner(int installation);
    // Logs the field's value as the installation now holds it, edited now.
    void logged(const PersistentModel &record, const QString &field);
    // Makes the edit and logs it where it changed the field's value.
    template<typename Edit> void changed(const PersistentModel &record, const QString &field, Edit edit)
    {
        const QString before = valueOf(record, field);
        edit();
        if (valueOf(record, field) != before)
            logged(record, field);
    }
    [[nodiscard]] static QString valueOf(const PersistentModel &record, const QString &field);
    void deleteTask(ModelContext &store, TaskItem &task);
    [[nodiscard]] int pick(int count) { return count > 0 ? int(m_random.bounded(quint32(count))) : 0; }
    template<typename T> [[nodiscard]] T *any(const QList<T *> &records)
    {
        return records.isEmpty() ? nullptr : records.at(pick(int(records.size())));
    }
    [[nodiscard]] bool mayCloseLoop(const QUuid &task) const;
    // Each task field's edits by the partner that reached the account, as "id field time".
    [[nodiscard]] QSet<QString> partnersEditsPassedOn() const;
    void checkFields(QStringList &faults) const;
    void checkPartner(QStringList &faults) const;

    SyncSimulation m_simulation;
    QRandomGenerator m_random;
    // Every edit of each field, by record id and field name.
    QHash<QUuid, QHash<QString, QList<Edit>>> m_edits;
    bool m_partnerEditing = false;
    QSet<QUuid> m_deleted;
    // Every parent link ever made, child to parents.
    QHash<QUuid, QSet<QUuid>> m_parentLinks;
};
