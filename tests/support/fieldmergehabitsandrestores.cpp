// The simulation's habits, its older release's writer and its backup restores.
#include "core/models/habit.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/records/recordcopy.h"
#include "platform/uuidtext.h"
#include "tests/support/fieldmergesimulation.h"
#include "tests/support/storedrecords.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Optional members an older release or a partial writer may leave out, each with the member only
// sync reads that names the same relation.
const QList<QStringList> optionalMembers {
    { u"dueDate"_s }, { u"completedAt"_s }, { u"listID"_s, u"listName"_s }, { u"parentID"_s }, { u"startDate"_s }
};

// An absent id gets a text of its own, so that a cleared list or parent can be logged as a value.
QString idOr(const std::optional<QUuid> &id)
{
    return id ? UuidText::format(*id) : u"none"_s;
}

// Tosses a coin for each choice and keeps their order; the result may be empty or hold them all.
template<typename T> QList<T> someOf(const QList<T> &choices, QRandomGenerator &random)
{
    QList<T> chosen;
    for (const T &choice : choices) {
        if (random.bounded(2) == 0)
            chosen.append(choice);
    }
    return chosen;
}
} // namespace

// Adds a habit or makes one random change to an existing one, and reports it under the field's
// name so that the simulation's log keeps up with the store.
void FieldMergeSimulation::editHabit(ModelContext &store)
{
    const QList<Habit *> habits = storedRecords<Habit>(store);
    Habit *habit = any(habits);
    const QDateTime now = m_simulation.clock().now();
    const QString word = u"h%1"_s.arg(m_random.bounded(1000));
    // A few habits, so that edits made apart meet.
    const int roll = habit && (habits.size() > 2 || pick(2) == 0) ? 1 + pick(10) : 0;
    switch (roll) {
    case 0: {
        auto *made = insertSeeded(store, new Habit(u"Habit "_s + word));
        made->setCreatedAt(now);
        // Making a habit sets all its fields, so each is logged, not the name alone.
        for (const QString &field : fieldsOf(*made))
            logged(*made, field);
        break;
    }
    case 1:
        changed(*habit, u"name"_s, [&] { habit->setName(habit->name() + u' ' + word); });
        break;
    case 2:
        changed(*habit, u"colour"_s, [&] {
            habit->setColorHex(QStringList { u"35C759"_s, u"FF9500"_s, u"5856D6"_s, u"FF2D55"_s }.at(pick(4)));
        });
        break;
    case 3:
        changed(*habit, u"weekdays"_s, [&] {
            habit->setScheduledWeekdays(someOf(QList<int> { 1, 2, 3, 4, 5, 6, 7 }, m_random));
        });
        break;
    case 4:
        changed(*habit, u"target"_s, [&] { habit->setDailyTarget(1 + pick(4)); });
        break;
    case 5:
        changed(*habit, u"goal"_s,
                [&] { habit->setWeeklyGoalDays(pick(3) == 0 ? std::nullopt : std::optional(1 + pick(7))); });
        break;
    case 6:
        changed(*habit, u"reminders"_s, [&] {
            habit->setReminderMinutes(someOf(QList<int> { 420, 480, 720, 1260 }, m_random));
        });
        break;
    case 7:
        changed(*habit, u"archived"_s, [&] { habit->setIsArchived(!habit->isArchived()); });
        break;
    // Two rolls of the ten, so check-ins are the commonest edit. The day is today or one of the
    // four before it, and toggling a day already checked takes its check-in back.
    case 8:
    case 9:
        changed(*habit, u"checkins"_s, [&] { habit->toggleCheckIn(now.addDays(-pick(5))); });
        break;
    default:
        // Logged before the removal, while the pointer still leads to a record of the store.
        deleted(*habit);
        store.remove(habit);
        break;
    }
}

// The payload tells only whether the field was sent; the value itself is read from the typed task.
// A member left out gives nullopt, which is no edit, while one sent without a value gives "none",
// which clears the field.
std::optional<QString> FieldMergeSimulation::valueIn(const RecordDTO::Task &task, const QJsonObject &payload,
                                                     const QString &field)
{
    if (!payload.contains(memberOf(field)))
        return std::nullopt;
    if (field == u"title")
        return task.title;
    if (field == u"notes")
        return task.notes;
    if (field == u"due")
        return task.dueDate ? task.dueDate->toString(Qt::ISODate) : u"none"_s;
    if (field == u"priority")
        return QString::number(task.priority);
    if (field == u"list")
        return idOr(task.listID);
    if (field == u"parent")
        return idOr(task.parentID);
    if (field == u"done")
        return task.isCompleted ? u"done"_s : u"open"_s;
    if (field == u"trash")
        return task.isInTrash ? u"in trash"_s : u"kept"_s;
    // Any field not named above is read as the tags, so a new field needs its own branch before
    // this.
    QStringList tags;
    for (const QUuid &tag : task.tagIDs)
        tags.append(UuidText::format(tag));
    // Sorted so that the same tags in another order give the same text.
    tags.sort();
    return tags.join(u' ');
}

