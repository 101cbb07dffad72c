#include "core/services/sync/recordsnapshot.h"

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
#include "core/services/records/recordcopy.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/syncfetch.h"
#include "core/services/sync/syncvocabulary.h"

namespace {
template<typename T> auto sentForm(const T &record)
{
    return RecordCopy::from(record);
}

// A partner's task that the user keeps in a list of their own that is not shared names that list
// by its id alone: the name is the user's private affair, and the owner's copy keeps the task
// where it was anyway.
RecordDTO::Task sentForm(const TaskItem &task)
{
    RecordDTO::Task record = RecordCopy::from(task);
    const TaskList *list = task.list();
    if (task.receivedFromPartner() && list && !list->receivedFromPartner() && !list->isShared())
        record.listName.reset();
    // A partner's task in no list here sits in one of theirs the user does not see: the user never
    // held that member, so the payload leaves it out instead of clearing it.
    if (task.receivedFromPartner() && !list)
        record.missingKeys.append({ QStringLiteral("listID"), QStringLiteral("listName") });
    return record;
}

// The encoded record of type T, or nothing when there is none with the id.
template<typename T>
std::optional<std::optional<QByteArray>> encodedRecord(const QUuid &id, const ModelContext &context)
{
    if (const T *record = SyncFetch::byID<T>(id, context))
        return SyncJson::encode(sentForm(*record));
    return std::nullopt;
}
} // namespace

std::optional<std::optional<QByteArray>> RecordSnapshot::ofStored(const QString &kind, const QUuid &id,
                                                                  const ModelContext &context)
{
    if (kind == SyncKind::task)
        return encodedRecord<TaskItem>(id, context);
    if (kind == SyncKind::list)
        return encodedRecord<TaskList>(id, context);
    if (kind == SyncKind::group)
        return encodedRecord<ListGroup>(id, context);
    if (kind == SyncKind::tag)
        return encodedRecord<Tag>(id, context);
    if (kind == SyncKind::habit)
        return encodedRecord<Habit>(id, context);
    if (kind == SyncKind::comment)
        return encodedRecord<TaskComment>(id, context);
    if (kind == SyncKind::filter)
        return encodedRecord<SavedFilter>(id, context);
    if (kind == SyncKind::taskTemplate)
        return encodedRecord<TaskTemplate>(id, context);
    if (kind == SyncKind::activity)
        return encodedRecord<ActivityEvent>(id, context);
    if (kind == SyncKind::focusSession)
        return encodedRecord<FocusSession>(id, context);
    if (kind == SyncKind::account)
        return encodedRecord<UserAccount>(id, context);
    return std::nullopt;
}

std::optional<QByteArray> RecordSnapshot::of(const QString &kind, const QUuid &id, const ModelContext &context)
{
    if (const auto found = ofStored(kind, id, context))
        return *found;
    return idOnly(id);
}

QByteArray RecordSnapshot::idOnly(const QUuid &id)
{
    return *SyncJson::encode(RecordDTO::IDOnly { id });
}
