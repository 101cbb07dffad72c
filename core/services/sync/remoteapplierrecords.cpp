// The per-kind steps of RemoteApplier: decode the payload, find or create the record, write every
// field the payload carries and resolve its relations.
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
#include "core/services/records/recordcopy.h"
#include "core/services/records/recordfields.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncfetch.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/store/modelcontext.h"
#include "platform/textbounds.h"

#include <QCoreApplication>
#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace {
// Clamps to 0..INT_MAX before the cast, so an out-of-range count can't wrap: -5 becomes 0 and
// 3000000000 becomes 2147483647. An absent value stays absent and doesn't turn into zero.
std::optional<int> narrowed(std::optional<qint64> value)
{
    return value ? std::optional<int>(int(std::clamp<qint64>(*value, 0, INT_MAX))) : std::nullopt;
}

// An empty name counts as a missing one, so both give the fallback.
QString nameOr(const std::optional<QString> &name, const QString &fallback)
{
    return name && !name->isEmpty() ? *name : fallback;
}

// The record of type T with the id, inserted first with what `make` builds when there is none.
template<typename T, typename Make> T *findOrInsert(ModelContext &context, const QUuid &id, Make make)
{
    // `make` runs only when the store has no such record, so whatever it sets is a starting value
    // and never overwrites a stored record.
    if (T *record = SyncFetch::byID<T>(id, context))
        return record;
    T *record = make();
    // The record must carry the sender's id before it is stored, or the next lookup by that id
    // would miss it and insert a second one.
    record->setId(id);
    return context.insert(record);
}

// Whether the change may be applied: a record that lacks a member its kind needs may update the
// stored record, never make one.
template<typename T, typename Record> bool mayApply(const Record &dto, const ModelContext &context)
{
    return RecordFields::isComplete(dto) || SyncFetch::byID<T>(dto.id, context);
}

// The map's record, else the store's, else the one `make` builds and inserts.
template<typename T, typename Make>
T *resolveCached(QHash<QUuid, T *> &cache, ModelContext &context, const QUuid &id, Make make)
{
    // An id that isn't in the map gives a null pointer here, which falls through to the store.
    if (T *cached = cache.value(id))
        return cached;
    T *record = findOrInsert<T>(context, id, make);
    cache.insert(id, record);
    return record;
}
} // namespace

// Makes no placeholder, unlike the resolvers for lists, groups and tags: a task that isn't here
// gives null, and callers report the link as waiting. A miss isn't cached, so a task that arrives
// later is found by the next call.
TaskItem *RemoteApplier::resolveTask(const QUuid &id)
{
    if (TaskItem *cached = m_taskCache.value(id))
        return cached;
    TaskItem *task = SyncFetch::byID<TaskItem>(id, m_context);
    if (task)
        m_taskCache.insert(id, task);
    return task;
}

// True when the record is absent here and the outbox history says the user deleted it. Any kind
// other than list is looked up as a tag, so pass only those two kinds. applyTask asks this before
// resolveList or resolveTag, which would otherwise create the deleted record again.
bool RemoteApplier::wentByUser(const QString &kind, const QUuid &id)
{
    const bool here = kind == SyncKind::list ? SyncFetch::byID<TaskList>(id, m_context) != nullptr
                                             : SyncFetch::byID<Tag>(id, m_context) != nullptr;
    return !here && m_outbox.historyOf(kind, id).deletedByUser;
}

TaskList *RemoteApplier::resolveList(const QUuid &id, const std::optional<QString> &name)
{
    return resolveCached(m_listCache, m_context, id, [&] {
        // Inside the maker, so field times are forgotten only for a list about to be created; an
        // existing list keeps its own.
        forgetFieldTimes(SyncKind::list.toString(), id);
        auto *list = new TaskList(m_cut.name(nameOr(name, u"Shared List"_s)), u"4772FA"_s, u"list.bullet"_s, 0, false);
        list->setIsShared(true);
        list->setReceivedFromPartner(m_partner.has_value());
        list->setPartnerAccountID(m_partner);
        return list;
    });
}

