#pragma once

#include "tests/support/syncsimulation.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <optional>

class AppState;
class PersistentModel;
class TaskItem;
namespace RecordDTO {
struct Task;
}

// Three installations of one account and one of a partner's edit single fields of tasks (title,
// notes, due date, priority, list, parent, completion, trash, tags), rename, share, unshare and
// delete lists, add, rename and delete tags, comment, put tasks under
// each other on different installations and delete, while the partner edits, trashes and deletes
// the tasks shared with them, going offline and syncing in an order a seed decides; now and then
// two installations edit at the same millisecond. The account's installations also keep habits,
// a writer of an older release pushes tasks without field times and with members left out, and
// an installation restores a backup it made some steps before.
// Every edit is logged with the time it was made, so that once they have settled each field can be
// held against its newest edit; a partner's edit counts once the cloud passed it on, which it does
// only while the task was shared when it came.
class FieldMergeSimulation {
public:
    // The kinds of step the account takes, each kind with those before it: a seed found before
    // the simulation took the later kinds replays its steps without them.
    enum class Steps { TasksListsAndTags, ListAndTagDeletes, HabitsWritersAndRestores };
    // The account's installations come first, the partner's after them.
    static constexpr int accountInstallations = 3;

    // Installations' clocks differ by up to two seconds either way, or the spread given.
    explicit FieldMergeSimulation(quint32 seed,
                                  std::unique_ptr<SimulatedCloud> cloud = std::make_unique<DemoCloudFolder>(),
                                  Steps steps = Steps::HabitsWritersAndRestores, qint64 clockSpreadMSecs = 2000);
    ~FieldMergeSimulation();
    FieldMergeSimulation(const FieldMergeSimulation &) = delete;
    FieldMergeSimulation &operator=(const FieldMergeSimulation &) = delete;

    // Runs that many random steps: an edit, a pass, or a trip offline or back.
    void run(int steps);
    void settle();
    // What differs between the account's installations, every field of a record the account
    // holds that does not hold its newest edit, a record the account lost though an edit of it
    // came after its delete, and what the partner reads otherwise than the account: empty when
    // all is as it should be. The rules that let a field end elsewhere are named in checkField().
    [[nodiscard]] QStringList faults() const;

private:
    struct Edit {
        // More than one where edits of the field made at the same millisecond tie.
        QStringList values;
        qint64 madeAt;
        bool byPartner;
    };

    void editAsAccount(int installation);
    void editAsPartner(int installation);
    // Makes, edits, checks in or out or deletes a habit.
    void editHabit(ModelContext &store);
    // A writer of an older release beside the account sends a task as an installation that had
    // sent all it had holds it, edited, without field times and without some of its optional
    // members, or only its id.
    void pushAsOlderWriter(int installation);
    // Writes a backup of the installation, or restores the one it wrote some steps before.
    void backUpOrRestore(int installation);
    // Logs the field's value as the installation now holds it, edited now, until datedAsRecorded()
    // reads the time its recorder gave the edit.
    void logged(const PersistentModel &record, const QString &field);
    void logged(const QUuid &id, const QString &field, const QString &value);
    // Logs an edit that no installation records, made at that time.
    void loggedUnrecorded(const QUuid &id, const QString &field, const QString &value, qint64 madeAt);
    // When the installation that takes the step dates an edit made now: its clock, but no later
    // than a day after the newest server time it has seen, as every receiver bounds it.
    [[nodiscard]] qint64 editedNow();
    // Gives the edits logged since the installation last saved the times its recorder gave them:
    // an edit comes after every edit of its field the installation had seen, even one made on an
    // installation whose clock is ahead.
    void datedAsRecorded(const ModelContext &store);
    // The payload member a field is sent as.
    [[nodiscard]] static QString memberOf(const QString &field);
    // Notes the task's link to its parent, made now, where it has one.
    void linked(const TaskItem &task);
    void linked(const QUuid &task, const QUuid &parent);
    // The fields the checker holds of the record.
    [[nodiscard]] static const QStringList &fieldsOf(const PersistentModel &record);
    // Every field of every record a backup holds, by record id.
    using FieldValues = QHash<QUuid, QHash<QString, QString>>;
    [[nodiscard]] static FieldValues backedUpFieldsOf(const ModelContext &store);
    // The task field as the payload member that carries it reads; none where the payload lacks it.
    [[nodiscard]] static std::optional<QString> valueIn(const RecordDTO::Task &task, const QJsonObject &payload,
                                                        const QString &field);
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
    // Logs the delete of the task, its subtasks and comments, which the store takes together.
    void deletedWithSubtree(const TaskItem &task);
    // Notes the partner's removal of the user's task from their devices, before it goes.
    void removeAsPartner(const TaskItem &task);
    void deleted(const PersistentModel &record);
    [[nodiscard]] int pick(int count) { return count > 0 ? int(m_random.bounded(quint32(count))) : 0; }
    // Inserts the record with an id drawn from the seed: two edits of the same instant tie by the
    // ids they name, so a seed replays exactly only with the same ids.
    template<typename T> T *insertSeeded(ModelContext &store, T *record)
    {
        record->setId(seededID());
        return store.insert(record);
    }
    [[nodiscard]] QUuid seededID();
    template<typename T> [[nodiscard]] T *any(const QList<T *> &records)
    {
        return records.isEmpty() ? nullptr : records.at(pick(int(records.size())));
    }
    // Whether links made apart, each no older than the task's own link to the parent, lead from
    // that parent back to the task: a loop whose oldest link is the task's.
    [[nodiscard]] bool isOldestOfALoop(const QUuid &task, const QUuid &parent, qint64 linkedAt) const;
    using NewestEdits = QHash<QString, Edit>;
    // The newest edit of each of the record's fields, ties joined, leaving out the partner's task
    // edits that `passedOn` lacks where it is given.
    [[nodiscard]] NewestEdits newestOf(const QUuid &id, const QSet<QString> *passedOn = nullptr) const;
    // Each task field's edits by the partner that reached the account, as "id member time".
    [[nodiscard]] QSet<QString> partnersEditsPassedOn() const;
    // Whether the partner made the record: only their later edit brings it back once deleted.
    [[nodiscard]] bool madeByPartner(const QUuid &id) const;
    // Whether an edit of its owner's came after the record's newest delete, so it must be back.
    [[nodiscard]] bool editedSinceDeleted(const QUuid &id) const;
    void checkFields(QStringList &faults) const;
    [[nodiscard]] std::optional<QString> checkField(const QUuid &id, const QString &field, const Edit &edit,
                                                    const QString &actual) const;
    void checkPartner(QStringList &faults) const;
    [[nodiscard]] static const PersistentModel *findAny(const ModelContext &store, const QUuid &id);

