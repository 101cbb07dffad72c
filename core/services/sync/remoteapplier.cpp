#include "core/services/sync/remoteapplier.h"

#include "core/models/activityevent.h"
#include "core/models/changelogentry.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/syncconflict.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/models/useraccount.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/records/syncjson.h"
#include "core/services/records/synctimestamp.h"
#include "core/services/sync/recordsnapshot.h"
#include "core/services/sync/syncfetch.h"
#include "core/services/sync/syncfieldclock.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncrecordhistory.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
template<typename T> void removeByID(ModelContext &context, const QUuid &id)
{
    if (T *record = SyncFetch::byID<T>(id, context))
        context.remove(record);
}

// Members whose value follows another's, which travel with it as one edit: a payload that carries
// the first and leaves the second out sets the second as every device derives it alike.
struct Dependent {
    QLatin1StringView member;
    QLatin1StringView time;
};
constexpr Dependent dependents[] { { QLatin1StringView("isCompleted"), QLatin1StringView("completedAt") },
                                   { QLatin1StringView("isInTrash"), QLatin1StringView("deletedAt") } };

// The payload of a version without field times, with the time of each member it sets and leaves
// the time of out: the edit's own, or none where it clears it. The edit's time is the one every
// device reads, bounded by the server's.
QByteArray withDependents(const QByteArray &payload, const QDateTime &editTime)
{
    std::optional<QJsonObject> object = SyncJson::decodeObject(payload);
    if (!object)
        return payload;
    bool added = false;
    for (const Dependent &dependent : dependents) {
        const QJsonValue set = object->value(dependent.member);
        if (!set.isBool() || object->contains(dependent.time))
            continue;
        object->insert(dependent.time, set.toBool() ? QJsonValue(SyncJson::formatDate(editTime)) : QJsonValue());
        added = true;
    }
    return added ? SyncJson::encode(*object).value_or(payload) : payload;
}

template<typename T> QString nameOf(const ModelContext &context, const QUuid &id)
{
    const T *record = SyncFetch::byID<T>(id, context);
    return record ? record->name() : QString();
}
} // namespace

RemoteApplier::RemoteApplier(ModelContext &context, const QUuid &localAccountID, SyncOutboxIndex &outbox,
                             const SettingsStore &settings, QSet<QUuid> currentPartners,
                             std::optional<QDateTime> caughtUpAt)
    : m_context(context)
    , m_me(localAccountID)
    , m_outbox(outbox)
    , m_settings(settings)
    , m_currentPartners(std::move(currentPartners))
    , m_caughtUpAt(std::move(caughtUpAt))
{
}

StoreStatus RemoteApplier::applyBatch(const QList<RemoteChange> &changes)
{
    QList<RemoteChange> ordered;
    ordered.reserve(changes.size());
    for (const RemoteChange &change : changes)
        ordered.append(boundedByServer(change));
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const RemoteChange &a, const RemoteChange &b) { return a.updatedAt < b.updatedAt; });
    // Entries go last, so that a partner's is weighed by what the batch left of its subject.
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const RemoteChange &change) { return change.entityKind != SyncKind::activity; });
    noteSharingIn(ordered);
    for (const RemoteChange &change : std::as_const(ordered))
        process(change);
    takeKeptAside(ordered);
    takeOwnEditsBack();
    linkWaitingRecords();
    // A newer edit later in the batch brought it back: that edit stands, and the delete is old news.
    m_deletedAgain.removeIf([&](const DeletedRecord &record) {
        return RecordSnapshot::ofStored(record.kind, record.id, m_context).has_value();
    });
    StoreStatus saved = m_context.save();
    if (!saved.isOk())
        qCWarning(lcSync, "applying %lld pulled changes could not be saved: %s", qlonglong(changes.size()),
                  qUtf8Printable(saved.detail()));
    return saved;
}