ListGroup *RemoteApplier::resolveGroup(const QUuid &id, const std::optional<QString> &name)
{
    return resolveCached(m_groupCache, m_context, id, [&] {
        forgetFieldTimes(SyncKind::group.toString(), id);
        auto *group = new ListGroup(m_cut.name(nameOr(name, u"Shared"_s)), 0);
        group->setReceivedFromPartner(m_partner.has_value());
        return group;
    });
}

Tag *RemoteApplier::resolveTag(const QUuid &id, const std::optional<QString> &name)
{
    return resolveCached(m_tagCache, m_context, id, [&] {
        forgetFieldTimes(SyncKind::tag.toString(), id);
        auto *tag = new Tag(m_cut.name(nameOr(name, u"Tag"_s)), u"35C759"_s);
        tag->setReceivedFromPartner(m_partner.has_value());
        return tag;
    });
}

// Returns true when a link could not be made yet: a list or tag the user deleted, or a parent that
// isn't here. False doesn't mean the task was applied, since an unreadable, availability-only or
// incomplete payload gives false too.
bool RemoteApplier::applyTask(const QByteArray &payload, const std::optional<QUuid> &authorID,
                              const QDateTime &parentEditTime, const RecordCopy::Fields &fields)
{
    const auto dto = SyncJson::decode<RecordDTO::Task>(payload);
    if (!dto)
        return false;
    // Handled before any task lookup, so an availability-only payload ends as a busy block and
    // never as a task.
    if (dto->availabilityOnly.value_or(false)) {
        applyBusyBlock(*dto, authorID);
        return false;
    }
    TaskItem *task = resolveTask(dto->id);
    if (!task && !RecordFields::isComplete(*dto))
        return false;
    // A partner's edit of the user's own task moves it only into a list the user has, and under a
    // parent that is here: what the partner keeps to themselves must not take it out of sight.
    const bool usersOwn = task && m_partner && !task->receivedFromPartner();
    // Ownership is worked out above, before this creation, so a task first brought by a partner
    // doesn't count as the user's own and takes its links freely.
    if (!task) {
        task = new TaskItem(dto->title);
        task->setId(dto->id);
        task->setReceivedFromPartner(m_partner.has_value());
        task->setPartnerAccountID(m_partner);
        m_context.insert(task);
        m_taskCache.insert(dto->id, task);
    }
    RecordCopy::apply(*dto, *task, m_cut, fields);
    // Both tests are needed: the caller must allow the field and the payload must carry it. A
    // payload without the field leaves the list alone, while one that carries it empty takes the
    // task out of its list.
    const bool takesList = fields.has(u"listID"_s) && RecordFields::carries(*dto, u"listID");
    bool linkWaits = false;
    if (takesList && (!usersOwn || (dto->listID && userHasList(*dto->listID)))) {
        // A list the user deleted stays deleted: the task is left without a list and the link is
        // reported as waiting.
        linkWaits = dto->listID && wentByUser(SyncKind::list.toString(), *dto->listID);
        task->setList(dto->listID && !linkWaits ? resolveList(*dto->listID, dto->listName) : nullptr);
    } else if (takesList && (dto->listID || task->list())) {
        // Where it stays comes first, so that a feed row cut short still names the list.
        const TaskList *kept = task->list();
        // Reached only when a partner's move of the user's own task is refused. When neither the
        // payload nor the task has a list, nothing differs and no note is made.
        noteKept(
            SyncKind::task.toString(), task->id(), task->title(),
            kept
                ? QCoreApplication::translate("RemoteApplier", "stays in “%1”; they moved it to a list you don’t share")
                      .arg(kept->name())
                : QCoreApplication::translate("RemoteApplier", "stays here; they moved it to a list you don’t share"));
    }
    if (fields.has(u"tagIDs"_s) && RecordFields::carries(*dto, u"tagIDs")) {
        QList<Tag *> tags;
        // Names pair with ids by position and may run short: with three ids and two names, the
        // third tag gets no name and, if it has to be made, is called "Tag".
        for (qsizetype i = 0; i < dto->tagIDs.size(); ++i) {
            const std::optional<QString> name =
                dto->tagNames && i < dto->tagNames->size() ? std::optional(dto->tagNames->at(i)) : std::nullopt;
            if (wentByUser(SyncKind::tag.toString(), dto->tagIDs.at(i)))
                linkWaits = true;
            else
                tags.append(resolveTag(dto->tagIDs.at(i), name));
        }
        // Replaces the whole set, so a tag the payload leaves out is taken off the task. Deleted
        // tags are skipped without holding back the others.
        task->setTags(tags);
    }
    if (!fields.has(u"parentID"_s) || !RecordFields::carries(*dto, u"parentID"))
        return linkWaits;
    TaskItem *parent = dto->parentID ? resolveTask(*dto->parentID) : nullptr;
    // The user's own task keeps its present parent here, and the unknown parent isn't reported as
    // waiting.
    if (usersOwn && dto->parentID && !parent)
        return linkWaits;
    // A refused parent leaves the task at the top, as on every device that meets the same loop.
    if (!parent || admitParent(*task, *parent, parentEditTime))
        task->setParentTask(parent);
    // A parent refused by admitParent is present, so it doesn't count as waiting; only a missing
    // one does.
    return linkWaits || (dto->parentID && !parent);
}

