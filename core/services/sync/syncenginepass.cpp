// The sync pass of SyncEngine: push the outbox, pull, apply, advance the cursor.
#include "core/models/changelogentry.h"
#include "core/models/taskitem.h"
#include "core/services/records/synctimestamp.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/availabilityshadow.h"
#include "core/services/sync/inboxelection.h"
#include "core/services/sync/quorvalecloud.h"
#include "core/services/sync/recordowner.h"
#include "core/services/sync/recordsnapshot.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/signedinuser.h"
#include "core/services/sync/syncengine.h"
#include "core/services/sync/syncfetch.h"
#include "core/services/sync/syncfieldclock.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncrowbound.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "platform/userdefaults.h"
#include "platform/uuidtext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {
QString accountKey(const QString &prefix, const SyncSession &session)
{
    return prefix + UuidText::format(session.accountID);
}

std::optional<QDateTime> storedDate(const UserDefaults &defaults, const QString &key)
{
    const auto value = defaults.value(key);
    if (!value || value->typeId() != QMetaType::QDateTime || !value->toDateTime().isValid())
        return std::nullopt;
    return value->toDateTime();
}

std::optional<QByteArray> deletePayload(const QDateTime &timestamp)
{
    return QJsonDocument(QJsonObject { { u"deletedAt"_s, SyncTimestamp::formatFractional(timestamp) },
                                       { SyncDelete::removedKey.toString(), true } })
        .toJson(QJsonDocument::Compact);
}

RemoteChange outgoing(const ChangeLogEntry &entry, const QString &kind, const QUuid &id, const QString &operation,
                      const std::optional<QByteArray> &payload, const SyncSession &session, const QUuid &device)
{
    return {
        kind, id, operation, payload, entry.timestamp(), entry.timestamp(), std::nullopt, session.accountID, device
    };
}

// Later in the back end's order: by time, then by row id as text.
bool isLater(const RemoteChange &a, const RemoteChange &b)
{
    if (a.updatedAt != b.updatedAt)
        return a.updatedAt > b.updatedAt;
    return a.rowID.value_or(QString()) > b.rowID.value_or(QString());
}

// The newest of the changes a pull brought and the rows it stepped over, none when there are none.
const RemoteChange *newestOf(const QList<RemoteChange> &pulled, const QList<RemoteChange> &skipped)
{
    const RemoteChange *newest = nullptr;
    for (const QList<RemoteChange> *changes : { &pulled, &skipped }) {
        for (const RemoteChange &change : *changes) {
            if (!newest || isLater(change, *newest))
                newest = &change;
        }
    }
    return newest;
}

// What this device has read of each current partner's own rows: "done" once it read them from
// the start, else where its reading stands.
const QString doneKey = u"done"_s;
const QString cursorKey = u"cursor"_s;
const QString cursorIDKey = u"cursorID"_s;
} // namespace

void SyncEngine::loadCursor(const SyncSession &session)
{
    m_pullCursor = storedDate(defaults(), accountKey(u"sync.cursor."_s, session));
    const auto cursorID = defaults().value(accountKey(u"sync.cursorID."_s, session));
    m_pullCursorID = cursorID ? std::optional(cursorID->toString()) : std::nullopt;
    m_caughtUpAt = storedDate(defaults(), accountKey(u"sync.caughtUp."_s, session));
    const auto completed = storedDate(defaults(), accountKey(u"sync.completed."_s, session));
    if (completed != m_lastSyncAt) {
        m_lastSyncAt = completed;
        Q_EMIT lastSyncAtChanged();
    }
}