std::optional<QDateTime> RemoteApplier::clientEditTime(const RemoteChange &change)
{
    std::optional<QDateTime> time = change.clientUpdatedAt;
    if (!time && change.payload) {
        if (const auto object = SyncJson::decodeObject(*change.payload)) {
            const QJsonValue modified = object->value(u"modifiedAt"_s);
            const QJsonValue deleted = object->value(u"deletedAt"_s);
            const QJsonValue text = modified.isString() ? modified : deleted;
            if (text.isString()) {
                time = SyncTimestamp::parse(text.toString());
                if (!time)
                    return std::nullopt;
            }
        }
    }
    if (!time)
        time = change.updatedAt;
    return std::min(*time, latestEditOf(change));
}

qint64 RemoteApplier::newestEditOf(const RemoteChange &change, const QDateTime &editTime,
                                   const std::optional<qint64> &ownersEdit)
{
    // A change sent again carries edits newer than the one it stands for.
    const std::optional<SyncFieldClock> clock =
        change.payload ? SyncFieldClock::ofPayload(*change.payload) : std::nullopt;
    const qint64 carried = clock ? clock->newest().value_or(0) : 0;
    return std::max({ editTime.toMSecsSinceEpoch(), carried, ownersEdit.value_or(0) });
}

bool RemoteApplier::takenByDelete(const RemoteChange &change, const QDateTime &editTime,
                                  const std::optional<qint64> &ownersEdit, const std::optional<qint64> &deletedAt)
{
    // A delete took the edits made before it, also once a newer edit brought the record back: one
    // that arrives late is dropped, as it was while the record was gone, whoever's record it is.
    return change.operation == SyncOperation::upsert && deletedAt
        && newestEditOf(change, editTime, ownersEdit) <= *deletedAt;
}

QDateTime RemoteApplier::latestEditOf(const RemoteChange &change)
{
    return SyncFieldClock::latestEditAt(change.updatedAt);
}

RemoteChange RemoteApplier::boundedByServer(RemoteChange change)
{
    if (const std::optional<QDateTime> time = clientEditTime(change); time && change.clientUpdatedAt)
        change.clientUpdatedAt = time;
    if (change.payload)
        change.payload = SyncFieldClock::boundedPayload(*change.payload, latestEditOf(change).toMSecsSinceEpoch());
    return change;
}

