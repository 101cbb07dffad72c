/*
 * Answers whose a stored record is, and carries an owner's id inside sync payloads. The first half
 * turns the kind text into a model type, looks the record up by id and reads its
 * received-from-partner flag. The second half works on payload bytes alone: one function writes
 * the owner into the JSON object, the other takes it out on arrival, as RemoteApplier::process
 * does before it judges a change. No state is kept between calls.
 */
#include "core/services/sync/recordowner.h"

#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/syncfetch.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/uuidtext.h"

namespace {
template<typename T> RecordOwner::Whose ownerOf(const QUuid &id, const ModelContext &context)
{
    const T *record = SyncFetch::byID<T>(id, context);
    if (!record)
        return RecordOwner::Whose::Nobody;
    return record->receivedFromPartner() ? RecordOwner::Whose::Partner : RecordOwner::Whose::User;
}

template<typename T> std::optional<QUuid> partnerAccountOf(const QUuid &id, const ModelContext &context)
{
    const T *record = SyncFetch::byID<T>(id, context);
    return record && record->receivedFromPartner() ? record->partnerAccountID() : std::nullopt;
}
} // namespace

// A kind not matched here, such as activity or account, gives Nobody even when the store holds
// that record.
RecordOwner::Whose RecordOwner::of(const QString &kind, const QUuid &id, const ModelContext &context)
{
    if (kind == SyncKind::task)
        return ownerOf<TaskItem>(id, context);
    if (kind == SyncKind::list)
        return ownerOf<TaskList>(id, context);
    if (kind == SyncKind::group)
        return ownerOf<ListGroup>(id, context);
    if (kind == SyncKind::tag)
        return ownerOf<Tag>(id, context);
    if (kind == SyncKind::habit)
        return ownerOf<Habit>(id, context);
    if (kind == SyncKind::comment)
        return ownerOf<TaskComment>(id, context);
    // Saved filters, templates and focus sessions never come from a partner: any here is the user's.
    const bool here = (kind == SyncKind::filter && SyncFetch::byID<SavedFilter>(id, context))
        || (kind == SyncKind::taskTemplate && SyncFetch::byID<TaskTemplate>(id, context))
        || (kind == SyncKind::focusSession && SyncFetch::byID<FocusSession>(id, context));
    return here ? Whose::User : Whose::Nobody;
}

// Groups and tags fall through to none even where of() says Partner, so an empty result does not
// prove that the record is the user's.
std::optional<QUuid> RecordOwner::partnerOf(const QString &kind, const QUuid &id, const ModelContext &context)
{
    if (kind == SyncKind::task)
        return partnerAccountOf<TaskItem>(id, context);
    if (kind == SyncKind::list)
        return partnerAccountOf<TaskList>(id, context);
    if (kind == SyncKind::habit)
        return partnerAccountOf<Habit>(id, context);
    // A comment's partner is its author, not a partnerAccountID as for the other kinds.
    if (kind == SyncKind::comment) {
        const TaskComment *comment = SyncFetch::byID<TaskComment>(id, context);
        return comment && comment->receivedFromPartner() ? comment->authorID() : std::nullopt;
    }
    return std::nullopt;
}

QByteArray RecordOwner::naming(const QByteArray &payload, const QUuid &owner)
{
    std::optional<QJsonObject> object = SyncJson::decodeObject(payload);
    if (!object)
        return payload;
    // Inserting replaces an owner the payload already names.
    object->insert(payloadKey, UuidText::format(owner));
    return SyncJson::encode(*object).value_or(payload);
}

// Changes the payload in place, and leaves it untouched when it is no JSON object or names no
// owner.
std::optional<QUuid> RecordOwner::takeNamed(QByteArray &payload)
{
    std::optional<QJsonObject> object = SyncJson::decodeObject(payload);
    if (!object || !object->contains(payloadKey))
        return std::nullopt;
    const std::optional<QUuid> owner = UuidText::parse(object->value(payloadKey).toString());
    // Removed even when the id did not parse, so a malformed owner is not left among the record's
    // members.
    object->remove(payloadKey);
    payload = SyncJson::encode(*object).value_or(payload);
    return owner;
}