SyncEngine::Batch SyncEngine::buildBatch(ModelContext &context, const QList<ChangeLogEntry *> &entries,
                                         const SyncSession &session) const
{
    const QUuid device = QuorvaleCloud::installID(defaults());
    const QString task = SyncKind::task.toString();
    const QString upsert = SyncOperation::upsert.toString();
    const QString remove = SyncOperation::remove.toString();
    Batch batch;
    QList<RemoteChange> shadows;
    QSet<QUuid> touched;
    {
        // The shadow flag is the engine's own bookkeeping, not an edit to send back.
        ChangeSetRecorder::PullScope quiet(*m_changeSetRecorder);
        for (const ChangeLogEntry *entry : entries) {
            if (entry->entityKind() != SyncKind::task)
                continue;
            const QUuid shadowID = AvailabilityShadow::shadowID(entry->entityID());
            const auto withdrawal = [&] {
                return outgoing(*entry, task, shadowID, remove, RecordSnapshot::of(task, shadowID, context), session,
                                device);
            };
            if (entry->operation() == SyncOperation::remove) {
                shadows.append(withdrawal());
                continue;
            }
            TaskItem *source = SyncFetch::byID<TaskItem>(entry->entityID(), context);
            if (!source)
                continue;
            const auto payload =
                AvailabilityShadow::wants(*source) ? AvailabilityShadow::payload(*source) : std::nullopt;
            if (payload) {
                shadows.append(outgoing(*entry, task, shadowID, upsert, payload, session, device));
                source->setHadAvailabilityShadow(true);
                touched.insert(entry->entityID());
            } else if (source->hadAvailabilityShadow()) {
                shadows.append(withdrawal());
                source->setHadAvailabilityShadow(false);
                touched.insert(entry->entityID());
            }
        }
    }
    for (ChangeLogEntry *entry : entries) {
        QString operation = entry->operation();
        std::optional<QByteArray> payload;
        if (operation == SyncOperation::remove) {
            payload = deletePayload(entry->timestamp());
        } else {
            payload = touched.contains(entry->entityID()) ? std::nullopt : entry->payloadData();
            if (!payload) {
                const auto stored = RecordSnapshot::ofStored(entry->entityKind(), entry->entityID(), context);
                // Deleted since the edit was recorded, perhaps while sync was off: the others must
                // drop it too, not make a blank record of its id.
                if (!stored) {
                    operation = remove;
                    payload = deletePayload(entry->timestamp());
                } else {
                    payload = *stored;
                }
            }
            if (!payload) {
                // Sending it empty would tell the others nothing; it waits for a record that encodes.
                qCWarning(lcSync, "%s %s left unsent: its record cannot be encoded",
                          qUtf8Printable(entry->entityKind()), qUtf8Printable(UuidText::format(entry->entityID())));
                ++batch.unbuildable;
                continue;
            }
        }
        batch.changes.append(
            outgoing(*entry, entry->entityKind(), entry->entityID(), operation, payload, session, device));
        batch.sent.append(entry);
    }
    // Each record goes with when each of its fields was edited, so the others take only newer ones.
    // One the servers would refuse for good stays here, so it holds back nothing sent with it.
    for (qsizetype i = batch.changes.size() - 1; i >= 0; --i) {
        RemoteChange &change = batch.changes[i];
        if (change.operation != SyncOperation::upsert || !change.payload)
            continue;
        const SyncRecordHistory history = m_outbox->historyOf(change.entityKind, change.entityID);
        change.payload = history.stamped(*change.payload);
        const bool usersOwn =
            RecordOwner::of(change.entityKind, change.entityID, context) != RecordOwner::Whose::Partner;
        if (const std::optional<qint64> ownersEdit = history.ownersNewestEdit(usersOwn))
            change.payload = SyncFieldClock::withOwnerEdit(*change.payload, *ownersEdit);
        if (const std::optional<QUuid> partner = RecordOwner::partnerOf(change.entityKind, change.entityID, context))
            change.payload = RecordOwner::naming(*change.payload, *partner);
        if (SyncRowBound::fits(*change.payload))
            continue;
        qCWarning(lcSync, "%s %s left unsent: its %lld bytes are more than the servers keep",
                  qUtf8Printable(change.entityKind), qUtf8Printable(UuidText::format(change.entityID)),
                  qlonglong(SyncRowBound::measured(*change.payload)));
        batch.tooLarge.prepend(SyncRowBound::recordName(*change.payload));
        batch.changes.removeAt(i);
        batch.sent.removeAt(i);
    }
    batch.changes.append(shadows);
    return batch;
}

