/*
 * Plays a seeded random history of edits, sync passes and connection changes over the account's
 * installations and one partner installation, then checks the stores against a log of what was
 * edited. The calls go in order: run() makes the history, settle() brings it to rest, and faults()
 * returns a list of texts that is empty when nothing is wrong. An edit goes into m_edits by record
 * and field with a provisional time, and once the store is saved datedAsRecorded() raises that
 * time to the one in the store's change log. The checks then work out the newest edit of each
 * field, allowing for deletes, closed loops and records that are gone. Random choices come from
 * generators seeded in the constructor, so adding, dropping or reordering a draw changes what a
 * given seed replays.
 */
#include "tests/support/fieldmergesimulation.h"

#include "core/models/changelogentry.h"
#include "core/models/habit.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sidebar/sidebaroperations.h"
#include "core/services/sync/syncfieldclock.h"
#include "core/services/tasks/taskactions.h"
#include "platform/memoryuserdefaults.h"
#include "platform/uuidtext.h"
#include "tests/support/storedrecords.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// The account's installations are numbered from 0, so their count is also the index of the
// partner's, which comes right after them.
constexpr int partner = FieldMergeSimulation::accountInstallations;
// These short names key m_edits, and valueOf() has to know each of them. A name added here without
// a branch there would read as "?" both when logged and when checked, and so would never show a
// fault.
const QStringList taskFields { u"title"_s,  u"notes"_s, u"due"_s,   u"priority"_s, u"list"_s,
                               u"parent"_s, u"done"_s,  u"trash"_s, u"tags"_s };
const QStringList listFields { u"name"_s, u"shared"_s };
const QStringList tagFields { u"name"_s };
const QStringList commentFields { u"text"_s };
const QStringList habitFields { u"name"_s,     u"colour"_s, u"weekdays"_s, u"checkins"_s,
                                u"archived"_s, u"target"_s, u"goal"_s,     u"reminders"_s };
// What the partner reads of a shared task and may edit.
const QStringList partnerFields { u"title"_s, u"notes"_s, u"due"_s, u"priority"_s, u"done"_s, u"trash"_s };
// The payload member each field is sent as, where it is not the field's own name.
const QHash<QString, QString> renamedMembers { { u"due"_s, u"dueDate"_s },
                                               { u"list"_s, u"listID"_s },
                                               { u"parent"_s, u"parentID"_s },
                                               { u"done"_s, u"isCompleted"_s },
                                               { u"trash"_s, u"isInTrash"_s },
                                               { u"tags"_s, u"tagIDs"_s },
                                               { u"shared"_s, u"isShared"_s },
                                               { u"colour"_s, u"colorHex"_s },
                                               { u"weekdays"_s, u"scheduledWeekdays"_s },
                                               { u"checkins"_s, u"checkInDays"_s },
                                               { u"archived"_s, u"isArchived"_s },
                                               { u"target"_s, u"dailyTarget"_s },
                                               { u"goal"_s, u"weeklyGoalDays"_s },
                                               { u"reminders"_s, u"reminderMinutes"_s } };

// The same key is built from a logged edit and from the clock of a payload read from the cloud, so
// the two match only if the times agree to the millisecond.
QString editKey(const QUuid &id, const QString &member, qint64 time)
{
    return u"%1 %2 %3"_s.arg(UuidText::format(id), member).arg(time);
}

QString idOr(const PersistentModel *record)
{
    return record ? UuidText::format(record->id()) : u"none"_s;
}

// The order of the numbers is kept, so 1, 3, 5 becomes "1 3 5" and the same numbers in another
// order count as another value.
template<typename Number> QString joined(const QList<Number> &numbers)
{
    QStringList texts;
    for (const Number number : numbers)
        texts.append(QString::number(number));
    return texts.join(u' ');
}

QString habitValueOf(const Habit &habit, const QString &field)
{
    if (field == u"name")
        return habit.name();
    if (field == u"colour")
        return habit.colorHex();
    if (field == u"weekdays")
        return joined(habit.scheduledWeekdays());
    if (field == u"checkins") {
        QStringList days;
        // Qt::ISODate leaves out milliseconds, so check-ins are compared to the whole second.
        for (const QDateTime &day : habit.checkInDays())
            days.append(day.toString(Qt::ISODate));
        return days.join(u' ');
    }
    if (field == u"archived")
        return habit.isArchived() ? u"archived"_s : u"active"_s;
    if (field == u"target")
        return QString::number(habit.dailyTarget());
    if (field == u"goal")
        return habit.weeklyGoalDays() ? QString::number(*habit.weeklyGoalDays()) : u"none"_s;
    if (field == u"reminders")
        return joined(habit.reminderMinutes());
    return u"?"_s;
}

} // namespace

// A field without an entry is sent under its own name: "due" gives "dueDate", while "title" gives
// "title".
QString FieldMergeSimulation::memberOf(const QString &field)
{
    return renamedMembers.value(field, field);
}

