// SyncEngine's partner state, account deletion and full re-upload.
#include "core/models/changelogentry.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/partnerlink.h"
#include "core/models/savedfilter.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/models/useraccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/changesetrecorder.h"
#include "core/services/sync/partnerholdings.h"
#include "core/services/sync/partnerreconciliation.h"
#include "core/services/sync/syncengine.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "platform/userdefaults.h"
#include "platform/uuidtext.h"

using namespace Qt::StringLiterals;

namespace {
// The counter behind this runs across all record kinds, so 300 lists and 250 tasks cause one save,
// at the 100th task.
constexpr qsizetype reuploadSaveEvery = 400;
// clearBackfillMarkers goes through these names, so a marker stored under a name missing here
// would outlive a clearing.
const QStringList syncMethods { u"azure"_s, u"supabase"_s, u"custom"_s, u"demo"_s, u"icloud"_s };

// The key holds both account and method, so each pair has its own marker: an account moved from
// "azure" to "supabase" is queued in full once more.
QString backfillKey(const SyncSession &session, const QString &method)
{
    return u"sync.backfilled."_s + UuidText::format(session.accountID) + u'.' + method;
}

// Records whose text begins with this are the app's own sample data and stay local.
bool isSample(const QString &text)
{
    return text.startsWith(u"ST\u00B7"_s);
}

// Returns false only when a periodic save fails. Entries since the last multiple of 400 are left
// unsaved for the caller: of 950 records, 800 are saved here and 150 wait for the caller's own
// save.
template<typename T, typename Skip> bool queueAll(ModelContext &context, QStringView kind, Skip skip, qsizetype &count)
{
    for (T *record : context.fetch<T>().valueOr({})) {
        if (skip(*record))
            continue;
        // The entry carries no payload, so buildBatch reads the record from the store when the
        // pass runs and sends its state at that time, or a delete if it is gone by then.
        auto *entry = context.insert(
            new ChangeLogEntry(kind.toString(), record->id(), SyncOperation::upsert.toString(), std::nullopt));
        // The record's own edit time, so an old copy uploaded again loses to newer edits elsewhere.
        if constexpr (requires { record->modifiedAt(); })
            entry->setTimestamp(record->modifiedAt());
        if (++count % reuploadSaveEvery == 0 && !context.save().isOk())
            return false;
    }
    return true;
}

// Removes without saving, so that the caller can commit several types with one save.
template<typename T> void removeAll(ModelContext &context)
{
    for (T *record : context.fetch<T>().valueOr({}))
        context.remove(record);
}
} // namespace

void SyncEngine::setPartners(const QList<PartnerConnection> &connections, bool known)
{
    // Only the first connection gives the state and profile; the others are reachable through
    // m_partnerConnections alone.
    const QString state = connections.isEmpty() ? noPartner : connections.first().status;
    const std::optional<SyncSession> profile =
        connections.isEmpty() ? std::nullopt : std::optional(connections.first().partner);
    // The known flag is compared too: when the server first confirms an empty list, nothing else
    // differs, yet listeners must still hear of it.
    if (connections == m_partnerConnections && state == m_partnerState && profile == m_partnerProfile
        && known == m_partnersKnown)
        return;
    m_partnerConnections = connections;
    m_partnerState = state;
    m_partnerProfile = profile;
    m_partnersKnown = known;
    Q_EMIT partnerChanged();
}

void SyncEngine::followPartners()
{
    // Until the server has listed the partners, an empty list would end every pairing.
    if (!m_partnersKnown || !m_container || !m_changeSetRecorder)
        return;
    ModelContext &context = m_container->mainContext();
    // Read before reconcile touches the links, so the ended ones are judged on what the store held
    // when the list came in.
    const QList<PartnerLink *> ended =
        PartnerReconciliation::endedLinks(context.fetch<PartnerLink>().valueOr({}), m_partnerConnections);
    if (!ended.isEmpty()) {
        // Only "active" connections count here; one in any other state does not make a remaining
        // partner.
        const bool othersLeft = std::any_of(m_partnerConnections.cbegin(), m_partnerConnections.cend(),
                                            [](const PartnerConnection &c) { return c.status == u"active"; });
        // What goes is no edit of the user's, for their other devices let go of it themselves.
        ChangeSetRecorder::PullScope quiet(*m_changeSetRecorder);
        for (PartnerLink *link : ended)
            PartnerHoldings::release(*link, othersLeft, context);
    }
    PartnerReconciliation::reconcile(m_session, m_partnerConnections, context);
}

// followPartners runs even when the fetch was throttled or failed; it then works from the list
// last received.
QCoro::Task<> SyncEngine::refreshPartnerState(bool force)
{
    QPointer<SyncEngine> self(this);
    co_await fetchPartners(force);
    if (self)
        followPartners();
}

QCoro::Task<> SyncEngine::fetchPartners(bool force)
{
    if (!m_backend || !m_session) {
        // Known is set to false along with the empty list, so followPartners does not take being
        // signed out for the end of every pairing.
        setPartners({}, false);
        co_return;
    }
    const QDateTime now = Clock::now();
    // An unforced call inside the interval keeps the current list. syncNow forces the fetch until
    // a list has arrived once.
    if (!force && m_lastPartnerRefresh
        && m_lastPartnerRefresh->msecsTo(now) < std::chrono::milliseconds(partnerRefreshInterval).count())
        co_return;
    // Stamped before the request goes out, so unforced calls made while it is under way return at
    // once, and a failed request also uses up the interval.
    m_lastPartnerRefresh = now;
    QPointer<SyncEngine> self(this);
    const auto connections = co_await m_backend->partnerConnections(*m_session);
    // On failure the earlier list and its known flag stay as they are. The self check covers an
    // engine destroyed while the request was waiting.
    if (self && connections.isOk())
        setPartners(connections.value(), true);
}