void RemoteApplier::process(RemoteChange change)
{
    const std::optional<QDateTime> remoteTime = clientEditTime(change);
    if (!remoteTime) {
        qCWarning(lcSync, "skipped %s %s: its edit time cannot be read", qUtf8Printable(change.entityKind),
                  qUtf8Printable(UuidText::format(change.entityID)));
        return;
    }
    m_partner = change.authorID && *change.authorID != m_me ? change.authorID : std::nullopt;
    // A change kept aside keeps what it names as a partner's edits, for when it is taken.
    const RemoteChange received = change;
    const SyncFieldClock byPartner = takePartnersEdits(change);
    const std::optional<qint64> ownersEdit = ownersEditOf(change);
    takeOwnersEdit(change);
    m_namedOwner = change.payload ? RecordOwner::takeNamed(*change.payload) : std::nullopt;
    switch (judge(change)) {
    case PartnerVerdict::Apply:
        break;
    case PartnerVerdict::KeepOut:
        qCDebug(lcSync, "kept out %s %s: not shared between this user and its author",
                qUtf8Printable(change.entityKind), qUtf8Printable(UuidText::format(change.entityID)));
        // One a delete took waits for nothing: joined to a later change, it would come back with it.
        if (waitsAside(change)
            && !takenByDelete(change, *remoteTime, ownersEdit,
                              m_outbox.historyOf(change.entityKind, change.entityID).deletedAt))
            keepAside(received);
        keepUnshareOf(change, *remoteTime, byPartner, ownersEdit);
        return;
    case PartnerVerdict::Withdraw: {
        qCDebug(lcSync, "removed %s %s: no longer shared with this user", qUtf8Printable(change.entityKind),
                qUtf8Printable(UuidText::format(change.entityID)));
        const std::optional<RemoteChange> aside = asideOnWithdrawal(received);
        withdrawTasksOf(change.entityKind, change.entityID, *remoteTime);
        setAsideOwnEdits(change.entityKind, change.entityID, *remoteTime, false);
        forgetEditsOf(change.entityKind, change.entityID);
        applyDelete(change.entityKind, change.entityID);
        noteWithdrawn(change, *remoteTime, byPartner, ownersEdit);
        if (aside)
            keepAside(*aside);
        return;
    }
    case PartnerVerdict::KeepUsers:
        keepUsers(change, *remoteTime);
        return;
    }
    if (change.operation == SyncOperation::remove)
        dropKeptAside(change, *remoteTime);
    const SyncRecordHistory history = m_outbox.historyOf(change.entityKind, change.entityID);
    if (takenByDelete(change, *remoteTime, ownersEdit, history.deletedAt)
        && RecordSnapshot::ofStored(change.entityKind, change.entityID, m_context))
        return;
    // Accounts are no one's shared edits: each is taken whole, as below. An upsert from a version
    // without field times stands for an edit of each member it carries, made when the record was;
    // it carries those times from here, so that a link of it that waits keeps them.
    if (change.operation == SyncOperation::upsert && change.payload && change.entityKind != SyncKind::account) {
        const std::optional<SyncFieldClock> clock = SyncFieldClock::ofPayload(*change.payload);
        if (clock) {
            merge(change, *clock, history, byPartner, ownersEdit);
            return;
        }
        change.payload = withDependents(*change.payload, *remoteTime);
        const SyncFieldClock members = SyncFieldClock::ofMembers(*change.payload, *remoteTime);
        change.payload = members.stamped(*change.payload);
        merge(change, members, history, SyncFieldClock(), ownersEdit);
        return;
    }
    // Someone's own account record says who they are: the copy made here from their pair never
    // outweighs it, and neither taking it nor passing over it is a conflict.
    const bool ownAccountRecord = change.entityKind == SyncKind::account && change.authorID
        && *change.authorID == change.entityID && *change.authorID != m_me;
    const bool onlyLocalCopyIsNewer =
        ownAccountRecord && history.localEdit && history.latest && *history.localEdit == *history.latest;
    // Milliseconds, as stored: a device's own echo ties with its row instead of losing to it.
    const qint64 remoteMSecs = remoteTime->toMSecsSinceEpoch();
    // A partner's record is not the user's to keep: only its owner's newest edit weighs against
    // her delete, and the user's removal of it from their devices takes it whatever was edited.
    const bool partnersRecordGoes =
        change.operation == SyncOperation::remove && ownerOf(change.entityKind, change.entityID) == Owner::Partner;
    const std::optional<qint64> newestHere = !partnersRecordGoes
        ? (history.latest ? std::optional(history.latest->toMSecsSinceEpoch()) : std::nullopt)
        : (m_partner ? history.ownerEdited : std::nullopt);
    if (!onlyLocalCopyIsNewer && newestHere && *newestHere > remoteMSecs) {
        // A newer edit is here already. Only one made here makes a conflict, and only where the
        // change's values lose to it; an older edit from elsewhere that comes after a newer one
        // applied here loses as it does everywhere else. A partner's record kept by its owner's
        // newer edit keeps no edit of the user's.
        if (!ownAccountRecord && !partnersRecordGoes && history.localEdit
            && history.localEdit->toMSecsSinceEpoch() > remoteMSecs && !holdsWhatItCarries(change)) {
            m_context.insert(new SyncConflict(change.entityKind, change.entityID,
                                              titleFor(change.entityKind, change.entityID), u"localWon"_s,
                                              u"Your newer edit was kept."_s));
        }
        // The devices that took the delete bring the record back from that newer edit, which may
        // lack what this device has had of it since: it goes again, whole.
        if (change.operation == SyncOperation::remove
            && RecordSnapshot::ofStored(change.entityKind, change.entityID, m_context)) {
            // The record stays, but the delete still takes what was made before it.
            if (!m_partner)
                noteDeleted(change, *remoteTime).setFieldTimes(SyncFieldClock().toStored());
            sendAgainWithWhatItShares(change.entityKind, change.entityID);
        }
        return;
    }
    // Its owner's delete of a list takes along their tasks the user read only through it, as a
    // withdrawal does: the list may stay theirs by a newer edit that shares it no more.
    if (partnersRecordGoes && m_partner)
        withdrawTasksOf(change.entityKind, change.entityID, *remoteTime, TheirComments::Go);
    if (change.operation == SyncOperation::remove && !m_partner && history.partnerRow)
        dropPartnersEdits(change, history, *remoteTime);
    if (partnersRecordGoes && m_partner)
        setAsideOwnEdits(change.entityKind, change.entityID, *remoteTime, true);
    const bool waits = applyChange(change, *remoteTime, RecordCopy::Fields::all());
    if (partnersRecordGoes && m_partner)
        forgetEditsOf(change.entityKind, change.entityID);
    // A delete keeps a row of its own, which says whose it was; the user's delete of a partner's
    // record stands above the edits it overruled.
    ChangeLogEntry &row = change.operation != SyncOperation::remove
        ? remember(change, *remoteTime, history, SyncFieldClock::wholeAt(*remoteTime), SyncFieldClock(), std::nullopt)
        : noteDeleted(change, m_partner ? *remoteTime : std::max(*remoteTime, history.latest.value_or(*remoteTime)));
    row.setPayloadData(waits ? std::optional(waitingPayload(change)) : std::nullopt);
    if (history.hasUnsentLocalEdit && !ownAccountRecord) {
        m_context.insert(new SyncConflict(
            change.entityKind, change.entityID, titleFor(change.entityKind, change.entityID), u"remoteWon"_s,
            u"A more recent change from someone you share with replaced a local edit."_s));
    }
    notifyIfPartnerActivity(change);
}