// Gives a field as text, with "none" for an absent value. Logging and checking both read through
// here, so two values are equal exactly when their texts are, and a change of format has to serve
// both sides.
QString FieldMergeSimulation::valueOf(const PersistentModel &record, const QString &field)
{
    if (const auto *task = qobject_cast<const TaskItem *>(&record)) {
        if (field == u"title")
            return task->title();
        if (field == u"notes")
            return task->notes();
        if (field == u"due")
            return task->dueDate() ? task->dueDate()->toString(Qt::ISODate) : u"none"_s;
        if (field == u"priority")
            return QString::number(task->priority());
        if (field == u"list")
            return idOr(task->list());
        if (field == u"parent")
            return idOr(task->parentTask());
        if (field == u"done")
            return task->isCompleted() ? u"done"_s : u"open"_s;
        if (field == u"trash")
            return task->isInTrash() ? u"in trash"_s : u"kept"_s;
        if (field == u"tags") {
            QStringList tags;
            for (const Tag *tag : task->tags())
                tags.append(UuidText::format(tag->id()));
            // Sorted so that the same set of tags gives the same text in whatever order a store
            // hands them out.
            tags.sort();
            return tags.join(u' ');
        }
    } else if (const auto *list = qobject_cast<const TaskList *>(&record)) {
        if (field == u"name")
            return list->name();
        if (field == u"shared")
            return list->isShared() ? u"shared"_s : u"private"_s;
    } else if (const auto *comment = qobject_cast<const TaskComment *>(&record)) {
        if (field == u"text")
            return comment->text();
    } else if (const auto *tag = qobject_cast<const Tag *>(&record)) {
        if (field == u"name")
            return tag->name();
    } else if (const auto *habit = qobject_cast<const Habit *>(&record)) {
        return habitValueOf(*habit, field);
    }
    return u"?"_s;
}

// The result refers to one of the constant lists above, so it stays valid for the whole run. A
// record of none of the tested kinds is taken for a comment, so a new kind needs its own test
// before the last return.
const QStringList &FieldMergeSimulation::fieldsOf(const PersistentModel &record)
{
    if (qobject_cast<const TaskItem *>(&record))
        return taskFields;
    if (qobject_cast<const TaskList *>(&record))
        return listFields;
    if (qobject_cast<const Tag *>(&record))
        return tagFields;
    if (qobject_cast<const Habit *>(&record))
        return habitFields;
    return commentFields;
}

// The log keeps an id without its kind, so the kinds are tried in turn. The result is null when
// the store has no record of any of them under that id.
const PersistentModel *FieldMergeSimulation::findAny(const ModelContext &store, const QUuid &id)
{
    if (const auto *task = store.find<TaskItem>(id))
        return task;
    if (const auto *list = store.find<TaskList>(id))
        return list;
    if (const auto *tag = store.find<Tag>(id))
        return tag;
    if (const auto *habit = store.find<Habit>(id))
        return habit;
    return store.find<TaskComment>(id);
}