// Tells whether the task may go under the parent, and breaks a loop by dropping its oldest link.
// If that is the new link, the answer is false. Otherwise the other child is detached first, so
// the caller can set the new parent without closing a loop.
bool RemoteApplier::admitParent(TaskItem &task, TaskItem &parent, const QDateTime &editTime)
{
    if (!task.wouldLoopUnder(parent))
        return true;
    // A task named as its own parent has no other link to weigh, so it is refused outright.
    if (&parent == &task)
        return false;
    // The loop is the new link and the links from the parent up to the task. Every device that
    // meets it weighs the same links by the same times, so all drop the same one.
    struct Link {
        TaskItem *child;
        qint64 editMSecs;
    };
    // Equal times are settled by id, because the order of the walk differs with the link that
    // arrives last.
    const auto isOlder = [](const Link &a, const Link &b) {
        return a.editMSecs != b.editMSecs ? a.editMSecs < b.editMSecs : a.child->id() < b.child->id();
    };
    Link oldest { &task, editTime.toMSecsSinceEpoch() };
    // Climbs from the parent and stops at the task, which wouldLoopUnder has found above it. Say A
    // moves under C at 500, while C went under B at 300 and B under A at 400. The walk weighs C
    // and B, C's link is oldest, so C goes to the top and A may go under it.
    for (TaskItem *child = &parent; child != &task; child = child->parentTask()) {
        const std::optional<qint64> linked =
            m_outbox.historyOf(SyncKind::task.toString(), child->id()).clock.timeOf(u"parentID"_s);
        // Without a recorded time for the parent link, the record's own modification time stands
        // in.
        const Link local { child, linked ? *linked : child->modifiedAt().toMSecsSinceEpoch() };
        if (isOlder(local, oldest))
            oldest = local;
    }
    // Dated one millisecond after the link it undoes, 301 for a link from 300, and not by the
    // present clock. Each device gets the same date, and a later move still carries a later time.
    const QDateTime droppedAt = QDateTime::fromMSecsSinceEpoch(oldest.editMSecs + 1, Qt::UTC);
    m_overruledParents.append({ oldest.child->id(), droppedAt });
    holdLinkTime(SyncKind::task.toString(), u"parentID"_s, oldest.child->id(), droppedAt);
    oldest.child->setParentTask(nullptr);
    return oldest.child != &task;
}