void RemoteApplier::sendAgainWithWhatItShares(const QString &kind, const QUuid &id)
{
    m_newerHere.append({ kind, id });
    const TaskList *list = kind == SyncKind::list && !m_currentPartners.isEmpty() ? resolveExistingList(id) : nullptr;
    if (!list || !list->isShared() || list->receivedFromPartner())
        return;
    for (const TaskItem *task : list->tasks()) {
        if (!task->receivedFromPartner())
            m_newerHere.append({ SyncKind::task.toString(), task->id() });
    }
}

void RemoteApplier::forgetEditsOf(const QString &kind, const QUuid &id)
{
    for (ChangeLogEntry *row : m_outbox.rowsOf(kind, id))
        row->setFieldTimes(SyncFieldClock().toStored());
}

void RemoteApplier::setAsideOwnEdits(const QString &kind, const QUuid &id, const QDateTime &goneAt, bool deleted)
{
    // An edit the server held came before her delete in its order, and went with the record there.
    SyncFieldClock lacked;
    bool laterHeld = false;
    bool laterLacked = false;
    for (const ChangeLogEntry *row : m_outbox.rowsOf(kind, id)) {
        if (!SyncRecordHistory::isLocalEdit(*row))
            continue;
        const bool later = row->timestamp() > goneAt;
        if (serverMayLack(*row)) {
            lacked.merge(SyncFieldClock::ofRow(*row));
            laterLacked = laterLacked || later;
        } else {
            laterHeld = laterHeld || later;
        }
    }
    const QString title = titleFor(kind, id);
    if (deleted && laterHeld)
        noteDroppedOwnEdit(kind, id, title);
    const std::optional<std::optional<QByteArray>> held = RecordSnapshot::ofStored(kind, id, m_context);
    if (lacked.isEmpty() || !held || !*held)
        return;
    const QDateTime editedAt = QDateTime::fromMSecsSinceEpoch(lacked.newest().value_or(0), Qt::UTC);
    m_ownEditsAside.append({ { kind, id, SyncOperation::upsert.toString(), lacked.stamped(**held), editedAt, editedAt,
                               std::nullopt, m_me, std::nullopt },
                             title,
                             deleted && laterLacked });
}

void RemoteApplier::takeOwnEditsBack()
{
    // Taken in the order they were set aside; the list may grow no more while they are.
    const QList<OwnEdits> aside = std::exchange(m_ownEditsAside, {});
    for (const OwnEdits &own : aside) {
        if (RecordSnapshot::ofStored(own.change.entityKind, own.change.entityID, m_context))
            process(own.change);
        else if (own.droppedLater)
            noteDroppedOwnEdit(own.change.entityKind, own.change.entityID, own.title);
    }
}