    // What QUORVALE_FIELD_MERGE_TRACE asks to print as the run goes (fieldmergetrace.cpp).
    struct Trace {
        bool on = false;
        // The record whose copies and outbox rows are printed after every step.
        std::optional<QUuid> record;
        // What was printed of it last, by installation.
        QHash<int, QString> lastPrinted;
        // How many of the changes the cloud passes to each account were looked at.
        QHash<QUuid, qsizetype> served;
    };
    [[nodiscard]] static Trace traceFromEnvironment();
    void traceStep(int step, int installation, const QString &what);
    void traceEdit(const QUuid &id, const QString &field, const Edit &edit) const;
    void traceDelete(const QUuid &id, qint64 at) const;
    void traceRecord();
    void traceServed();
    // No installation keeps more than one change aside for a record.
    void checkKeptAside(QStringList &faults) const;

    SyncSimulation m_simulation;
    QRandomGenerator m_random;
    // Apart from the steps' draws, so that a seed takes the steps it took before ids came from it.
    QRandomGenerator m_ids;
    Steps m_steps;
    Trace m_trace;
    // The backup each installation wrote and has not restored yet.
    QHash<int, QByteArray> m_backups;
    // The older writer's device.
    QUuid m_olderWriter = QUuid::createUuid();
    // What the sidebar's deletes deselect, made at the first of them: a run without them is as it
    // was.
    struct SidebarState;
    [[nodiscard]] AppState &sidebarState();
    std::unique_ptr<SidebarState> m_sidebar;
    // The installation that made the step before, and when, for edits of the same instant.
    int m_lastInstallation = -1;
    QDateTime m_lastStepTime;
    // No installation's clock goes back.
    QHash<int, QDateTime> m_lastTimeOf;
    // Whether the edits now being made are the partner's.
    bool m_partnerEdits = false;
    // Every edit of each field, by record id and field name.
    QHash<QUuid, QHash<QString, QList<Edit>>> m_edits;
    // The edits logged since the last save, by record id, field name and place among its edits.
    struct LoggedEdit {
        QUuid id;
        QString field;
        qsizetype index;
    };
    QList<LoggedEdit> m_undated;
    // The records deleted since the last save.
    QList<QUuid> m_undatedDeletes;
    // When each record was last deleted.
    QHash<QUuid, qint64> m_deletedAt;
    // The user's tasks the partner trashed or deleted, which stay off their devices.
    QSet<QUuid> m_removedByPartner;
    // Every parent link ever made, child to parent to when it was last made.
    QHash<QUuid, QHash<QUuid, qint64>> m_parentLinks;
};