std::optional<int> SyncEngine::applyPulled(ModelContext &context, const QList<RemoteChange> &pulled,
                                           const SyncSession &session)
{
    QSet<QUuid> partners;
    for (const PartnerConnection &connection : std::as_const(m_partnerConnections)) {
        if (connection.status == u"active")
            partners.insert(connection.partner.accountID);
    }
    RemoteApplier applier(context, session.accountID, *m_outbox, m_settings, std::move(partners), m_caughtUpAt);
    {
        ChangeSetRecorder::PullScope quiet(*m_changeSetRecorder);
        if (!applier.applyBatch(pulled).isOk())
            return std::nullopt;
    }
    // Devices that each seeded an Inbox before they met keep the first one seeded, as edits of
    // the user's own.
    if (InboxElection::settle(context, *m_outbox)) {
        if (const StoreStatus saved = context.save(); !saved.isOk())
            qCWarning(lcSync, "keeping one Inbox is not saved yet: %s", qUtf8Printable(saved.detail()));
    }
    // A link dropped to break a loop is this device's edit, made just after the dropped link: a
    // newer edit of the task elsewhere must not lose to it.
    for (const RemoteApplier::OverruledParent &overruled : applier.overruledParents()) {
        if (SyncFetch::byID<TaskItem>(overruled.taskID, context))
            recordChanges({ { SyncKind::task.toString(), overruled.taskID, SyncOperation::upsert.toString(),
                              QStringList { u"parentID"_s } } },
                          overruled.droppedAt);
    }
    // A delete a partner may have missed goes again, dated as it was made: no newer edit made
    // elsewhere loses to it.
    for (const RemoteApplier::DeletedRecord &deleted : applier.deletedAgain())
        recordChanges({ { deleted.kind, deleted.id, SyncOperation::remove.toString() } }, deleted.deletedAt);
    // A list the user's only partner left is shared with nobody: the user's own edit, made then.
    for (const RemoteApplier::LeftList &left : applier.listsLeft()) {
        recordChanges({ { SyncKind::list.toString(), left.listID, SyncOperation::upsert.toString(),
                          QStringList { u"isShared"_s } } },
                      left.leftAt);
    }
    // Where a change carried an older edit of a field than this device has, its sender may lack
    // the newer one: the record goes again, as a re-send that edits nothing.
    QList<SyncChangeRecorder::Change> resends;
    for (const RemoteApplier::Record &record : applier.newerHere())
        resends.append({ record.kind, record.id, SyncOperation::upsert.toString(), QStringList() });
    recordChanges(resends);
    Q_EMIT pulledChangesApplied();
    QList<QUuid> tasks;
    for (const RemoteChange &change : pulled) {
        if (change.entityKind == u"task")
            tasks.append(change.entityID);
    }
    if (!tasks.isEmpty())
        Q_EMIT tasksPulled(tasks);
    return applier.textsCut();
}

void SyncEngine::advanceCursor(const RemoteChange &newest, const SyncSession &session)
{
    if (m_pullCursor && newest.updatedAt < *m_pullCursor)
        return;
    m_pullCursor = newest.updatedAt;
    m_pullCursorID = newest.rowID;
    defaults().setValue(accountKey(u"sync.cursor."_s, session), newest.updatedAt);
    const QString idKey = accountKey(u"sync.cursorID."_s, session);
    if (newest.rowID)
        defaults().setValue(idKey, *newest.rowID);
    else
        defaults().remove(idKey);
}

