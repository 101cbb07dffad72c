/*
 * Turns an edited record into the change that is queued for sync. One table ties each synchronised
 * entity type to its kind word, to the links other records send and to the payload keys of its own
 * links; the functions here look records up in it, and those that build a change give none for a
 * type it lacks. An absent field list stands for the whole record and an empty one for no edited
 * field, a difference that every step has to keep.
 */
#include "core/services/sync/syncchangerecorder.h"

#include "core/models/activityevent.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/models/useraccount.h"
#include "platform/store/changedproperties.h"
#include "platform/store/persistentmodel.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The entity type is held as a function and asked for at each comparison, so building the table
// doesn't call it.
struct SyncedType {
    EntityType &(*type)();
    QString kind;
    // Relations whose links the records at their other end carry in their payloads.
    QList<QByteArray> linksSentByOthers = {};
    // The payload key of each link the record's own payload carries; a stored field's key is its
    // property's name.
    QList<std::pair<QByteArray, QString>> linkKeys = {};
};

const QList<SyncedType> &syncedTypes()
{
    // Built once, at the first call. A type without a row here is not synchronised. In the task
    // row, "comments" and "subtasks" are sent from the other end, as the comment's taskID and the
    // subtask's parentID.
    static const QList<SyncedType> types {
        { &TaskItem::staticEntityType,
          u"task"_s,
          { "comments", "subtasks" },
          { { "list", u"listID"_s }, { "tags", u"tagIDs"_s }, { "parent", u"parentID"_s } } },
        { &TaskList::staticEntityType, u"list"_s, { "tasks" }, { { "group", u"groupID"_s } } },
        { &ListGroup::staticEntityType, u"group"_s, { "lists" } },
        { &Tag::staticEntityType, u"tag"_s, { "tasks" } },
        { &Habit::staticEntityType, u"habit"_s },
        { &TaskComment::staticEntityType, u"comment"_s, {}, { { "task", u"taskID"_s } } },
        { &SavedFilter::staticEntityType, u"filter"_s },
        { &TaskTemplate::staticEntityType, u"template"_s },
        { &ActivityEvent::staticEntityType, u"activity"_s },
        { &FocusSession::staticEntityType, u"focusSession"_s },
        { &UserAccount::staticEntityType, u"account"_s },
    };
    return types;
}

const SyncedType *syncedTypeOf(const PersistentModel &record)
{
    const QList<SyncedType> &types = syncedTypes();
    const auto found = std::find_if(types.cbegin(), types.cend(), [&record](const SyncedType &synced) {
        // Entity types are compared by address, so a record has to report the very object that its
        // class's staticEntityType() returns.
        return &record.entityType() == &synced.type();
    });
    // The pointer leads into the static table and stays valid after the return.
    return found == types.cend() ? nullptr : &*found;
}

std::optional<SyncChangeRecorder::Change> changeOf(const PersistentModel &record, const QString &operation)
{
    const auto kind = SyncChangeRecorder::kindOf(record);
    if (!kind)
        return std::nullopt;
    return SyncChangeRecorder::Change { *kind, record.id(), operation };
}
} // namespace

std::optional<QString> SyncChangeRecorder::kindOf(const PersistentModel &record)
{
    const SyncedType *synced = syncedTypeOf(record);
    return synced ? std::optional(synced->kind) : std::nullopt;
}

bool SyncChangeRecorder::isSynchronised(const QString &kind)
{
    const QList<SyncedType> &types = syncedTypes();
    return std::any_of(types.cbegin(), types.cend(), [&kind](const SyncedType &synced) { return synced.kind == kind; });
}

std::optional<SyncChangeRecorder::Change> SyncChangeRecorder::upsertOf(const PersistentModel &record)
{
    return changeOf(record, u"upsert"_s);
}

std::optional<SyncChangeRecorder::Change> SyncChangeRecorder::resendOf(const PersistentModel &record)
{
    auto change = upsertOf(record);
    // An empty list that is present, unlike an absent one, says that no field was edited.
    if (change)
        change->fields = QStringList();
    return change;
}

std::optional<SyncChangeRecorder::Change> SyncChangeRecorder::upsertOf(const PersistentModel &record,
                                                                       const ChangedProperties &properties)
{
    auto change = upsertOf(record);
    const SyncedType *synced = syncedTypeOf(record);
    // A change that could not name what it changed counts for every field.
    if (!change || !synced || (properties.isEverything() && properties.relations().isEmpty()))
        return change;
    QStringList keys;
    for (const QByteArray &name : properties.namedProperties())
        keys.append(QString::fromLatin1(name));
    for (const QByteArray &relation : properties.relations()) {
        // A relation without an entry adds no key: for a task, "tags" becomes "tagIDs", while
        // "subtasks" adds nothing.
        for (const auto &[link, key] : synced->linkKeys) {
            if (link == relation)
                keys.append(key);
        }
    }
    change->fields = keys;
    return change;
}

// Forms the union of both field lists without duplicates: title joined with title and notes gives
// title and notes. If either side stands for the whole record, so does the result. Kind, id and
// operation are neither compared nor changed, so the caller must pair changes that belong
// together.
void SyncChangeRecorder::Change::join(const Change &other)
{
    if (!fields || !other.fields) {
        fields.reset();
        return;
    }
    for (const QString &key : *other.fields) {
        if (!fields->contains(key))
            fields->append(key);
    }
}

std::optional<SyncChangeRecorder::Change> SyncChangeRecorder::deletionOf(const PersistentModel &record)
{
    return changeOf(record, u"delete"_s);
}

// A changed field settles it at once; otherwise one relation that this record sends itself is
// enough. For a list, "tasks" alone gives false, but "tasks" with "group" gives true. A type
// outside the table gives true even without relations.
bool SyncChangeRecorder::changesPayload(const PersistentModel &record, const ChangedProperties &properties)
{
    if (properties.hasFieldChanges())
        return true;
    const SyncedType *synced = syncedTypeOf(record);
    const QList<QByteArray> &relations = properties.relations();
    return !synced || std::any_of(relations.cbegin(), relations.cend(), [synced](const QByteArray &relation) {
        return !synced->linksSentByOthers.contains(relation);
    });
}
