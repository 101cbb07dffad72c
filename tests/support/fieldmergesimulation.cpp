#include "tests/support/fieldmergesimulation.h"

#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/sync/syncfieldclock.h"
#include "platform/uuidtext.h"
#include "tests/support/storedrecords.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
constexpr int accountInstallations = 3;
constexpr int partner = accountInstallations;
// Each installation's edits fall on their own milliseconds, so no two edits of a field tie.
constexpr qint64 timeSlots = 8;
const QStringList taskFields { u"title"_s, u"notes"_s,  u"due"_s,  u"priority"_s,
                               u"list"_s,  u"parent"_s, u"done"_s, u"trash"_s };
// What the partner reads of a shared task and may edit.
const QStringList partnerFields { u"title"_s, u"notes"_s, u"due"_s, u"priority"_s, u"done"_s, u"trash"_s };
// The payload member each of a task's fields is sent as.
const QHash<QString, QString> taskMembers { { u"title"_s, u"title"_s },      { u"notes"_s, u"notes"_s },
                                            { u"due"_s, u"dueDate"_s },      { u"priority"_s, u"priority"_s },
                                            { u"done"_s, u"isCompleted"_s }, { u"trash"_s, u"isInTrash"_s },
                                            { u"list"_s, u"listID"_s },      { u"parent"_s, u"parentID"_s } };

QString editKey(const QUuid &id, const QString &member, qint64 time)
{
    return u"%1 %2 %3"_s.arg(UuidText::format(id), member).arg(time);
}

QString idOr(const PersistentModel *record)
{
    return record ? UuidText::format(record->id()) : u"none"_s;
}

} // namespace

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
    } else if (const auto *list = qobject_cast<const TaskList *>(&record)) {
        if (field == u"name")
            return list->name();
        if (field == u"shared")
            return list->isShared() ? u"shared"_s : u"private"_s;
    } else if (const auto *comment = qobject_cast<const TaskComment *>(&record)) {
        if (field == u"text")
            return comment->text();
    }
    return u"?"_s;
}