namespace {
// Handles the events the save has posted before returning, so that work queued by it has run by
// the time the caller reads the change log. A failed save is reported as a warning and the
// simulation goes on.
void save(ModelContext &store)
{
    if (const StoreStatus saved = store.save(); !saved.isOk())
        qWarning("simulation save failed: %s", qUtf8Printable(saved.detail()));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
} // namespace

// The order of the members matters: each is built from the one above it, and they are destroyed in
// the reverse order, so none outlives what it was built on.
struct FieldMergeSimulation::SidebarState {
    MemoryUserDefaults defaults;
    SettingsStore settings { defaults };
    AppState state { settings };
};

// Ids come from a generator of their own, seeded with the inverted seed, so making an id does not
// shift the draws from m_random that choose the steps.
FieldMergeSimulation::FieldMergeSimulation(quint32 seed, std::unique_ptr<SimulatedCloud> cloud, Steps steps,
                                           qint64 clockSpreadMSecs)
    : m_simulation(seed, std::move(cloud), accountInstallations, 1, clockSpreadMSecs)
    , m_random(seed)
    , m_ids(~seed)
    , m_steps(steps)
    , m_trace(traceFromEnvironment())
{
}

// Defaulted here, not in the class, because SidebarState is complete only in this file and the
// owning pointer needs the complete type to destroy it.
FieldMergeSimulation::~FieldMergeSimulation() = default;

// Builds an id from 128 seeded bits, so a replay gives its records the same ids. The first word
// fills the 32-bit part, the second the two 16-bit parts, and the last two the eight bytes, low
// byte first: byte(5) is bits 8 to 15 of words[3].
QUuid FieldMergeSimulation::seededID()
{
    std::array<quint32, 4> words {};
    m_ids.fillRange(words.data(), qsizetype(words.size()));
    const auto byte = [&words](size_t index) { return uchar(words.at(2 + index / 4) >> (8 * (index % 4))); };
    return QUuid(words[0], ushort(words[1]), ushort(words[1] >> 16), byte(0), byte(1), byte(2), byte(3), byte(4),
                 byte(5), byte(6), byte(7));
}

// Made at the first list or tag delete and then shared by all later ones, whichever installation
// they happen on.
AppState &FieldMergeSimulation::sidebarState()
{
    if (!m_sidebar)
        m_sidebar = std::make_unique<SidebarState>();
    return m_sidebar->state;
}

// Each step moves the common time on by 1 to 4000 ms, picks an installation, sets the clock to
// what that installation would read, and lets it do one thing.
void FieldMergeSimulation::run(int steps)
{
    const QDateTime start = m_simulation.clock().now();
    qint64 elapsed = 0;
    for (int step = 0; step < steps; ++step) {
        elapsed += 1 + m_random.bounded(4000);
        const int installation = pick(m_simulation.installationCount());
        // Now and then another installation's clock reads the very millisecond of the step before.
        const QDateTime own = start.addMSecs(elapsed + m_simulation.clockSkew(installation));
        // The shared instant has to be later than this installation's own last step, so taking it
        // never turns its clock back. The one-in-eight draw comes last and is made only when the
        // other conditions hold, so reordering them would change the replay of a seed.
        const bool sameInstant = installation != m_lastInstallation && m_lastStepTime.isValid()
            && m_lastStepTime > m_lastTimeOf.value(installation) && pick(8) == 0;
        // An installation's clock may stand still but does not run back between its steps. With
        // 5000 ms elapsed and a skew of -2000 it would read start + 3000, but if its last step was
        // at start + 3500 it stays there.
        m_simulation.clock().set(sameInstant ? m_lastStepTime : std::max(own, m_lastTimeOf.value(installation)));
        m_lastInstallation = installation;
        m_lastStepTime = m_simulation.clock().now();
        m_lastTimeOf.insert(installation, m_lastStepTime);
        // Of 100 rolls, 0 to 69 make an edit, 70 to 91 run a sync pass, and 92 to 99 switch the
        // installation between online and offline.
        const int roll = pick(100);
        if (roll < 70) {
            traceStep(step, installation, u"edit"_s);
            if (m_simulation.isPartners(installation))
                editAsPartner(installation);
            else
                editAsAccount(installation);
        } else if (roll < 92) {
            traceStep(step, installation, u"pass"_s);
            m_simulation.pass(installation);
        } else {
            traceStep(step, installation, m_simulation.isOnline(installation) ? u"offline"_s : u"online"_s);
            m_simulation.setOnline(installation, !m_simulation.isOnline(installation));
        }
        traceRecord();
    }
    // Leaves the clock at the common time plus the longest step, without the skew of whichever
    // installation happened to act last.
    m_simulation.clock().set(start.addMSecs(elapsed + 4000));
}

// To be called after run() and before faults(). The trace gets -1 for step and installation
// because settling belongs to no single one.
void FieldMergeSimulation::settle()
{
    m_simulation.settle();
    traceStep(-1, -1, u"settled"_s);
    traceRecord();
}

// Reads the value from the record as it stands, so the change has to be made before this is
// called.
void FieldMergeSimulation::logged(const PersistentModel &record, const QString &field)
{
    logged(record.id(), field, valueOf(record, field));
}

void FieldMergeSimulation::logged(const QUuid &id, const QString &field, const QString &value)
{
    // The time is provisional until datedAsRecorded() has seen the saved rows. The edit is
    // remembered by its index because the list may move its elements as it grows, while an index
    // stays right as long as edits are only appended.
    QList<Edit> &edits = m_edits[id][field];
    edits.append({ { value }, editedNow(), m_partnerEdits });
    m_undated.append({ id, field, edits.size() - 1 });
}

// For an edit whose time the caller already knows. It is not put among the undated ones, so
// datedAsRecorded() leaves its time alone, and it is traced at once.
void FieldMergeSimulation::loggedUnrecorded(const QUuid &id, const QString &field, const QString &value, qint64 madeAt)
{
    QList<Edit> &edits = m_edits[id][field];
    edits.append({ { value }, madeAt, m_partnerEdits });
    traceEdit(id, field, edits.constLast());
}

// The time an edit gets from the installation of the current step: its clock, but at most one day
// past the newest server time it has seen. A clock three days ahead of that server time gives
// server time plus one day. Before any server time is seen the clock counts as it is. It relies on
// run() having set m_lastInstallation.
qint64 FieldMergeSimulation::editedNow()
{
    const qint64 now = m_simulation.clock().now().toMSecsSinceEpoch();
    const std::optional<QDateTime> seen = m_simulation.newestServerTimeSeen(m_lastInstallation);
    return seen ? std::min(now, seen->addDays(1).toMSecsSinceEpoch()) : now;
}

// Has to follow save(), since it takes the times from the rows the save left in the change log,
// and has to come before another installation acts, since the waiting edits are looked up in this
// one store.
void FieldMergeSimulation::datedAsRecorded(const ModelContext &store)
{
    if (m_undated.isEmpty() && m_undatedDeletes.isEmpty())
        return;
    // What the step made of a field is the newest of the edits of it that wait, and a delete is
    // dated as its row is.
    QHash<QUuid, SyncFieldClock> waiting;
    QHash<QUuid, qint64> deletes;
    for (const ChangeLogEntry *row : storedRecords<ChangeLogEntry>(store)) {
        // A synced row belongs to an earlier step and would say nothing about the edits logged in
        // this one.
        if (row->synced())
            continue;
        waiting[row->entityID()].merge(SyncFieldClock::ofRow(*row));
        if (row->operation() == u"delete")
            deletes.insert(row->entityID(), row->timestamp().toMSecsSinceEpoch());
    }
    // The time of a delete can only move later here. Without a waiting delete row the provisional
    // time from deleted() stands.
    for (const QUuid &id : std::as_const(m_undatedDeletes)) {
        if (const auto at = deletes.constFind(id); at != deletes.cend())
            m_deletedAt.insert(id, std::max(m_deletedAt.value(id), *at));
        traceDelete(id, m_deletedAt.value(id));
    }
    m_undatedDeletes.clear();
    for (const LoggedEdit &logged : std::as_const(m_undated)) {
        Edit &edit = m_edits[logged.id][logged.field][logged.index];
        // The later of the two times wins. An edit logged at 1000 whose row says 1007 becomes
        // 1007, and one whose member is in no waiting row is compared with 0 and stays at 1000.
        edit.madeAt = std::max(edit.madeAt, waiting.value(logged.id).timeOf(memberOf(logged.field)).value_or(0));
        // Replaces the clock time that linked() noted for this parent, so that loops are judged by
        // the same times as the edits themselves.
        if (logged.field == u"parent" && edit.values.constFirst() != u"none")
            m_parentLinks[logged.id].insert(QUuid::fromString(edit.values.constFirst()), edit.madeAt);
        traceEdit(logged.id, logged.field, edit);
    }
    m_undated.clear();
}

void FieldMergeSimulation::linked(const TaskItem &task)
{
    if (task.parentTask())
        linked(task.id(), task.parentTask()->id());
}

// Each pair of task and parent has one time, that of its latest link. Parents the task has since
// left stay in the table, because another installation may still have held the older link when a
// loop closed.
void FieldMergeSimulation::linked(const QUuid &task, const QUuid &parent)
{
    m_parentLinks[task].insert(parent, m_simulation.clock().now().toMSecsSinceEpoch());
}

// Gives for each field the edit that should win. With passedOn, a partner's edit of a shared task
// field counts only if the account has read it from the cloud; with null, every logged edit
// counts.
FieldMergeSimulation::NewestEdits FieldMergeSimulation::newestOf(const QUuid &id, const QSet<QString> *passedOn) const
{
    NewestEdits newest;
    const QHash<QString, QList<Edit>> fields = m_edits.value(id);
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        // Left empty for fields the partner cannot edit on a task, such as the text of a comment,
        // which are therefore never held back by passedOn.
        const QString member = partnerFields.contains(field.key()) ? memberOf(field.key()) : QString();
        for (const Edit &edit : *field) {
            if (passedOn && edit.byPartner && !member.isEmpty()
                && !passedOn->contains(editKey(id, member, edit.madeAt)))
                continue;
            // Installations' clocks differ, so a later step may make an older edit.
            const auto known = newest.find(field.key());
            // Edits of the same instant are kept together as alternatives, since either may win.
            // Edits "a" at 10, "b" at 12 and "c" at 12 leave the values "b" and "c" at 12.
            if (known == newest.end() || known->madeAt < edit.madeAt)
                newest.insert(field.key(), edit);
            else if (known->madeAt == edit.madeAt && !known->values.contains(edit.values.constFirst()))
                known->values.append(edit.values.constFirst());
        }
    }
    return newest;
}