// The connection is taken by value because the coroutine outlives the call expression; a reference
// could dangle once it suspends.
QCoro::Task<SyncResult<void>> SyncEngine::disconnect(PartnerConnection connection)
{
    if (!m_backend || !m_session)
        co_return {};
    QPointer<SyncEngine> self(this);
    const SyncResult<void> result = co_await m_backend->disconnectPartner(connection.id, *m_session);
    // Forced, since a refresh made moments ago would otherwise throttle this one and leave the
    // ended connection in the list. The caller gets the outcome of the disconnect, not of the
    // refresh.
    if (result.isOk() && self)
        co_await refreshPartnerState(true);
    co_return result;
}

QCoro::Task<SyncResult<void>> SyncEngine::respond(PartnerConnection connection, bool accept)
{
    if (!m_backend || !m_session)
        co_return {};
    QPointer<SyncEngine> self(this);
    const SyncResult<void> result = co_await m_backend->respondToInvite(accept, connection.id, *m_session);
    // Refreshed only after the server took the answer; the new status comes from its list and is
    // not set here.
    if (result.isOk() && self)
        co_await refreshPartnerState(true);
    co_return result;
}

QCoro::Task<SyncResult<void>> SyncEngine::deleteAccount()
{
    if (!m_backend || !m_session)
        co_return SyncBackendError::unauthorized();
    QPointer<SyncEngine> self(this);
    const SyncResult<void> result = co_await m_backend->deleteAccount(*m_session);
    // The server goes first: if it refuses, the session and the local rows are left untouched.
    if (!result.isOk() || !self)
        co_return result;
    qCInfo(lcSync, "account deleted server-side");
    setSession(std::nullopt);
    if (m_container) {
        ModelContext &context = m_container->mainContext();
        // Only partner links and shared busy blocks are removed here; tasks, lists and other
        // records are not.
        removeAll<PartnerLink>(context);
        removeAll<SharedBusyBlock>(context);
        // A failed save is only logged, because the account is already gone on the server and the
        // result reports that.
        if (const StoreStatus saved = context.save(); !saved.isOk())
            qCWarning(lcSync, "removing partner rows failed to save: %s", qUtf8Printable(saved.detail()));
    }
    co_return result;
}

// Queues an upsert for the user's records once per account and method. The entries go out through
// the ordinary outbox push of syncNow.
void SyncEngine::enqueueFullReupload()
{
    if (!m_settings.syncEnabled() || !m_session || !m_container)
        return;
    const QString marker = backfillKey(*m_session, m_settings.syncBackend());
    if (defaults().value(marker) == QVariant(true))
        return;
    ModelContext &context = m_container->mainContext();
    const auto none = [](const auto &) { return false; };
    qsizetype count = 0;
    // The chain stops at the first failed save, and count runs on through all kinds. A comment
    // without a task is queued, as there is no title to mark it as sample data.
    const bool queued =
        queueAll<ListGroup>(context, SyncKind::group, none, count)
        && queueAll<TaskList>(
            context, SyncKind::list, [](const TaskList &l) { return isSample(l.name()); }, count)
        && queueAll<Tag>(
            context, SyncKind::tag, [](const Tag &t) { return isSample(t.name()); }, count)
        && queueAll<TaskItem>(
            context, SyncKind::task, [](const TaskItem &t) { return isSample(t.title()); }, count)
        && queueAll<TaskComment>(
            context, SyncKind::comment, [](const TaskComment &c) { return c.task() && isSample(c.task()->title()); },
            count)
        && queueAll<Habit>(
            context, SyncKind::habit, [](const Habit &h) { return isSample(h.name()); }, count)
        && queueAll<SavedFilter>(context, SyncKind::filter, none, count)
        && queueAll<TaskTemplate>(context, SyncKind::taskTemplate, none, count)
        && queueAll<FocusSession>(
            context, SyncKind::focusSession, [](const FocusSession &f) { return isSample(f.subjectName()); }, count)
        && queueAll<UserAccount>(context, SyncKind::account, none, count);
    // The last save covers the up to 399 entries queued since the previous one. On failure the
    // marker stays unset, so the next call goes through the records again.
    if (!queued || !context.save().isOk()) {
        qCCritical(lcSync, "backfill save failed \u2014 will retry on the next sign-in");
        return;
    }
    // Set only after the save succeeded; set earlier, a failed save would leave records unqueued
    // while later calls return at the marker check.
    defaults().setValue(marker, true);
    qCInfo(lcSync, "backfill queued %lld entities", qlonglong(count));
    recountPending();
    requestSync();
}

// Lets enqueueFullReupload run again for this account under each listed method. It must be called
// while the session is still set, as the keys are built from its account ID.
void SyncEngine::clearBackfillMarkers()
{
    if (!m_session)
        return;
    for (const QString &method : syncMethods)
        defaults().remove(backfillKey(*m_session, method));
}