namespace {

const PersistentModel *findAny(const ModelContext &store, const QUuid &id)
{
    if (const auto *task = store.find<TaskItem>(id))
        return task;
    if (const auto *list = store.find<TaskList>(id))
        return list;
    return store.find<TaskComment>(id);
}

void save(ModelContext &store)
{
    if (const StoreStatus saved = store.save(); !saved.isOk())
        qWarning("simulation save failed: %s", qUtf8Printable(saved.detail()));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
} // namespace

FieldMergeSimulation::FieldMergeSimulation(quint32 seed)
    : m_simulation(seed, std::make_unique<DemoCloudFolder>(), accountInstallations, 1)
    , m_random(seed)
{
}

void FieldMergeSimulation::run(int steps)
{
    const QDateTime start = m_simulation.clock().now();
    qint64 elapsed = 0;
    for (int step = 0; step < steps; ++step) {
        elapsed += 1 + m_random.bounded(4000);
        const int installation = pick(m_simulation.installationCount());
        const qint64 skew = m_simulation.clockSkew(installation) / timeSlots * timeSlots;
        m_simulation.clock().set(start.addMSecs(elapsed * timeSlots + skew + installation));
        const int roll = pick(100);
        if (roll < 70) {
            if (m_simulation.isPartners(installation))
                editAsPartner(installation);
            else
                editAsAccount(installation);
        } else if (roll < 92) {
            m_simulation.pass(installation);
        } else {
            m_simulation.setOnline(installation, !m_simulation.isOnline(installation));
        }
    }
    m_simulation.clock().set(start.addMSecs((elapsed + 1) * timeSlots + 4000));
}

void FieldMergeSimulation::logged(const PersistentModel &record, const QString &field)
{
    m_edits[record.id()][field].append(
        { valueOf(record, field), m_simulation.clock().now().toMSecsSinceEpoch(), m_partnerEditing });
}

void FieldMergeSimulation::deleteTask(ModelContext &store, TaskItem &task)
{
    // The store takes its subtasks and comments with it.
    m_deleted.insert(task.id());
    for (const TaskComment *comment : task.comments())
        m_deleted.insert(comment->id());
    for (TaskItem *subtask : task.subtasks())
        deleteTask(store, *subtask);
    if (store.find<TaskItem>(task.id()))
        store.remove(&task);
}

void FieldMergeSimulation::editAsAccount(int installation)
{
    m_partnerEditing = false;
    ModelContext &store = m_simulation.store(installation);
    const QList<TaskItem *> tasks = storedRecords<TaskItem>(store);
    const QList<TaskList *> lists = storedRecords<TaskList>(store);
    QList<TaskComment *> ownComments;
    for (TaskComment *comment : storedRecords<TaskComment>(store)) {
        if (!comment->receivedFromPartner())
            ownComments.append(comment);
    }
    const auto someList = [&]() -> TaskList * { return pick(4) == 0 ? nullptr : any(lists); };
    const QDateTime now = m_simulation.clock().now();
    const QString word = u"w%1"_s.arg(m_random.bounded(1000));
    TaskItem *task = any(tasks);
    switch (pick(16)) {
    case 0:
    case 1: {
        auto *made = store.insert(new TaskItem(u"Task "_s + word));
        made->setList(someList());
        for (const QString &field : taskFields)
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
        if (!child || (parent && (parent == child || child->wouldLoopUnder(*parent))))
            break;
        changed(*child, u"parent"_s, [&] { child->setParentTask(pick(4) == 0 ? nullptr : parent); });
        if (child->parentTask())
            m_parentLinks[child->id()].insert(child->parentTask()->id());
        break;
    }
    case 9:
        if (task) {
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
        if (TaskList *list = any(lists); list && pick(3) > 0) {
            changed(*list, u"name"_s, [&] { list->setName(list->name() + u' ' + word); });
        } else {
            auto *made = store.insert(new TaskList(u"List "_s + word));
            logged(*made, u"name"_s);
            logged(*made, u"shared"_s);
        }
        break;
    case 12:
        if (TaskList *list = any(lists)) {
            changed(*list, u"shared"_s, [&] { list->setIsShared(!list->isShared()); });
        }
        break;
    case 13:
        if (task) {
            auto *comment = store.insert(new TaskComment(u"Note "_s + word, std::nullopt, task));
            comment->setCreatedAt(now);
            logged(*comment, u"text"_s);
        }
        break;
    case 14:
        if (TaskComment *comment = any(ownComments)) {
            changed(*comment, u"text"_s, [&] { comment->setText(comment->text() + u' ' + word); });
        }
        break;
    default:
        if (TaskComment *comment = any(ownComments); comment && pick(2) == 0) {
            m_deleted.insert(comment->id());
            store.remove(comment);
        } else if (task) {
            deleteTask(store, *task);
        }
        break;
    }
    save(store);
}

void FieldMergeSimulation::editAsPartner(int installation)
{
    m_partnerEditing = true;
    ModelContext &store = m_simulation.store(installation);
    TaskItem *task = any(storedRecords<TaskItem>(store));
    QList<TaskComment *> ownComments;
    for (TaskComment *comment : storedRecords<TaskComment>(store)) {
        if (!comment->receivedFromPartner() && comment->task())
            ownComments.append(comment);
    }
    if (!task)
        return;
    const QString word = u"p%1"_s.arg(m_random.bounded(1000));
    const QDateTime now = m_simulation.clock().now();
    switch (pick(7)) {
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
        auto *comment = store.insert(new TaskComment(u"Reply "_s + word, std::nullopt, task));
        comment->setCreatedAt(now);
        logged(*comment, u"text"_s);
        break;
    }
    default:
        if (TaskComment *comment = any(ownComments)) {
            changed(*comment, u"text"_s, [&] { comment->setText(comment->text() + u' ' + word); });
        }
        break;
    }
    save(store);
}

bool FieldMergeSimulation::mayCloseLoop(const QUuid &task) const
{
    QList<QUuid> next { task };
    QSet<QUuid> seen;
    while (!next.isEmpty()) {
        const QSet<QUuid> parents = m_parentLinks.value(next.takeLast());
        for (const QUuid &parent : parents) {
            if (parent == task)
                return true;
            if (!seen.contains(parent)) {
                seen.insert(parent);
                next.append(parent);
            }
        }
    }
    return false;
}

QStringList FieldMergeSimulation::faults() const
{
    QStringList faults = m_simulation.differences();
    checkFields(faults);
    checkPartner(faults);
    return faults;
}

QSet<QString> FieldMergeSimulation::partnersEditsPassedOn() const
{
    QSet<QString> passed;
    const QUuid account = m_simulation.cloud().account().accountID;
    for (const RemoteChange &change : m_simulation.cloud().readFromOthersBy(account)) {
        const std::optional<SyncFieldClock> clock =
            change.entityKind == u"task" && change.payload ? SyncFieldClock::ofPayload(*change.payload) : std::nullopt;
        if (!clock)
            continue;
        for (const QString &member : taskMembers) {
            if (const std::optional<qint64> editedAt = clock->timeOf(member))
                passed.insert(editKey(change.entityID, member, *editedAt));
        }
    }
    return passed;
}

void FieldMergeSimulation::checkFields(QStringList &faults) const
{
    const ModelContext &store = m_simulation.store(0);
    const QSet<QString> passedOn = partnersEditsPassedOn();
    // Installations' clocks differ, so a later step may make an older edit.
    QHash<QUuid, QHash<QString, Edit>> newest;
    for (auto record = m_edits.cbegin(); record != m_edits.cend(); ++record) {
        for (auto field = record->cbegin(); field != record->cend(); ++field) {
            for (const Edit &edit : *field) {
                const QString member = taskMembers.value(field.key());
                if (edit.byPartner && !member.isEmpty()
                    && !passedOn.contains(editKey(record.key(), member, edit.madeAt)))
                    continue;
                if (const auto known = newest[record.key()].constFind(field.key());
                    known == newest[record.key()].cend() || known->madeAt < edit.madeAt)
                    newest[record.key()].insert(field.key(), edit);
            }
        }
    }
    for (auto record = newest.cbegin(); record != newest.cend(); ++record) {
        if (m_deleted.contains(record.key()))
            continue;
        const PersistentModel *held = findAny(store, record.key());
        if (!held) {
            faults.append(u"lost %1"_s.arg(UuidText::format(record.key())));
            continue;
        }
        for (auto field = record->cbegin(); field != record->cend(); ++field) {
            const QString actual = valueOf(*held, field.key());
            if (field.key() == u"parent") {
                // A subtask whose parent went is let go; a link that could close a loop may be dropped.
                const QUuid parent = QUuid::fromString(field->value);
                if (m_deleted.contains(parent) || (actual == u"none" && mayCloseLoop(record.key())))
                    continue;
            }
            if (actual != field->value)
                faults.append(u"%1 of %2 is %3, not its newest edit %4"_s.arg(
                    field.key(), UuidText::format(record.key()), actual, field->value));
        }
    }
}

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
    for (const TaskItem *copy : storedRecords<TaskItem>(m_simulation.store(partner))) {
        if (!shared.contains(copy->id()))
            faults.append(u"the partner still has %1, which is not shared"_s.arg(UuidText::format(copy->id())));
    }
}