void RemoteApplier::noteDroppedOwnEdit(const QString &kind, const QUuid &id, const QString &title)
{
    noteKept(kind, id, title,
             QCoreApplication::translate("RemoteApplier", "deleted it; your later edit of it was dropped"));
}

void RemoteApplier::noteWithdrawn(const RemoteChange &change, const QDateTime &editTime, const SyncFieldClock &named,
                                  const std::optional<qint64> &ownersEdit)
{
    // Dates the withdrawal by the newest edit of its owner's the change carries, without standing
    // for an edit of any field: a stale change does not bring the record back, and neither does a
    // re-send that only went out later, but sending it as it was once it is shared again does. The
    // user's own edits it names are no edit of its owner's, and outrank no delete of theirs. An
    // older release's payload is an edit of each member it carries, at the change's time; one that
    // carries none (only an id) edits nothing, and the withdrawal stands at her newest edit held.
    const SyncFieldClock clock =
        change.payload ? SyncFieldClock::carriedBy(*change.payload, editTime) : SyncFieldClock();
    const std::optional<qint64> carried = clock.split(named).rest.newest();
    const std::optional<qint64> newest = !ownersEdit ? carried : std::max(carried.value_or(*ownersEdit), *ownersEdit);
    const std::optional<qint64> held = m_outbox.historyOf(change.entityKind, change.entityID).ownerEdited;
    auto *row = m_context.insert(
        new ChangeLogEntry(change.entityKind, change.entityID, SyncOperation::remove.toString(), std::nullopt));
    row->setSynced(true);
    row->setIsLocalEdit(false);
    row->setTimestamp(newest || held ? QDateTime::fromMSecsSinceEpoch(newest ? *newest : *held, Qt::UTC) : editTime);
    row->setFieldTimes(SyncFieldClock().toStored());
    row->setPayloadData(unshareIn(change, clock));
}

ChangeLogEntry &RemoteApplier::noteDeleted(const RemoteChange &change, const QDateTime &editTime)
{
    auto *row = m_context.insert(
        new ChangeLogEntry(change.entityKind, change.entityID, SyncOperation::remove.toString(), std::nullopt));
    row->setSynced(true);
    row->setIsLocalEdit(false);
    row->setRemovedByUser(!m_partner);
    row->setTimestamp(editTime);
    // A partner's delete that no device says it sent may be a server's withdrawal: like one
    // noted here, it stands for no edit, so the record sent again as it was comes back.
    if (m_partner && !isSentDelete(change))
        row->setFieldTimes(SyncFieldClock().toStored());
    else
        row->setRemovedByOwner(m_partner.has_value());
    return *row;
}

bool RemoteApplier::isSentDelete(const RemoteChange &change)
{
    const std::optional<QJsonObject> payload = change.payload ? SyncJson::decodeObject(*change.payload) : std::nullopt;
    return payload && payload->value(SyncDelete::removedKey).toBool();
}

bool RemoteApplier::deletesRecord(const RemoteChange &change)
{
    if (change.operation != SyncOperation::remove)
        return false;
    if (!change.authorID || *change.authorID == m_me)
        return true;
    return isSentDelete(change) && ownerOf(change.entityKind, change.entityID) != Owner::User;
}

std::optional<qint64> RemoteApplier::ownersEditOf(const RemoteChange &change)
{
    // Only the owner's devices, and a partner's passing on what her changes said, tell of her newest
    // edit: a partner's change names none of the user's own record, however far ahead it dates one.
    if (!change.payload
        || (change.authorID && *change.authorID != m_me && ownerOf(change.entityKind, change.entityID) == Owner::User))
        return std::nullopt;
    return SyncFieldClock::ownerEditOf(*change.payload);
}

void RemoteApplier::takeOwnersEdit(RemoteChange &change)
{
    if (!change.payload || !SyncFieldClock::ownerEditOf(*change.payload))
        return;
    if (std::optional<QJsonObject> object = SyncJson::decodeObject(*change.payload)) {
        object->remove(SyncFieldClock::ownerPayloadKey);
        change.payload = SyncJson::encode(*object).value_or(*change.payload);
    }
}