void RemoteApplier::applyBusyBlock(const RecordDTO::Task &shadow, const std::optional<QUuid> &authorID)
{
    // The user's own shadow, from this device or another, never becomes a busy block.
    const bool ownTask =
        (shadow.availabilitySourceID && SyncFetch::byID<TaskItem>(*shadow.availabilitySourceID, m_context))
        || (authorID && *authorID == m_me);
    // Without a due date there is no time to show as busy, so a block stored earlier is removed.
    if (ownTask || !shadow.dueDate) {
        if (SharedBusyBlock *block = SyncFetch::byID<SharedBusyBlock>(shadow.id, m_context))
            m_context.remove(block);
        return;
    }
    SharedBusyBlock *block = findOrInsert<SharedBusyBlock>(m_context, shadow.id, [&] {
        return new SharedBusyBlock(shadow.id, *shadow.dueDate, shadow.hasDueTime, narrowed(shadow.durationMinutes),
                                   shadow.modifiedAt);
    });
    // The setters serve a block that was already stored; a new one has these values from its
    // constructor.
    block->setStart(*shadow.dueDate);
    block->setHasTime(shadow.hasDueTime);
    block->setDurationMinutes(narrowed(shadow.durationMinutes));
    block->setModifiedAt(shadow.modifiedAt);
    if (authorID)
        block->setOwnerAccountID(authorID);
}

void RemoteApplier::applyList(const QByteArray &payload, const RecordCopy::Fields &fields)
{
    const auto dto = SyncJson::decode<RecordDTO::List>(payload);
    if (!dto)
        return;
    // Looks without creating, because completeness and ownership must be settled before
    // resolveList may insert anything.
    TaskList *list = resolveExistingList(dto->id);
    if (!list && !RecordFields::isComplete(*dto))
        return;
    const bool usersOwn = list && m_partner && !list->receivedFromPartner();
    if (!list)
        list = resolveList(dto->id, dto->name);
    RecordCopy::apply(*dto, *list, m_cut, fields);
    if (!fields.has(u"groupID"_s) || !RecordFields::carries(*dto, u"groupID"))
        return;
    if (!usersOwn) {
        list->setGroup(dto->groupID ? resolveGroup(*dto->groupID, dto->groupName) : nullptr);
        return;
    }
    // A partner's change files the user's own list only in one of the user's own folders.
    ListGroup *group = dto->groupID ? SyncFetch::byID<ListGroup>(*dto->groupID, m_context) : nullptr;
    // An empty, unknown or partner-made folder leaves the user's list where it is.
    if (group && !group->receivedFromPartner())
        list->setGroup(group);
}

void RemoteApplier::applyGroup(const QByteArray &payload, const RecordCopy::Fields &fields)
{
    const auto dto = SyncJson::decode<RecordDTO::Group>(payload);
    // Checked before resolveGroup, which would insert a group even for a partial record.
    if (!dto || !mayApply<ListGroup>(*dto, m_context))
        return;
    ListGroup *group = resolveGroup(dto->id, dto->name);
    RecordCopy::apply(*dto, *group, m_cut, fields);
}

void RemoteApplier::applyTag(const QByteArray &payload, const RecordCopy::Fields &fields)
{
    const auto dto = SyncJson::decode<RecordDTO::Tag>(payload);
    if (!dto || !mayApply<Tag>(*dto, m_context))
        return;
    Tag *tag = resolveTag(dto->id, dto->name);
    RecordCopy::apply(*dto, *tag, m_cut, fields);
}

void RemoteApplier::applyHabit(const QByteArray &payload, const RecordCopy::Fields &fields)
{
    const auto dto = SyncJson::decode<RecordDTO::Habit>(payload);
    if (!dto || !mayApply<Habit>(*dto, m_context))
        return;
    // The partner marks are set only on creation, so a partner's edit of the user's own habit
    // doesn't change whose it is.
    Habit *habit = findOrInsert<Habit>(m_context, dto->id, [&] {
        auto *created = new Habit(dto->name);
        created->setReceivedFromPartner(m_partner.has_value());
        created->setPartnerAccountID(m_partner);
        return created;
    });
    RecordCopy::apply(*dto, *habit, m_cut, fields);
}