void FieldMergeSimulation::pushAsOlderWriter(int installation)
{
    // The writer read the task as an installation held it when it last synced, this one if it can.
    int synced = installation;
    // Moves on while the installation tried has changes waiting: if 1 has some and 0 has none, it
    // settles on 0. The last one tried leaves the loop unchecked, which is why the condition below
    // asks again.
    for (int other = 0; other < accountInstallations && m_simulation.hasWaiting(synced); ++other)
        synced = other;
    const TaskItem *task = any(storedRecords<TaskItem>(m_simulation.store(synced)));
    if (!task || m_simulation.hasWaiting(synced))
        return;
    const QDateTime now = m_simulation.clock().now();
    // The edits go into a copy, so the installation's own task stays as it last synced.
    RecordDTO::Task copy = RecordCopy::from(*task);
    copy.modifiedAt = now;
    if (pick(2) == 0)
        copy.title += u" o%1"_s.arg(m_random.bounded(1000));
    if (pick(3) == 0)
        copy.priority = pick(4);
    // Clears the due date one time in nine, and sets it 0 to 29 days ahead two times in nine.
    if (pick(3) == 0)
        copy.dueDate = pick(3) == 0 ? std::nullopt : std::optional(now.addDays(pick(30)));
    QJsonObject payload = copy.toJson();
    if (pick(6) == 0) {
        // Only the id: it makes nothing and clears nothing.
        payload = QJsonObject { { u"id"_s, payload.value(u"id"_s) } };
    } else {
        // Members are dropped from the JSON, not from the copy: an empty copy.dueDate would say
        // that there is no due date, while a missing member says nothing about it. listID and
        // listName go together, or the one left would still name the list.
        for (const QStringList &members : optionalMembers) {
            if (pick(3) == 0) {
                for (const QString &member : members)
                    payload.remove(member);
            }
        }
    }
    // Each member it carries is an edit made at its record's modification time, now.
    for (const QString &field : fieldsOf(*task)) {
        // A title the writer did not change is logged too when the payload carries it, since the
        // push dates it now. A member dropped above gives nullopt and is passed over.
        if (const std::optional<QString> value = valueIn(copy, payload, field))
            loggedUnrecorded(copy.id, field, *value, now.toMSecsSinceEpoch());
    }
    // A parent dropped from the payload is still set in the copy, so both are checked before the
    // link is noted.
    if (payload.contains(u"parentID"_s) && copy.parentID)
        linked(copy.id, *copy.parentID);
    m_simulation.pushAsOtherWriter(m_olderWriter, payload, now);
}

// Takes a snapshot of the fields as text, by record id and then field name, so that the states
// before and after a restore can be compared. The four kinds share one map, which relies on no two
// records of different kinds having the same id.
FieldMergeSimulation::FieldValues FieldMergeSimulation::backedUpFieldsOf(const ModelContext &store)
{
    FieldValues values;
    const auto add = [&values](const auto &records) {
        for (const PersistentModel *record : records) {
            QHash<QString, QString> &fields = values[record->id()];
            for (const QString &field : fieldsOf(*record))
                fields.insert(field, valueOf(*record, field));
        }
    };
    add(storedRecords<TaskItem>(store));
    add(storedRecords<TaskList>(store));
    add(storedRecords<Tag>(store));
    add(storedRecords<Habit>(store));
    return values;
}

// An installation holds one backup at most. Without one it makes one; with one it replaces it a
// quarter of the time and otherwise restores it, then logs the differences between the snapshots
// taken on either side of the import.
void FieldMergeSimulation::backUpOrRestore(int installation)
{
    ModelContext &store = m_simulation.store(installation);
    const QDateTime now = m_simulation.clock().now();
    if (!m_backups.contains(installation) || pick(4) == 0) {
        // A failed export leaves an earlier backup in place.
        if (const std::optional<QByteArray> written = SettingsDataIO::exportJSONData(store, now))
            m_backups.insert(installation, *written);
        else
            qWarning("the simulation's backup failed");
        return;
    }
    // The restore is the user's edit, made now, of each field whose value it changes.
    const FieldValues before = backedUpFieldsOf(store);
    // take() uses the backup up, so the next call for this installation writes a new one.
    const SettingsDataIO::ImportResult restored = SettingsDataIO::importJSON(m_backups.take(installation), store);
    if (restored.status != SettingsDataIO::ImportResult::Status::Merged)
        qWarning("the simulation's restore failed: %s", qUtf8Printable(restored.error));
    const FieldValues after = backedUpFieldsOf(store);
    for (auto record = after.cbegin(); record != after.cend(); ++record) {
        // A record the restore brought back has no entry in the first snapshot, so held is empty
        // and all its fields are logged.
        const QHash<QString, QString> held = before.value(record.key());
        for (auto field = record->cbegin(); field != record->cend(); ++field) {
            // contains() is needed because value() gives a null string for a missing field, which
            // equals an empty one: a restored task with empty notes would pass as unchanged.
            if (held.contains(field.key()) && held.value(field.key()) == field.value())
                continue;
            logged(record.key(), field.key(), field.value());
            // "none" is no id, so a parent the restore cleared is logged but not linked.
            if (field.key() == u"parent" && field.value() != u"none")
                linked(record.key(), QUuid::fromString(field.value()));
        }
    }
}