QCoro::Task<std::optional<SyncEngine::PartnerReading>>
SyncEngine::readNewPartners(quint64 pass, SyncSession session, QPointer<SyncBackend> backend, bool wholePull)
{
    PartnerReading reading;
    if (!m_partnersKnown || !m_container)
        co_return reading;
    QPointer<SyncEngine> self(this);
    const QString key = accountKey(u"sync.partnersRead."_s, session);
    const QVariantMap stored = defaults().value(key).value_or(QVariant()).toMap();
    // A pairing that ended leaves nothing here: a later one reads that partner from the start again.
    QVariantMap read;
    QList<QUuid> unread;
    for (const PartnerConnection &connection : std::as_const(m_partnerConnections)) {
        if (connection.status != u"active")
            continue;
        const QString id = UuidText::format(connection.partner.accountID);
        // A pull from the start reads what every partner wrote with the rest.
        read.insert(id, wholePull ? QVariantMap { { doneKey, true } } : stored.value(id).toMap());
        if (!read.value(id).toMap().value(doneKey).toBool())
            unread.append(connection.partner.accountID);
    }
    if (read != stored)
        defaults().setValue(key, read);
    ModelContext &context = m_container->mainContext();
    for (const QUuid &partner : std::as_const(unread)) {
        const QString id = UuidText::format(partner);
        QVariantMap progress = read.value(id).toMap();
        const std::optional<QDateTime> since =
            progress.contains(cursorKey) ? std::optional(progress.value(cursorKey).toDateTime()) : std::nullopt;
        const std::optional<QString> sinceID =
            progress.contains(cursorIDKey) ? std::optional(progress.value(cursorIDKey).toString()) : std::nullopt;
        const auto pulled = co_await backend->pullWrittenBy(partner, since, sinceID, session);
        if (!self || !backend)
            co_return std::nullopt;
        if (!pulled.isOk()) {
            passFailed(pass, session, pulled.error());
            co_return std::nullopt;
        }
        const bool cut = backend->lastPullWasCut();
        const QList<RemoteChange> skipped = backend->lastPullSkipped();
        if (!pulled.value().isEmpty()) {
            const std::optional<int> applied = applyPulled(context, pulled.value(), session);
            if (!applied) {
                setStatus(
                    SyncStatus::error(tr("Changes from the cloud could not be saved; they will be fetched again.")));
                co_return std::nullopt;
            }
            reading.textsCut += *applied;
        }
        reading.skipped.append(skipped);
        if (const RemoteChange *newest = newestOf(pulled.value(), skipped)) {
            progress = { { cursorKey, newest->updatedAt } };
            if (newest->rowID)
                progress.insert(cursorIDKey, *newest->rowID);
        }
        if (cut)
            reading.cut = true;
        else
            progress = { { doneKey, true } };
        read.insert(id, progress);
        defaults().setValue(key, read);
    }
    if (!unread.isEmpty())
        sendAgainWhatPartnersEdited(context);
    co_return reading;
}

void SyncEngine::sendAgainWhatPartnersEdited(const ModelContext &context)
{
    // A new partner reads what the user wrote; a partner's edit she took of her records is in no
    // row of hers, so those records go again, as re-sends that edit nothing.
    QList<SyncChangeRecorder::Change> resends;
    QSet<std::pair<QString, QUuid>> queued;
    for (const ChangeLogEntry *row : context.fetch<ChangeLogEntry>().valueOr({})) {
        const std::pair<QString, QUuid> record { row->entityKind(), row->entityID() };
        if (row->byPartner() && !queued.contains(record)
            && RecordSnapshot::ofStored(record.first, record.second, context)) {
            queued.insert(record);
            resends.append({ record.first, record.second, SyncOperation::upsert.toString(), QStringList() });
        }
    }
    recordChanges(resends);
}

void SyncEngine::passFailed(quint64 pass, const SyncSession &session, const SyncBackendError &error)
{
    qCWarning(lcSync, "sync failed: %s", qUtf8Printable(error.localizedDescription()));
    // A pass that a newer request ended still failed; only a later pass that got through, or a
    // different session, makes its failure old news.
    if (pass < m_lastSucceededPass || !m_session || m_session->accountID != session.accountID)
        return;
    // A server that can't be reached is asked again by the next pass, which the polling or the
    // live feed asks for: the user has nothing to do.
    if (error.isOutage())
        showOutage();
    else
        setStatus(SyncStatus::error(error.localizedDescription()));
}