// Collects a key for each partner-visible member with a time in a task payload the account has
// read from others. A partner's edit that was overwritten before the account read it is not among
// them, and newestOf() then leaves it out. Changes without a payload or a clock have no times to
// offer.
QSet<QString> FieldMergeSimulation::partnersEditsPassedOn() const
{
    QSet<QString> passed;
    const QUuid account = m_simulation.cloud().account().accountID;
    for (const RemoteChange &change : m_simulation.cloud().readFromOthersBy(account)) {
        const std::optional<SyncFieldClock> clock =
            change.entityKind == u"task" && change.payload ? SyncFieldClock::ofPayload(*change.payload) : std::nullopt;
        if (!clock)
            continue;
        for (const QString &field : partnerFields) {
            const QString member = memberOf(field);
            if (const std::optional<qint64> editedAt = clock->timeOf(member))
                passed.insert(editKey(change.entityID, member, *editedAt));
        }
    }
    return passed;
}

// Call this while the record still exists, since its id is read here. Of several deletes of one
// record the latest time is kept.
void FieldMergeSimulation::deleted(const PersistentModel &record)
{
    // The delete follows every edit the installation holds, whatever its clock says: once saved,
    // it takes the time its recorder gave it.
    m_deletedAt.insert(record.id(), std::max(m_deletedAt.value(record.id()), editedNow()));
    m_undatedDeletes.append(record.id());
}

// Only logs. The tasks themselves are removed by the list delete that follows, and their comments
// and subtasks have to be noted while the links to them can still be followed.
void FieldMergeSimulation::deletedWithSubtree(const TaskItem &task)
{
    deleted(task);
    for (const TaskComment *comment : task.comments())
        deleted(*comment);
    for (const TaskItem *subtask : task.subtasks())
        deletedWithSubtree(*subtask);
}

// Each record is logged before it is removed, and the calls for the subtasks come before the
// task's own removal, so the tree is taken apart from its leaves upwards.
void FieldMergeSimulation::deleteTask(ModelContext &store, TaskItem &task)
{
    // The store takes its subtasks and comments with it.
    deleted(task);
    for (const TaskComment *comment : task.comments())
        deleted(*comment);
    for (TaskItem *subtask : task.subtasks())
        deleteTask(store, *subtask);
    if (store.find<TaskItem>(task.id()))
        store.remove(&task);
}