SyncFieldClock RemoteApplier::takePartnersEdits(RemoteChange &change) const
{
    const std::optional<SyncFieldClock> named =
        change.payload ? SyncFieldClock::ofPayload(*change.payload, SyncFieldClock::partnerPayloadKey) : std::nullopt;
    if (!named)
        return {};
    if (std::optional<QJsonObject> object = SyncJson::decodeObject(*change.payload)) {
        object->remove(SyncFieldClock::partnerPayloadKey);
        change.payload = SyncJson::encode(*object).value_or(*change.payload);
    }
    return *named;
}

ChangeLogEntry &RemoteApplier::remember(const RemoteChange &change, const QDateTime &editTime,
                                        const SyncRecordHistory &history, const SyncFieldClock &fieldTimes,
                                        const SyncFieldClock &byPartner, const std::optional<qint64> &ownersEdit)
{
    // The record's history must hold the edit it now shows; otherwise an older edit that arrives
    // later would find only the older local rows and win here while losing everywhere else. The
    // row marks the record as synced at that edit: local edits before it no longer count.
    const auto fold = [&](ChangeLogEntry *row, bool partners, const SyncFieldClock &times) -> ChangeLogEntry & {
        if (!row) {
            row = m_context.insert(
                new ChangeLogEntry(change.entityKind, change.entityID, change.operation, std::nullopt));
            row->setSynced(true);
            row->setTimestamp(editTime);
            row->setFieldTimes(SyncFieldClock().toStored());
            row->setByPartner(partners);
        }
        SyncFieldClock clock = SyncFieldClock::ofRow(*row);
        clock.merge(times);
        // The owner's newest edit is the newest one any change told of.
        if (const std::optional<QDateTime> held = row->ownerEditedAt();
            ownersEdit && (!held || held->toMSecsSinceEpoch() < *ownersEdit))
            row->setOwnerEditedAt(QDateTime::fromMSecsSinceEpoch(*ownersEdit, Qt::UTC));
        // Dated by the newest edit it now stands for: a row that only sent the record again was
        // dated when it did, which is no edit.
        const std::optional<qint64> newest = clock.newest();
        row->setTimestamp(newest ? QDateTime::fromMSecsSinceEpoch(*newest, Qt::UTC) : editTime);
        row->setFieldTimes(clock.toStored());
        row->setIsLocalEdit(false);
        return *row;
    };
    if (m_partner && ownerOf(change.entityKind, change.entityID) == Owner::User)
        return fold(history.partnerRow, true, fieldTimes);
    // An edit made here that the server may lack stays one, for what it says of whom the server
    // shared the record with: the applied edit joins a row applied before, or has one of its own.
    ChangeLogEntry *const joined =
        history.sentRow && !serverMayLack(*history.sentRow) ? history.sentRow : history.appliedRow;
    // A field whose time the sender names, or this device holds, as a partner's edit stays theirs
    // here: a copy that lacks their edit keeps the time held here, which is still theirs.
    SyncFieldClock theirs = byPartner;
    theirs.merge(history.byPartner);
    const auto [own, partners] = fieldTimes.split(theirs);
    if (partners.isEmpty())
        return fold(joined, false, own);
    ChangeLogEntry &partnerRow = fold(history.partnerRow, true, partners);
    return own.isEmpty() ? partnerRow : fold(joined, false, own);
}

bool RemoteApplier::applyChange(const RemoteChange &change, const QDateTime &parentEditTime,
                                const RecordCopy::Fields &fields)
{
    if (change.operation == SyncOperation::remove) {
        applyDelete(change.entityKind, change.entityID);
        return false;
    }
    if (!change.payload)
        return false;
    const QString &kind = change.entityKind;
    const QByteArray &payload = *change.payload;
    if (kind == SyncKind::task)
        return applyTask(payload, change.authorID, parentEditTime, fields);
    if (kind == SyncKind::comment)
        return applyComment(payload, fields);
    if (kind == SyncKind::list)
        applyList(payload, fields);
    else if (kind == SyncKind::group)
        applyGroup(payload, fields);
    else if (kind == SyncKind::tag)
        applyTag(payload, fields);
    else if (kind == SyncKind::habit)
        applyHabit(payload, fields);
    else if (kind == SyncKind::filter)
        applyFilter(payload, fields);
    else if (kind == SyncKind::taskTemplate)
        applyTemplate(payload, fields);
    else if (kind == SyncKind::activity)
        applyActivity(payload);
    else if (kind == SyncKind::focusSession)
        applyFocusSession(payload, fields);
    else if (kind == SyncKind::account)
        applyAccount(payload, change.authorID);
    return false;
}

