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
#include "core/services/sync/syncfetch.h"
#include "core/services/sync/syncvocabulary.h"

namespace {
template<typename T> RecordOwner::Whose ownerOf(const QUuid &id, const ModelContext &context)
{
    const T *record = SyncFetch::byID<T>(id, context);
    if (!record)
        return RecordOwner::Whose::Nobody;
    return record->receivedFromPartner() ? RecordOwner::Whose::Partner : RecordOwner::Whose::User;
}
} // namespace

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