QCoro::Task<> SyncEngine::syncNow()
{
    const bool enabled = m_settings.syncEnabled();
    if (!enabled || !m_backend || !m_session || !m_container) {
        qCInfo(lcSync, "syncNow skipped: enabled=%d backend=%d session=%d", int(enabled), int(bool(m_backend)),
               int(bool(m_session)));
        co_return;
    }
    if (!m_isOnline) {
        updateStatus();
        co_return;
    }
    // The pass keeps what it started with, even when the engine's values change while it waits.
    const quint64 generation = m_generation;
    const SyncSession session = *m_session;
    QPointer<SyncBackend> backend = m_backend.get();
    QPointer<SyncEngine> self(this);
    ModelContext &context = m_container->mainContext();
    const auto cancelled = [&] { return !self || !backend || m_generation != generation; };
    const quint64 pass = ++m_passesStarted;
    // A failure stays in view while the next passes try again, until one of them gets through.
    if (m_status.kind() != SyncStatus::Kind::Error)
        setStatus(SyncStatus::syncing());
    if (!m_sessionConfirmed) {
        const bool confirmed = co_await confirmSession(pass, session, backend);
        if (!confirmed || cancelled())
            co_return;
    }

    FetchDescriptor<ChangeLogEntry> waiting;
    waiting.predicate = [](const ChangeLogEntry &e) { return !e.synced(); };
    waiting.sortBy = { SortDescriptor<ChangeLogEntry>::by(&ChangeLogEntry::timestamp) };
    const QList<ChangeLogEntry *> entries = context.fetch(waiting).valueOr({});
    qCInfo(lcSync, "syncNow: %lld pending", qlonglong(entries.size()));
    std::optional<SyncStatus> unsent;
    // Whether the server may lack a row is read from when it was sent against when a pull last
    // caught up, both on this device's clock, which may be set back: neither time goes back, so
    // what was sent before a pull reads so and what was sent after it does too.
    std::optional<QDateTime> sentAt;
    if (!entries.isEmpty()) {
        const Batch batch = buildBatch(context, entries, session);
        unsent = unsentError(batch);
        if (!batch.changes.isEmpty()) {
            const SyncResult<void> pushed = co_await backend->push(batch.changes, session);
            if (!self || !backend)
                co_return;
            if (!pushed.isOk()) {
                passFailed(pass, session, pushed.error());
                co_return;
            }
            qCInfo(lcSync, "pushed %lld changes", qlonglong(batch.changes.size()));
            // Stored by the back end, so synced even when a newer request has cancelled the pass.
            sentAt = m_caughtUpAt ? std::max(Clock::now(), m_caughtUpAt->addMSecs(1)) : Clock::now();
            for (ChangeLogEntry *entry : batch.sent) {
                entry->setSynced(true);
                entry->setSentAt(*sentAt);
            }
            if (const StoreStatus saved = context.save(); !saved.isOk())
                qCWarning(lcSync, "marking pushed entries failed to save: %s", qUtf8Printable(saved.detail()));
        }
    }
    if (cancelled())
        co_return;
    // Whose changes count is the server's list of partners as it stands, asked for before the
    // first pull of a session and at most every 30 s after.
    co_await fetchPartners(!m_partnersKnown);
    if (cancelled())
        co_return;

    const bool wholePull = !m_pullCursor;
    const auto pulled = co_await backend->pull(m_pullCursor, m_pullCursorID, session);
    if (!self || !backend)
        co_return;
    if (!pulled.isOk()) {
        passFailed(pass, session, pulled.error());
        co_return;
    }
    if (cancelled())
        co_return;
    const bool pullCut = backend->lastPullWasCut();
    QList<RemoteChange> skipped = backend->lastPullSkipped();
    int textsCut = 0;
    if (!pulled.value().isEmpty()) {
        const std::optional<int> applied = applyPulled(context, pulled.value(), session);
        if (!applied) {
            setStatus(SyncStatus::error(tr("Changes from the cloud could not be saved; they will be fetched again.")));
            co_return;
        }
        textsCut = *applied;
    }
    if (const RemoteChange *newest = newestOf(pulled.value(), skipped))
        advanceCursor(*newest, session);
    // What a new partner wrote before the pairing is behind the cursor: it is read from the start,
    // judged as any other change.
    // Like the pull's own changes, they are applied whatever requests came since: those recorded
    // while applying among them.
    const std::optional<PartnerReading> partners = co_await readNewPartners(pass, session, backend, wholePull);
    if (!partners)
        co_return;
    textsCut += partners->textsCut;
    skipped.append(partners->skipped);

    followPartners();
    m_lastSucceededPass = std::max(m_lastSucceededPass, pass);
    m_lastSyncAt = Clock::now();
    defaults().setValue(accountKey(u"sync.completed."_s, session), *m_lastSyncAt);
    Q_EMIT lastSyncAtChanged();
    m_cutPassesInARow = pullCut || partners->cut ? m_cutPassesInARow + 1 : 0;
    // Whatever was pushed before this pull stands before anything a later one brings.
    if (!pullCut) {
        QDateTime caughtUpAt = Clock::now();
        if (m_caughtUpAt)
            caughtUpAt = std::max(caughtUpAt, *m_caughtUpAt);
        if (sentAt)
            caughtUpAt = std::max(caughtUpAt, sentAt->addMSecs(1));
        m_caughtUpAt = caughtUpAt;
        defaults().setValue(accountKey(u"sync.caughtUp."_s, session), *m_caughtUpAt);
    }
    if (stoppedByEndlessPulls()) {
        // A pass asked for before sync stopped does not run either.
        m_syncTimer->stop();
        setStatus(endlessPullsError());
    } else if (unsent)
        setStatus(*unsent);
    else if (!skipped.isEmpty())
        setStatus(skippedError(context, skipped));
    else if (textsCut == 1)
        setStatus(SyncStatus::error(tr("1 name or note from the cloud was longer than Quorvale keeps and was "
                                       "shortened.")));
    else if (textsCut > 1)
        setStatus(SyncStatus::error(tr("%1 names or notes from the cloud were longer than Quorvale keeps and were "
                                       "shortened.")
                                        .arg(textsCut)));
    else
        setStatus(SyncStatus::idle());
    // The rest of a cut pull follows soon, until the server has sent more than a few passes take.
    if (m_cutPassesInARow > 0)
        requestRemoteSync();
    recountPending();
}

