// The per-kind steps of RemoteApplier: decode the payload, find or create the record and write
// every field the payload carries.
#include "core/models/activityevent.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/models/useraccount.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncfetch.h"
#include "core/services/sync/syncjson.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/store/modelcontext.h"
#include "platform/textbounds.h"

using namespace Qt::StringLiterals;

namespace {
std::optional<int> narrowed(std::optional<qint64> value)
{
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

QList<int> narrowed(const QList<qint64> &values)
{
    QList<int> result;
    result.reserve(values.size());
    for (qint64 value : values)
        result.append(int(value));
    return result;
}

QString nameOr(const std::optional<QString> &name, const QString &fallback)
{
    return name && !name->isEmpty() ? *name : fallback;
}

// The record of type T with the id, inserted first with what `make` builds when there is none.
template<typename T, typename Make> T *findOrInsert(ModelContext &context, const QUuid &id, Make make)
{
    if (T *record = SyncFetch::byID<T>(id, context))
        return record;
    T *record = make();
    record->setId(id);
    return context.insert(record);
}

// The map's record, else the store's, else the one `make` builds and inserts.
template<typename T, typename Make>
T *resolveCached(QHash<QUuid, T *> &cache, ModelContext &context, const QUuid &id, Make make)
{
    if (T *cached = cache.value(id))
        return cached;
    T *record = findOrInsert<T>(context, id, make);
    cache.insert(id, record);
    return record;
}
} // namespace

TaskItem *RemoteApplier::resolveTask(const QUuid &id)
{
    if (TaskItem *cached = m_taskCache.value(id))
        return cached;
    TaskItem *task = SyncFetch::byID<TaskItem>(id, m_context);
    if (task)
        m_taskCache.insert(id, task);
    return task;
}

TaskList *RemoteApplier::resolveList(const QUuid &id, const std::optional<QString> &name)
{
    return resolveCached(m_listCache, m_context, id, [&] {
        auto *list = new TaskList(m_cut.name(nameOr(name, u"Shared List"_s)), u"4772FA"_s, u"list.bullet"_s, 0, false);
        list->setIsShared(true);
        return list;
    });
}

ListGroup *RemoteApplier::resolveGroup(const QUuid &id, const std::optional<QString> &name)
{
    return resolveCached(m_groupCache, m_context, id,
                         [&] { return new ListGroup(m_cut.name(nameOr(name, u"Shared"_s)), 0); });
}

Tag *RemoteApplier::resolveTag(const QUuid &id, const std::optional<QString> &name)
{
    return resolveCached(m_tagCache, m_context, id,
                         [&] { return new Tag(m_cut.name(nameOr(name, u"Tag"_s)), u"35C759"_s); });
}

bool RemoteApplier::applyTask(const QByteArray &payload, const std::optional<QUuid> &authorID,
                              const QDateTime &editTime)
{
    const auto dto = SyncJson::decode<SyncDTO::Task>(payload);
    if (!dto)
        return false;
    if (dto->availabilityOnly.value_or(false)) {
        applyBusyBlock(*dto, authorID);
        return false;
    }
    TaskItem *task = resolveTask(dto->id);
    if (!task) {
        task = new TaskItem(dto->title);
        task->setId(dto->id);
        m_context.insert(task);
        m_taskCache.insert(dto->id, task);
    }
    task->setTitle(m_cut.name(dto->title));
    task->setNotes(m_cut.note(dto->notes));
    task->setIsCompleted(dto->isCompleted);
    task->setCompletedAt(dto->completedAt);
    task->setWontDo(dto->wontDo.value_or(false));
    task->setCreatedAt(dto->createdAt);
    task->setModifiedAt(dto->modifiedAt);
    task->setDueDate(dto->dueDate);
    task->setHasDueTime(dto->hasDueTime);
    task->setDurationMinutes(narrowed(dto->durationMinutes));
    task->setEstimatedPomos(int(dto->estimatedPomos.value_or(0)));
    task->setStartDate(dto->startDate);
    task->setPriority(int(dto->priority));
    task->setIsInTrash(dto->isInTrash);
    task->setDeletedAt(dto->deletedAt);
    task->setIsPinned(dto->isPinned);
    task->setSortOrder(dto->sortOrder);
    task->setRecurrenceData(dto->recurrenceData);
    task->setReminderOffsets(dto->reminderOffsets);
    task->setIsShared(dto->isShared);
    task->setAssigneeID(dto->assigneeID);
    task->setCreatorID(dto->creatorID);
    task->setSharesAvailability(dto->sharesAvailability.value_or(false));
    task->setHadAvailabilityShadow(dto->hadAvailabilityShadow.value_or(false));
    task->setAttachmentPaths(dto->attachmentPaths);
    task->setDependencyIDs(dto->dependencyIDs);
    task->setList(dto->listID ? resolveList(*dto->listID, dto->listName) : nullptr);
    QList<Tag *> tags;
    for (qsizetype i = 0; i < dto->tagIDs.size(); ++i) {
        const std::optional<QString> name =
            dto->tagNames && i < dto->tagNames->size() ? std::optional(dto->tagNames->at(i)) : std::nullopt;
        tags.append(resolveTag(dto->tagIDs.at(i), name));
    }
    task->setTags(tags);
    TaskItem *parent = dto->parentID ? resolveTask(*dto->parentID) : nullptr;
    // A refused parent leaves the task with the one it has here.
    if (!parent || admitParent(*task, *parent, editTime))
        task->setParentTask(parent);
    return dto->parentID && !parent;
}

bool RemoteApplier::admitParent(TaskItem &task, TaskItem &parent, const QDateTime &editTime)
{
    if (!task.wouldLoopUnder(parent))
        return true;
    if (&parent == &task)
        return false;
    // The loop is the new link and the links from the parent up to the task. Every device that
    // meets it weighs the same links by the same times, so all drop the same one.
    struct Link {
        TaskItem *child;
        qint64 editMSecs;
    };
    const auto isOlder = [](const Link &a, const Link &b) {
        return a.editMSecs != b.editMSecs ? a.editMSecs < b.editMSecs : a.child->id() < b.child->id();
    };
    Link oldest { &task, editTime.toMSecsSinceEpoch() };
    for (TaskItem *child = &parent; child != &task; child = child->parentTask()) {
        const std::optional<QDateTime> latest = m_outbox.historyOf(SyncKind::task.toString(), child->id()).latest;
        const Link local { child, (latest ? *latest : child->modifiedAt()).toMSecsSinceEpoch() };
        if (isOlder(local, oldest))
            oldest = local;
    }
    m_overruledParents.append(oldest.child->id());
    if (oldest.child == &task)
        return false;
    oldest.child->setParentTask(nullptr);
    return true;
}

void RemoteApplier::applyBusyBlock(const SyncDTO::Task &shadow, const std::optional<QUuid> &authorID)
{
    // The user's own shadow, from this device or another, never becomes a busy block.
    const bool ownTask =
        (shadow.availabilitySourceID && SyncFetch::byID<TaskItem>(*shadow.availabilitySourceID, m_context))
        || (authorID && *authorID == m_me);
    if (ownTask || !shadow.dueDate) {
        if (SharedBusyBlock *block = SyncFetch::byID<SharedBusyBlock>(shadow.id, m_context))
            m_context.remove(block);
        return;
    }
    SharedBusyBlock *block = findOrInsert<SharedBusyBlock>(m_context, shadow.id, [&] {
        return new SharedBusyBlock(shadow.id, *shadow.dueDate, shadow.hasDueTime, narrowed(shadow.durationMinutes),
                                   shadow.modifiedAt);
    });
    block->setStart(*shadow.dueDate);
    block->setHasTime(shadow.hasDueTime);
    block->setDurationMinutes(narrowed(shadow.durationMinutes));
    block->setModifiedAt(shadow.modifiedAt);
    if (authorID)
        block->setOwnerAccountID(authorID);
}

void RemoteApplier::applyList(const QByteArray &payload)
{
    const auto dto = SyncJson::decode<SyncDTO::List>(payload);
    if (!dto)
        return;
    TaskList *list = resolveList(dto->id, dto->name);
    list->setName(m_cut.name(dto->name));
    list->setColorHex(m_cut.name(dto->colorHex));
    list->setIcon(m_cut.name(dto->icon));
    list->setSortOrder(dto->sortOrder);
    list->setIsInbox(dto->isInbox);
    list->setIsShared(dto->isShared);
    list->setGroup(dto->groupID ? resolveGroup(*dto->groupID, dto->groupName) : nullptr);
}

void RemoteApplier::applyGroup(const QByteArray &payload)
{
    const auto dto = SyncJson::decode<SyncDTO::Group>(payload);
    if (!dto)
        return;
    ListGroup *group = resolveGroup(dto->id, dto->name);
    group->setName(m_cut.name(dto->name));
    group->setSortOrder(dto->sortOrder);
    group->setIsExpanded(dto->isExpanded);
}

void RemoteApplier::applyTag(const QByteArray &payload)
{
    const auto dto = SyncJson::decode<SyncDTO::Tag>(payload);
    if (!dto)
        return;
    Tag *tag = resolveTag(dto->id, dto->name);
    tag->setName(m_cut.name(dto->name));
    tag->setColorHex(m_cut.name(dto->colorHex));
}

void RemoteApplier::applyHabit(const QByteArray &payload)
{
    const auto dto = SyncJson::decode<SyncDTO::Habit>(payload);
    if (!dto)
        return;
    Habit *habit = findOrInsert<Habit>(m_context, dto->id, [&] { return new Habit(dto->name); });
    habit->setName(m_cut.name(dto->name));
    habit->setIcon(m_cut.name(dto->icon));
    habit->setColorHex(m_cut.name(dto->colorHex));
    habit->setCreatedAt(dto->createdAt);
    habit->setSortOrder(dto->sortOrder);
    habit->setScheduledWeekdays(narrowed(dto->scheduledWeekdays));
    habit->setCheckInDays(dto->checkInDays);
    habit->setIsArchived(dto->isArchived);
    habit->setDailyTarget(int(dto->dailyTarget));
    habit->setWeeklyGoalDays(narrowed(dto->weeklyGoalDays));
    habit->setReminderMinutes(narrowed(dto->reminderMinutes));
    habit->setIsShared(dto->isShared);
}

bool RemoteApplier::applyComment(const QByteArray &payload, const std::optional<QUuid> &authorID)
{
    const auto dto = SyncJson::decode<SyncDTO::Comment>(payload);
    if (!dto)
        return false;
    TaskComment *comment =
        findOrInsert<TaskComment>(m_context, dto->id, [&] { return new TaskComment(dto->text, dto->authorID); });
    comment->setText(m_cut.note(dto->text));
    comment->setAuthorID(dto->authorID);
    comment->setCreatedAt(dto->createdAt);
    // Once a partner's change has carried it, the comment is never the user's own, whatever
    // author it names.
    if (authorID && *authorID != m_me)
        comment->setReceivedFromPartner(true);
    TaskItem *task = dto->taskID ? resolveTask(*dto->taskID) : nullptr;
    comment->setTask(task);
    return dto->taskID && !task;
}

void RemoteApplier::applyFilter(const QByteArray &payload)
{
    const auto dto = SyncJson::decode<SyncDTO::Filter>(payload);
    if (!dto)
        return;
    SavedFilter *filter = findOrInsert<SavedFilter>(m_context, dto->id, [&] { return new SavedFilter(dto->name); });
    filter->setName(m_cut.name(dto->name));
    filter->setIcon(m_cut.name(dto->icon));
    filter->setColorHex(m_cut.name(dto->colorHex));
    filter->setSortOrder(dto->sortOrder);
    filter->setCriteriaData(dto->criteriaData);
}

void RemoteApplier::applyTemplate(const QByteArray &payload)
{
    const auto dto = SyncJson::decode<SyncDTO::Template>(payload);
    if (!dto)
        return;
    TaskTemplate *taskTemplate =
        findOrInsert<TaskTemplate>(m_context, dto->id, [&] { return new TaskTemplate(dto->name); });
    taskTemplate->setName(m_cut.name(dto->name));
    taskTemplate->setIcon(m_cut.name(dto->icon));
    taskTemplate->setSortOrder(dto->sortOrder);
    taskTemplate->setPayloadData(dto->payloadData);
}

void RemoteApplier::applyActivity(const QByteArray &payload)
{
    const auto dto = SyncJson::decode<SyncDTO::Activity>(payload);
    if (!dto || SyncFetch::byID<ActivityEvent>(dto->id, m_context))
        return;
    auto *event = new ActivityEvent(dto->entityKind, dto->entityID, m_cut.name(dto->entityTitle), dto->action,
                                    m_cut.note(dto->detail), dto->authorID, dto->isShared);
    event->setId(dto->id);
    event->setCreatedAt(dto->createdAt);
    m_context.insert(event);
}

void RemoteApplier::applyFocusSession(const QByteArray &payload)
{
    const auto dto = SyncJson::decode<SyncDTO::FocusSession>(payload);
    if (!dto)
        return;
    FocusSession *session =
        findOrInsert<FocusSession>(m_context, dto->id, [&] { return new FocusSession(dto->startedAt, dto->kind); });
    session->setStartedAt(dto->startedAt);
    session->setEndedAt(dto->endedAt);
    session->setDurationSeconds(int(dto->durationSeconds));
    session->setKind(dto->kind);
    session->setTaskID(dto->taskID);
    session->setTaskTitle(m_cut.name(dto->taskTitle));
    session->setSubjectName(m_cut.name(dto->subjectName));
    session->setListID(dto->listID);
    session->setListName(m_cut.name(dto->listName));
    session->setPlantID(dto->plantID);
    session->setCompleted(dto->completed);
    session->setWithered(dto->withered);
    session->setPointsEarned(int(dto->pointsEarned));
}

void RemoteApplier::applyAccount(const QByteArray &payload, const std::optional<QUuid> &authorID)
{
    const auto dto = SyncJson::decode<SyncDTO::Account>(payload);
    if (!dto)
        return;
    UserAccount *account = findOrInsert<UserAccount>(
        m_context, dto->id, [&] { return new UserAccount(dto->email, dto->displayName, dto->colorHex, false); });
    account->setEmail(dto->email);
    account->setDisplayName(m_cut.name(dto->displayName));
    account->setColorHex(m_cut.name(dto->colorHex));
    // Only the local account's own devices may say which row is the user.
    if (dto->isMe && authorID && *authorID == m_me)
        account->setIsMe(true);
    m_accountNames.insert(dto->id, dto->displayName);
}