bool RemoteApplier::applyComment(const QByteArray &payload, const RecordCopy::Fields &fields)
{
    const auto dto = SyncJson::decode<RecordDTO::Comment>(payload);
    if (!dto || !mayApply<TaskComment>(*dto, m_context))
        return false;
    // A comment a partner's change brought here is never the user's own, whatever author it names.
    TaskComment *comment = findOrInsert<TaskComment>(m_context, dto->id, [&] {
        auto *created = new TaskComment(dto->text, dto->authorID);
        created->setReceivedFromPartner(m_partner.has_value());
        return created;
    });
    RecordCopy::apply(*dto, *comment, m_cut, fields);
    if (!fields.has(u"taskID"_s) || !RecordFields::carries(*dto, u"taskID"))
        return false;
    TaskItem *task = dto->taskID ? resolveTask(*dto->taskID) : nullptr;
    // A comment whose task isn't here is kept without one, and the return value tells the caller
    // that the link waits.
    comment->setTask(task);
    return dto->taskID && !task;
}

void RemoteApplier::applyFilter(const QByteArray &payload, const RecordCopy::Fields &fields)
{
    const auto dto = SyncJson::decode<RecordDTO::Filter>(payload);
    if (!dto || !mayApply<SavedFilter>(*dto, m_context))
        return;
    SavedFilter *filter = findOrInsert<SavedFilter>(m_context, dto->id, [&] { return new SavedFilter(dto->name); });
    RecordCopy::apply(*dto, *filter, m_cut, fields);
}

void RemoteApplier::applyTemplate(const QByteArray &payload, const RecordCopy::Fields &fields)
{
    const auto dto = SyncJson::decode<RecordDTO::Template>(payload);
    if (!dto || !mayApply<TaskTemplate>(*dto, m_context))
        return;
    TaskTemplate *taskTemplate =
        findOrInsert<TaskTemplate>(m_context, dto->id, [&] { return new TaskTemplate(dto->name); });
    RecordCopy::apply(*dto, *taskTemplate, m_cut, fields);
}

void RemoteApplier::applyActivity(const QByteArray &payload)
{
    const auto dto = SyncJson::decode<RecordDTO::Activity>(payload);
    // Events are only ever added: one already stored is left untouched, so receiving it twice
    // changes nothing.
    if (!dto || !RecordFields::isComplete(*dto) || SyncFetch::byID<ActivityEvent>(dto->id, m_context))
        return;
    auto *event = new ActivityEvent();
    event->setId(dto->id);
    // Filled before it is inserted, so the event enters the store with its fields in place.
    RecordCopy::apply(*dto, *event, m_cut);
    m_context.insert(event);
}

void RemoteApplier::applyFocusSession(const QByteArray &payload, const RecordCopy::Fields &fields)
{
    const auto dto = SyncJson::decode<RecordDTO::FocusSession>(payload);
    if (!dto || !mayApply<FocusSession>(*dto, m_context))
        return;
    FocusSession *session =
        findOrInsert<FocusSession>(m_context, dto->id, [&] { return new FocusSession(dto->startedAt, dto->kind); });
    RecordCopy::apply(*dto, *session, m_cut, fields);
}

void RemoteApplier::applyAccount(const QByteArray &payload, const std::optional<QUuid> &authorID)
{
    const auto dto = SyncJson::decode<RecordDTO::Account>(payload);
    if (!dto || !mayApply<UserAccount>(*dto, m_context))
        return;
    // A new row starts as not being the user; the author check below decides whether it is marked.
    UserAccount *account = findOrInsert<UserAccount>(
        m_context, dto->id, [&] { return new UserAccount(dto->email, dto->displayName, dto->colorHex, false); });
    RecordCopy::apply(*dto, *account, m_cut);
    // Only the local account's own devices may say which row is the user.
    if (dto->isMe && authorID && *authorID == m_me)
        account->setIsMe(true);
    m_accountNames.insert(dto->id, dto->displayName);
}
