/*
 * Turns the changes that a ModelContext publishes into entries for the SyncEngine. Each published
 * batch is filtered, translated by SyncChangeRecorder and handed over in one call. While a
 * PullScope is alive, batches are ignored, so that changes made inside it are not queued for
 * sending.
 */
#include "changesetrecorder.h"

#include "activityevent.h"
#include "modelchanges.h"
#include "modelcontext.h"
#include "syncchangerecorder.h"
#include "syncengine.h"

namespace {
// Activity entries are the user's own history; only those of shared items are synchronised.
bool staysLocal(const PersistentModel &record)
{
    // The cast gives null for a record of another type, which therefore doesn't stay local.
    const auto *event = qobject_cast<const ActivityEvent *>(&record);
    return event && !event->isShared();
}
} // namespace

ChangeSetRecorder::ChangeSetRecorder(ModelContext &context, SyncEngine &engine, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_engine(engine)
{
    connect(&context, &ModelContext::changesPublished, this, &ChangeSetRecorder::record);
}

void ChangeSetRecorder::record(const ModelChanges &changes)
{
    if (m_pullDepth > 0)
        return;
    QList<SyncChangeRecorder::Change> queued;
    const auto queue = [&queued](const std::optional<SyncChangeRecorder::Change> &change) {
        if (change)
            queued.append(*change);
    };
    for (const EntityType *type : changes.types()) {
        for (const PersistentModel *record : changes.inserted(*type)) {
            if (!staysLocal(*record))
                queue(SyncChangeRecorder::upsertOf(*record));
        }
        for (const ModelChanges::Update &update : changes.updated(*type)) {
            // An update that touches no property of the synchronised payload queues nothing.
            if (!staysLocal(*update.record) && SyncChangeRecorder::changesPayload(*update.record, update.properties))
                queue(SyncChangeRecorder::upsertOf(*update.record));
        }
        for (const ModelChanges::Deletion &deletion : changes.deleted(*type)) {
            if (const auto change = SyncChangeRecorder::deletionOf(*deletion.record))
                queued.append({ change->kind, deletion.id, change->operation });
        }
    }
    m_engine.recordChanges(queued);
}

ChangeSetRecorder::PullScope::PullScope(ChangeSetRecorder &recorder)
    : m_recorder(recorder)
{
    // Changes still pending from before the scope are published while recording is on; raising the
    // depth first would lose them.
    m_recorder.m_context.publishChanges();
    ++m_recorder.m_pullDepth;
}

ChangeSetRecorder::PullScope::~PullScope()
{
    // The reverse order holds here: the scope's own changes are published while still ignored.
    // Counting the depth lets scopes nest, and recording resumes when the outermost ends.
    m_recorder.m_context.publishChanges();
    --m_recorder.m_pullDepth;
}
