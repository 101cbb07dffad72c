/*
 * Turns local edits of records into changes for the sync engine. One table pairs each synchronised
 * entity type with its kind word; kindOf and isSynchronised both read it, so they cannot disagree.
 * upsertOf and deletionOf build a change as plain values, and record or recordLater hands it to
 * the shared engine, at once or from the event loop.
 */
#include "syncchangerecorder.h"

#include "activityevent.h"
#include "focussession.h"
#include "habit.h"
#include "listgroup.h"
#include "persistentmodel.h"
#include "savedfilter.h"
#include "syncengine.h"
#include "tag.h"
#include "taskcomment.h"
#include "taskitem.h"
#include "tasklist.h"
#include "tasktemplate.h"
#include "useraccount.h"

#include <QCoreApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// The type is kept as a function, called only when a record is compared with it, not when the
// table is built.
struct SyncedType {
    EntityType &(*type)();
    QString kind;
};

const QList<SyncedType> &syncedTypes()
{
    // The words must stay equal to those in SyncKind, which are compared exactly.
    static const QList<SyncedType> types {
        { &TaskItem::staticEntityType, u"task"_s },
        { &TaskList::staticEntityType, u"list"_s },
        { &ListGroup::staticEntityType, u"group"_s },
        { &Tag::staticEntityType, u"tag"_s },
        { &Habit::staticEntityType, u"habit"_s },
        { &TaskComment::staticEntityType, u"comment"_s },
        { &SavedFilter::staticEntityType, u"filter"_s },
        { &TaskTemplate::staticEntityType, u"template"_s },
        { &ActivityEvent::staticEntityType, u"activity"_s },
        { &FocusSession::staticEntityType, u"focusSession"_s },
        { &UserAccount::staticEntityType, u"account"_s },
    };
    return types;
}

std::optional<SyncChangeRecorder::Change> changeOf(const PersistentModel &record, const QString &operation)
{
    const auto kind = SyncChangeRecorder::kindOf(record);
    if (!kind)
        return std::nullopt;
    // Kind and id are copied out, so a change made before a deletion stays usable once the record
    // is gone.
    return SyncChangeRecorder::Change { *kind, record.id(), operation };
}
} // namespace

std::optional<QString> SyncChangeRecorder::kindOf(const PersistentModel &record)
{
    for (const SyncedType &synced : syncedTypes()) {
        // Types are told apart by address, not by content.
        if (&record.entityType() == &synced.type())
            return synced.kind;
    }
    return std::nullopt;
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

std::optional<SyncChangeRecorder::Change> SyncChangeRecorder::deletionOf(const PersistentModel &record)
{
    return changeOf(record, u"delete"_s);
}

void SyncChangeRecorder::record(const Change &change)
{
    SyncEngine::shared().recordChange(change.kind, change.entityID, change.operation);
}

void SyncChangeRecorder::recordLater(const QList<Change> &changes)
{
    if (changes.isEmpty())
        return;
    QObject *context = QCoreApplication::instance();
    // Without an application object there is nothing to tie the timer to, so the changes are
    // recorded at once.
    if (!context) {
        SyncEngine::shared().recordChanges(changes);
        return;
    }
    // The lambda holds its own copy of the list, as the caller has returned by the time it runs.
    // If the application object goes first, the call is dropped.
    QTimer::singleShot(0, context, [changes] { SyncEngine::shared().recordChanges(changes); });
}