// Makes one random edit as the account's user, then saves and dates it. The word, the task and the
// kind are drawn in a fixed order even when the chosen kind needs no word or task, and a kind that
// finds nothing to work on leaves the step without an edit.
void FieldMergeSimulation::editAsAccount(int installation)
{
    // Goes into each logged edit as its maker, so it has to be set before anything is logged.
    m_partnerEdits = false;
    ModelContext &store = m_simulation.store(installation);
    const QList<TaskItem *> tasks = storedRecords<TaskItem>(store);
    const QList<TaskList *> lists = storedRecords<TaskList>(store);
    const QList<Tag *> tags = storedRecords<Tag>(store);
    QList<TaskComment *> ownComments;
    // A comment received from the partner is not the account's to edit or delete by itself, so it
    // is left out of the choice.
    for (TaskComment *comment : storedRecords<TaskComment>(store)) {
        if (!comment->receivedFromPartner())
            ownComments.append(comment);
    }
    const auto someList = [&]() -> TaskList * { return pick(4) == 0 ? nullptr : any(lists); };
    const QDateTime now = m_simulation.clock().now();
    const QString word = u"w%1"_s.arg(m_random.bounded(1000));
    TaskItem *task = any(tasks);
    // The later kinds are left out where asked, so that a seed found without them replays as it did.
    const int kinds = m_steps == Steps::TasksListsAndTags ? 19 : m_steps == Steps::ListAndTagDeletes ? 21 : 25;
    // With 19 kinds the draw is 0 to 18, and 17 and 18 have no case and so delete a comment or a
    // task. 21 kinds add the list and tag deletes, and 25 add cases 21 to 24.
    switch (pick(kinds)) {
    case 0:
    case 1: {
        auto *made = insertSeeded(store, new TaskItem(u"Task "_s + word));
        made->setList(someList());
        // Every field is logged, also those left at their defaults. This gives the checks a value
        // for fields that are never edited, and lets madeByPartner() tell the maker from the first
        // edit of any field. The list is set first so that it is part of what is logged.
        for (const QString &field : fieldsOf(*made))
            logged(*made, field);
        break;
    }
    case 2:
        if (task)
            changed(*task, u"title"_s, [&] { task->setTitle(task->title() + u' ' + word); });
        break;
    case 3:
        if (task)
            changed(*task, u"notes"_s, [&] { task->setNotes(word); });
        break;
    case 4:
        if (task)
            changed(*task, u"due"_s,
                    [&] { task->setDueDate(pick(4) == 0 ? std::nullopt : std::optional(now.addDays(pick(30)))); });
        break;
    case 5:
        if (task)
            changed(*task, u"priority"_s, [&] { task->setPriority(pick(4)); });
        break;
    case 6:
        if (task)
            changed(*task, u"list"_s, [&] { task->setList(someList()); });
        break;
    case 7:
    case 8: {
        // Among the first few tasks, so that links made apart close loops.
        TaskItem *child = tasks.isEmpty() ? nullptr : tasks.at(pick(int(std::min<qsizetype>(tasks.size(), 5))));
        TaskItem *parent = tasks.isEmpty() ? nullptr : tasks.at(pick(int(std::min<qsizetype>(tasks.size(), 5))));
        // A link that would close a loop within this store is refused here, so loops arise only
        // when installations that have not yet seen each other's links make them. The parent is
        // null only when there are no tasks, and then so is the child.
        if (!child || (parent && (parent == child || child->wouldLoopUnder(*parent))))
            break;
        changed(*child, u"parent"_s, [&] { child->setParentTask(pick(4) == 0 ? nullptr : parent); });
        // After the change, because it reads the parent the task has now. A task that was moved to
        // the top level adds no link.
        linked(*child);
        break;
    }
    case 9:
        if (task) {
            // The completion time is set and cleared along with the flag, but only the flag is
            // logged and checked. The trash case below does the same with its deletion time.
            changed(*task, u"done"_s, [&] {
                task->setIsCompleted(!task->isCompleted());
                task->setCompletedAt(task->isCompleted() ? std::optional(now) : std::nullopt);
            });
        }
        break;
    case 10:
        if (task) {
            changed(*task, u"trash"_s, [&] {
                task->setIsInTrash(!task->isInTrash());
                task->setDeletedAt(task->isInTrash() ? std::optional(now) : std::nullopt);
            });
        }
        break;
    case 11:
        // With a list at hand, two draws in three rename it; otherwise a new list is made, so that
        // an empty store soon has one.
        if (TaskList *list = any(lists); list && pick(3) > 0) {
            changed(*list, u"name"_s, [&] { list->setName(list->name() + u' ' + word); });
        } else {
            auto *made = insertSeeded(store, new TaskList(u"List "_s + word));
            for (const QString &field : fieldsOf(*made))
                logged(*made, field);
        }
        break;
    case 12:
        if (TaskList *list = any(lists)) {
            changed(*list, u"shared"_s, [&] { list->setIsShared(!list->isShared()); });
        }
        break;
    case 13:
        if (task) {
            auto *comment = insertSeeded(store, new TaskComment(u"Note "_s + word, std::nullopt, task));
            comment->setCreatedAt(now);
            logged(*comment, u"text"_s);
        }
        break;
    case 14:
        if (TaskComment *comment = any(ownComments)) {
            changed(*comment, u"text"_s, [&] { comment->setText(comment->text() + u' ' + word); });
        }
        break;
    case 15:
        if (Tag *tag = any(tags); tag && pick(2) == 0) {
            changed(*tag, u"name"_s, [&] { tag->setName(tag->name() + u' ' + word); });
        } else {
            logged(*insertSeeded(store, new Tag(u"Tag "_s + word)), u"name"_s);
        }
        break;
    case 16:
        if (task) {
            changed(*task, u"tags"_s, [&] {
                QList<Tag *> chosen;
                for (Tag *tag : tags) {
                    if (pick(2) == 0)
                        chosen.append(tag);
                }
                task->setTags(chosen);
            });
        }
        break;
    case 19:
        // Now and then, so that lists live long enough to be edited apart.
        if (TaskList *list = any(lists); list && !list->isInbox() && pick(3) == 0) {
            // The list, its tasks and what hangs under them are logged before the delete, since
            // afterwards the list can no longer be asked for its tasks.
            deleted(*list);
            for (const TaskItem *filed : list->tasks())
                deletedWithSubtree(*filed);
            SidebarOperations::deleteList(*list, sidebarState(), store);
        }
        break;
    case 20:
        if (Tag *tag = any(tags); tag && pick(3) == 0) {
            // Each of its tasks loses it, an edit of the task's tags made with the delete.
            const QList<TaskItem *> tagged = tag->tasks();
            deleted(*tag);
            SidebarOperations::deleteTag(*tag, sidebarState(), store);
            for (const TaskItem *task : tagged)
                logged(*task, u"tags"_s);
        }
        break;
    case 21:
    case 22:
        editHabit(store);
        break;
    case 23:
        pushAsOlderWriter(installation);
        break;
    case 24:
        backUpOrRestore(installation);
        break;
    default:
        // Half the time one of the account's own comments goes, if there is one; otherwise a task
        // goes with everything under it.
        if (TaskComment *comment = any(ownComments); comment && pick(2) == 0) {
            deleted(*comment);
            store.remove(comment);
        } else if (task) {
            deleteTask(store, *task);
        }
        break;
    }
    // The order matters: the rows that datedAsRecorded() reads are written by the save.
    save(store);
    datedAsRecorded(store);
}