void RemoteApplier::dropPartnersEdits(const RemoteChange &change, const SyncRecordHistory &history,
                                      const QDateTime &deletedAt)
{
    const std::optional<qint64> edited = SyncFieldClock::ofRow(*history.partnerRow).newest();
    if (edited && *edited > deletedAt.toMSecsSinceEpoch()) {
        // The row does not say which partner: with one, it was theirs.
        const std::optional<QUuid> author =
            m_currentPartners.size() == 1 ? std::optional(*m_currentPartners.cbegin()) : std::nullopt;
        noteDroppedEdit(change.entityKind, change.entityID, titleFor(change.entityKind, change.entityID), author);
    }
    history.partnerRow->setFieldTimes(SyncFieldClock().toStored());
}

void RemoteApplier::withdrawTasksOf(const QString &kind, const QUuid &id, const QDateTime &goneAt,
                                    TheirComments comments)
{
    TaskList *list = kind == SyncKind::list ? SyncFetch::byID<TaskList>(id, m_context) : nullptr;
    if (!list)
        return;
    const QString commentKind = SyncKind::comment.toString();
    for (TaskItem *task : list->tasks()) {
        if (task->receivedFromPartner() && !task->isShared()) {
            const QList<TaskComment *> onTask = task->comments();
            for (const TaskComment *comment : onTask) {
                if (comments == TheirComments::Go && comment->receivedFromPartner()) {
                    forgetEditsOf(commentKind, comment->id());
                    applyDelete(commentKind, comment->id());
                }
            }
            setAsideOwnEdits(SyncKind::task.toString(), task->id(), goneAt, comments == TheirComments::Go);
            forgetEditsOf(SyncKind::task.toString(), task->id());
            applyDelete(SyncKind::task.toString(), task->id());
        }
    }
}

void RemoteApplier::applyDelete(const QString &kind, const QUuid &id)
{
    // A later change of the batch that names the record must not find the deleted object.
    // Dependents are let go rather than cascaded: each has a change of its own, and the conflict
    // rule must decide it, or a device that edited one later would keep it while this one loses it.
    // A task let go of waits for its parent, which a newer edit elsewhere may bring back.
    // Gone, it has nothing to send again.
    m_newerHere.removeIf([&](const Record &record) { return record.kind == kind && record.id == id; });
    if (kind == SyncKind::task) {
        if (TaskItem *task = SyncFetch::byID<TaskItem>(id, m_context))
            letGo(*task);
        removeByID<TaskItem>(m_context, id);
        removeByID<SharedBusyBlock>(m_context, id);
        m_taskCache.remove(id);
    } else if (kind == SyncKind::list) {
        if (TaskList *list = SyncFetch::byID<TaskList>(id, m_context))
            letGo(*list);
        removeByID<TaskList>(m_context, id);
        m_listCache.remove(id);
    } else if (kind == SyncKind::group) {
        removeByID<ListGroup>(m_context, id);
        m_groupCache.remove(id);
    } else if (kind == SyncKind::tag) {
        if (Tag *tag = SyncFetch::byID<Tag>(id, m_context))
            letGo(*tag);
        removeByID<Tag>(m_context, id);
        m_tagCache.remove(id);
    } else if (kind == SyncKind::habit) {
        removeByID<Habit>(m_context, id);
    } else if (kind == SyncKind::comment) {
        removeByID<TaskComment>(m_context, id);
    } else if (kind == SyncKind::filter) {
        removeByID<SavedFilter>(m_context, id);
    } else if (kind == SyncKind::taskTemplate) {
        removeByID<TaskTemplate>(m_context, id);
    } else if (kind == SyncKind::activity) {
        removeByID<ActivityEvent>(m_context, id);
    } else if (kind == SyncKind::focusSession) {
        removeByID<FocusSession>(m_context, id);
    }
}