std::optional<SyncStatus> SyncEngine::unsentError(const Batch &batch)
{
    if (batch.unbuildable == 1)
        return SyncStatus::error(tr("1 change could not be prepared for sync and waits in the outbox."));
    if (batch.unbuildable > 1)
        return SyncStatus::error(
            tr("%1 changes could not be prepared for sync and wait in the outbox.").arg(batch.unbuildable));
    if (batch.tooLarge.isEmpty())
        return std::nullopt;
    const QString first = batch.tooLarge.first();
    const QString named = first.isEmpty() ? tr("A record") : tr("“%1”").arg(first);
    if (batch.tooLarge.size() == 1)
        return SyncStatus::error(
            tr("%1 is too large to sync (over 1 MB with its notes) and stays on this computer until it is shortened.")
                .arg(named));
    const int more = int(batch.tooLarge.size() - 1);
    return SyncStatus::error(
        tr("%1 and %n more record(s) are too large to sync (over 1 MB each) and stay on this computer.", nullptr, more)
            .arg(named));
}

SyncStatus SyncEngine::skippedError(ModelContext &context, const QList<RemoteChange> &skipped)
{
    // Named as this computer knows the record, where it holds it.
    const RemoteChange &first = skipped.first();
    const auto held = RecordSnapshot::ofStored(first.entityKind, first.entityID, context);
    const QString name = held && *held ? SyncRowBound::recordName(**held) : QString();
    const QString named =
        name.isEmpty() ? tr("A change from the cloud") : tr("A change of “%1” from the cloud").arg(name);
    if (skipped.size() == 1)
        return SyncStatus::error(
            tr("%1 was larger than Quorvale takes and was skipped; the rest was taken.").arg(named));
    const int more = int(skipped.size() - 1);
    return SyncStatus::error(
        tr("%1 and %n more change(s) were larger than Quorvale takes and were skipped; the rest was taken.", nullptr,
           more)
            .arg(named));
}

QCoro::Task<bool> SyncEngine::confirmSession(quint64 pass, SyncSession session, QPointer<SyncBackend> backend)
{
    QPointer<SyncEngine> self(this);
    const SessionRestore restored = co_await backend->restoreSession();
    if (!self || !backend || m_session != session)
        co_return false;
    if (!restored.session) {
        qCInfo(lcSync, "the server refused the kept session; signing out");
        setSession(std::nullopt);
        co_return false;
    }
    if (restored.outage) {
        passFailed(pass, session, *restored.outage);
        co_return false;
    }
    qCInfo(lcSync, "session restored");
    m_sessionConfirmed = true;
    if (*restored.session == session)
        co_return true;
    // The server names the account otherwise now: the new session starts its own pass.
    if (m_container)
        SignedInUser::follow(*restored.session, m_container->mainContext());
    setSession(restored.session);
    co_return false;
}