// Makes one random edit on the partner's installation, limited to what a partner may do: change
// the shared fields, write, edit or delete comments through the task, or remove the task.
void FieldMergeSimulation::editAsPartner(int installation)
{
    m_partnerEdits = true;
    ModelContext &store = m_simulation.store(installation);
    TaskItem *task = any(storedRecords<TaskItem>(store));
    QList<TaskComment *> ownComments;
    for (TaskComment *comment : storedRecords<TaskComment>(store)) {
        if (!comment->receivedFromPartner() && comment->task())
            ownComments.append(comment);
    }
    // Until a shared task has arrived there is nothing to edit. The step ends before any further
    // draw, with nothing to save or date.
    if (!task)
        return;
    const QString word = u"p%1"_s.arg(m_random.bounded(1000));
    const QDateTime now = m_simulation.clock().now();
    switch (pick(8)) {
    case 0:
        changed(*task, u"title"_s, [&] { task->setTitle(task->title() + u' ' + word); });
        break;
    case 1:
        changed(*task, u"notes"_s, [&] { task->setNotes(word); });
        break;
    case 2:
        changed(*task, u"due"_s, [&] { task->setDueDate(std::optional(now.addDays(pick(30)))); });
        break;
    case 3:
        changed(*task, u"priority"_s, [&] { task->setPriority(pick(4)); });
        break;
    case 4:
        changed(*task, u"done"_s, [&] {
            task->setIsCompleted(!task->isCompleted());
            task->setCompletedAt(task->isCompleted() ? std::optional(now) : std::nullopt);
        });
        break;
    case 5: {
        auto *comment = insertSeeded(store, new TaskComment(u"Reply "_s + word, std::nullopt, task));
        comment->setCreatedAt(now);
        logged(*comment, u"text"_s);
        break;
    }
    case 6:
        // Logged while the task and its comments are still there. Moving it to the trash and
        // removing it from the store both count as a removal, so no edit of "trash" is logged for
        // the task.
        removeAsPartner(*task);
        if (pick(2) == 0)
            TaskActions::moveToTrash(*task, store);
        else
            store.remove(task);
        break;
    default:
        if (TaskComment *comment = any(ownComments)) {
            changed(*comment, u"text"_s, [&] { comment->setText(comment->text() + u' ' + word); });
        }
        break;
    }
    save(store);
    datedAsRecorded(store);
}

// Notes the whole subtree in m_removedByPartner, which is what lets checkPartner() accept that the
// partner lacks a task still shared. The tasks are not logged as deleted, because the account
// keeps them.
void FieldMergeSimulation::removeAsPartner(const TaskItem &task)
{
    // The user's task, with its subtasks, leaves the partner's devices for good and stays the
    // user's; the partner's own comments under it go.
    m_removedByPartner.insert(task.id());
    for (const TaskComment *comment : task.comments()) {
        if (!comment->receivedFromPartner())
            deleted(*comment);
    }
    for (const TaskItem *subtask : task.subtasks())
        removeAsPartner(*subtask);
}

