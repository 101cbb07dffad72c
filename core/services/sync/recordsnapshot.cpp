#include "recordsnapshot.h"

#include "activityevent.h"
#include "focussession.h"
#include "habit.h"
#include "listgroup.h"
#include "savedfilter.h"
#include "syncdtobuilder.h"
#include "syncfetch.h"
#include "syncjson.h"
#include "syncvocabulary.h"
#include "tag.h"
#include "taskcomment.h"
#include "taskitem.h"
#include "tasklist.h"
#include "tasktemplate.h"
#include "useraccount.h"

namespace {
// The encoded record of type T, or nothing when there is none with the id.
template<typename T>
std::optional<std::optional<QByteArray>> encodedRecord(const QUuid &id, const ModelContext &context)
{
    if (const T *record = SyncFetch::byID<T>(id, context))
        return SyncJson::encode(SyncDTOBuilder::from(*record));
    return std::nullopt;
}

std::optional<std::optional<QByteArray>> encodedRecord(const QString &kind, const QUuid &id,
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
} // namespace

std::optional<QByteArray> RecordSnapshot::of(const QString &kind, const QUuid &id, const ModelContext &context)
{
    if (const auto found = encodedRecord(kind, id, context))
        return *found;
    return idOnly(id);
}

QByteArray RecordSnapshot::idOnly(const QUuid &id)
{
    return *SyncJson::encode(SyncDTO::IDOnly { id });
}