QString RemoteApplier::titleFor(const QString &kind, const QUuid &id) const
{
    if (kind == SyncKind::task) {
        const TaskItem *task = SyncFetch::byID<TaskItem>(id, m_context);
        return task ? task->title() : QString();
    }
    if (kind == SyncKind::comment) {
        const TaskComment *comment = SyncFetch::byID<TaskComment>(id, m_context);
        return comment && comment->task() ? comment->task()->title() : u"Comment"_s;
    }
    if (kind == SyncKind::list)
        return nameOf<TaskList>(m_context, id);
    if (kind == SyncKind::group)
        return nameOf<ListGroup>(m_context, id);
    if (kind == SyncKind::tag)
        return nameOf<Tag>(m_context, id);
    if (kind == SyncKind::habit)
        return nameOf<Habit>(m_context, id);
    if (kind == SyncKind::filter)
        return nameOf<SavedFilter>(m_context, id);
    if (kind == SyncKind::taskTemplate)
        return nameOf<TaskTemplate>(m_context, id);
    return {};
}

void RemoteApplier::notifyIfPartnerActivity(const RemoteChange &change)
{
    if (!change.authorID || *change.authorID == m_me || change.operation != SyncOperation::upsert)
        return;
    const QString name = authorName(change.authorID);
    const QString &kind = change.entityKind;
    QString body;
    if (kind == SyncKind::task) {
        const TaskItem *task = SyncFetch::byID<TaskItem>(change.entityID, m_context);
        if (!task || !task->isSharedWithPartner())
            return;
        if (task->isCompleted())
            body = QCoreApplication::translate("RemoteApplier", "%1 completed '%2'").arg(name, task->title());
        else if (task->assigneeID() && *task->assigneeID() == *change.authorID)
            body = QCoreApplication::translate("RemoteApplier", "%1 took on '%2'").arg(name, task->title());
        else
            body = QCoreApplication::translate("RemoteApplier", "%1 updated '%2'").arg(name, task->title());
    } else if (kind == SyncKind::comment) {
        const TaskComment *comment = SyncFetch::byID<TaskComment>(change.entityID, m_context);
        if (!comment)
            return;
        const QString taskTitle =
            comment->task() ? comment->task()->title() : QCoreApplication::translate("RemoteApplier", "a shared task");
        body = comment->text().isEmpty()
            ? QCoreApplication::translate("RemoteApplier", "%1 commented on '%2'").arg(name, taskTitle)
            : QCoreApplication::translate("RemoteApplier", "%1 commented on '%2': %3")
                  .arg(name, taskTitle, comment->text());
    } else if (kind == SyncKind::habit) {
        const Habit *habit = SyncFetch::byID<Habit>(change.entityID, m_context);
        if (!habit || !habit->isShared())
            return;
        body = QCoreApplication::translate("RemoteApplier", "%1 updated the habit '%2'").arg(name, habit->name());
    } else if (kind == SyncKind::list) {
        const TaskList *list = SyncFetch::byID<TaskList>(change.entityID, m_context);
        if (!list || !list->isShared())
            return;
        body = QCoreApplication::translate("RemoteApplier", "%1 updated the list '%2'").arg(name, list->name());
    } else {
        return;
    }
    ActivityLogger::notifyPartnerActivity(m_settings, QCoreApplication::translate("RemoteApplier", "Partner activity"),
                                          body);
}

QString RemoteApplier::authorName(const std::optional<QUuid> &id)
{
    QString someone = QCoreApplication::translate("RemoteApplier", "Someone");
    if (!id)
        return someone;
    if (const auto known = m_accountNames.constFind(*id); known != m_accountNames.cend())
        return known->isEmpty() ? someone : *known;
    const UserAccount *account = SyncFetch::byID<UserAccount>(*id, m_context);
    if (!account)
        return someone;
    const QString name = account->displayName().isEmpty() ? account->email() : account->displayName();
    m_accountNames.insert(*id, name);
    return name.isEmpty() ? someone : name;
}