// Tells whether the link from task to parent is the oldest of a loop, by walking upwards from the
// parent along links no older than it. With A under B at 10 and B under A at 20, the walk for A's
// link goes from B to A and finds the loop. For B's link it stops at A, whose link at 10 is older
// than 20. Links of equal time both count as oldest.
bool FieldMergeSimulation::isOldestOfALoop(const QUuid &task, const QUuid &parent, qint64 linkedAt) const
{
    QList<QUuid> next { parent };
    QSet<QUuid> seen { parent };
    while (!next.isEmpty()) {
        const QUuid child = next.takeLast();
        if (child == task)
            return true;
        const QHash<QUuid, qint64> links = m_parentLinks.value(child);
        for (auto link = links.cbegin(); link != links.cend(); ++link) {
            // The set of seen ids ends the walk when it meets a loop that does not contain the
            // task.
            if (link.value() >= linkedAt && !seen.contains(link.key())) {
                seen.insert(link.key());
                next.append(link.key());
            }
        }
    }
    return false;
}

bool FieldMergeSimulation::madeByPartner(const QUuid &id) const
{
    // Every field of a record is logged as it is made, by whoever made it.
    const QHash<QString, QList<Edit>> fields = m_edits.value(id);
    // Any field will do, as the first edit of each was made with the record. An id that was never
    // logged counts as not the partner's.
    return !fields.isEmpty() && !fields.cbegin()->isEmpty() && fields.cbegin()->constFirst().byPartner;
}

bool FieldMergeSimulation::editedSinceDeleted(const QUuid &id) const
{
    // Only its owner's later edit brings a deleted record back, also one that a newer edit of its
    // field replaced: the record came back with it. The partner's record the account deleted
    // (their comment on her task, deleted with it) is off her devices for good, as what the
    // partner removes stays off theirs: their later edit of it brings it back to no one.
    const bool byPartner = madeByPartner(id);
    const auto deletedAt = m_deletedAt.constFind(id);
    if (byPartner && deletedAt != m_deletedAt.cend())
        return false;
    const QHash<QString, QList<Edit>> fields = m_edits.value(id);
    // The edit has to be strictly later than the delete: with a delete at 50, an edit at 60 counts
    // and one at 50 does not. For a record that was never deleted, any edit by its owner is
    // enough. All logged edits are searched, not just the newest of each field.
    return std::any_of(fields.cbegin(), fields.cend(), [&](const QList<Edit> &edits) {
        return std::any_of(edits.cbegin(), edits.cend(), [&](const Edit &edit) {
            return edit.byPartner == byPartner && (deletedAt == m_deletedAt.cend() || edit.madeAt > *deletedAt);
        });
    });
}

// Meant for the settled state, since changes still on their way would show up as faults. It
// changes nothing, and each check adds its own texts to the list.
QStringList FieldMergeSimulation::faults() const
{
    QStringList faults = m_simulation.differences();
    checkFields(faults);
    checkPartner(faults);
    checkKeptAside(faults);
    return faults;
}

void FieldMergeSimulation::checkKeptAside(QStringList &faults) const
{
    for (int installation = 0; installation < m_simulation.installationCount(); ++installation) {
        QHash<QUuid, bool> kept;
        for (const ChangeLogEntry *row : storedRecords<ChangeLogEntry>(m_simulation.store(installation))) {
            // The exchange marks the record and returns whether it was marked before, so the first
            // row kept aside passes and each further one is a fault: three rows give two faults.
            // Rows not kept aside must not reach it, which is why that test comes first.
            if (row->keptAside() && std::exchange(kept[row->entityID()], true))
                faults.append(u"installation %1 keeps more than one change aside for %2"_s.arg(installation)
                                  .arg(UuidText::format(row->entityID())));
        }
    }
}

// Goes through every logged record and compares it with the store of installation 0. A record is
// either rightly gone, wrongly back, lost, or held, and only when held are its fields compared.
void FieldMergeSimulation::checkFields(QStringList &faults) const
{
    const ModelContext &store = m_simulation.store(0);
    const QSet<QString> passedOn = partnersEditsPassedOn();
    for (auto record = m_edits.cbegin(); record != m_edits.cend(); ++record) {
        const NewestEdits newest = newestOf(record.key(), &passedOn);
        const PersistentModel *held = findAny(store, record.key());
        if (held && m_deletedAt.contains(record.key()) && !editedSinceDeleted(record.key())) {
            QStringList edits;
            // Taken without the passed-on filter, so that the message also shows partner's edits
            // that never reached the account.
            const NewestEdits all = newestOf(record.key());
            for (auto field = all.cbegin(); field != all.cend(); ++field)
                edits.append(u"%1 %2 at %3%4"_s.arg(field.key(), field->values.join(u" or "_s))
                                 .arg(field->madeAt)
                                 .arg(field->byPartner ? u" by the partner"_s : QString()));
            faults.append(u"%1 is back after its delete at %2, with no later edit of its owner's (%3)"_s
                              .arg(UuidText::format(record.key()))
                              .arg(m_deletedAt.value(record.key()))
                              .arg(edits.join(u", "_s)));
            continue;
        }
        if (!held) {
            // A missing record is a fault only if its owner edited it after the delete, or if it
            // was never deleted. Otherwise it is rightly gone and has no fields to compare.
            if (editedSinceDeleted(record.key())) {
                QStringList edits;
                for (auto field = newest.cbegin(); field != newest.cend(); ++field)
                    edits.append(u"%1 %2"_s.arg(field.key(), field->values.join(u" or "_s)));
                faults.append(u"lost %1 (%2), edited after its delete"_s.arg(UuidText::format(record.key()),
                                                                             edits.join(u", "_s)));
            }
            continue;
        }
        for (auto field = newest.cbegin(); field != newest.cend(); ++field) {
            if (const auto fault = checkField(record.key(), field.key(), *field, valueOf(*held, field.key())))
                faults.append(*fault);
        }
    }
}

// Returns a text for a wrong value and nothing for a right one. With a delete at 50, a title
// edited at 40 is not judged, while notes the account edited at 60 have to match.
std::optional<QString> FieldMergeSimulation::checkField(const QUuid &id, const QString &field, const Edit &edit,
                                                        const QString &actual) const
{
    // A delete takes the edits made before it: the edit that brings the record back brings it as
    // its installation had it. A partner's edit that comes after the owner deleted the record is
    // dropped.
    if (const auto deletedAt = m_deletedAt.constFind(id);
        deletedAt != m_deletedAt.cend() && (edit.madeAt <= *deletedAt || edit.byPartner))
        return std::nullopt;
    const ModelContext &store = m_simulation.store(0);
    QStringList expected = edit.values;
    // Of edits of the same instant, one wins everywhere, and the parent or list it names may be
    // the one that is gone.
    if (field == u"parent" || field == u"list") {
        // Walks the edit's own values while "none" is added to the copy, so the list being read
        // does not change. The named record stays among the expected values, and "none" is
        // accepted beside it.
        for (const QString &value : edit.values) {
            const QUuid named = QUuid::fromString(value);
            // A subtask whose parent is gone is let go; the oldest link of a loop that links made
            // apart closed is dropped everywhere. A task whose list is gone is in none.
            if (value != u"none"
                && (!findAny(store, named) || (field == u"parent" && isOldestOfALoop(id, named, edit.madeAt))))
                expected.append(u"none"_s);
        }
    } else if (field == u"tags") {
        // A tag that is gone is on no task.
        for (QString &tags : expected) {
            // Taking out the tags that are gone keeps the others in sorted order, so the text can
            // still be compared with what valueOf() gives.
            QStringList kept = tags.split(u' ', Qt::SkipEmptyParts);
            kept.removeIf([&](const QString &tag) { return !findAny(store, QUuid::fromString(tag)); });
            tags = kept.join(u' ');
        }
    }
    if (expected.contains(actual))
        return std::nullopt;
    return u"%1 of %2 is %3, not its newest edit %4"_s.arg(field, UuidText::format(id), actual,
                                                           expected.join(u" or "_s));
}

// Compares the two stores directly, without the log: what the account shares has to be with the
// partner and read the same there, and nothing else may be.
void FieldMergeSimulation::checkPartner(QStringList &faults) const
{
    ModelContext &store = m_simulation.store(0);
    const ModelContext &partnerStore = m_simulation.store(partner);
    QSet<QUuid> shared;
    for (const TaskItem *task : storedRecords<TaskItem>(store)) {
        if (!task->isSharedWithPartner())
            continue;
        shared.insert(task->id());
        const TaskItem *copy = partnerStore.find<TaskItem>(task->id());
        // A shared task the partner removed may be missing. If a copy is there all the same, it is
        // compared like any other.
        if (!copy && m_removedByPartner.contains(task->id()))
            continue;
        if (!copy) {
            faults.append(u"the partner lacks shared task %1"_s.arg(UuidText::format(task->id())));
            continue;
        }
        for (const QString &field : partnerFields) {
            if (valueOf(*copy, field) != valueOf(*task, field))
                faults.append(u"the partner reads %1 of %2 as %3, not %4"_s.arg(
                    field, UuidText::format(task->id()), valueOf(*copy, field), valueOf(*task, field)));
        }
    }
    // The other direction: a copy the partner holds must be of a task the account still has and
    // still shares, so one left over from a deleted or unshared task is caught.
    for (const TaskItem *copy : storedRecords<TaskItem>(m_simulation.store(partner))) {
        if (!shared.contains(copy->id()))
            faults.append(u"the partner still has %1, which is not shared"_s.arg(UuidText::format(copy->id())));
    }
    // Nothing the owner keeps to herself.
    for (const TaskList *copy : storedRecords<TaskList>(partnerStore)) {
        const TaskList *owners = store.find<TaskList>(copy->id());
        // Lists that did not come from the account are left alone. A received one must still exist
        // with the owner and be shared.
        if (copy->receivedFromPartner() && (!owners || !owners->isShared()))
            faults.append(
                u"the partner holds list %1, which is not shared with them"_s.arg(UuidText::format(copy->id())));
    }
}
