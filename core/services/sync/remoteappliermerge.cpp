// The field-by-field merge of RemoteApplier: a change that says when each of its fields was edited
// sets only the fields whose edits are newer than those the record holds, so a re-send, a comment
// or a sharing toggle elsewhere never carries an older value over a newer edit here.
#include "core/models/changelogentry.h"
#include "core/models/syncconflict.h"
#include "core/models/taskitem.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/recordsnapshot.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncfieldclock.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncrecordhistory.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/store/modelcontext.h"

#include <QJsonArray>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// What the record holds now, by payload key; none when it is not in the store.
std::optional<QJsonObject> heldNow(const QString &kind, const QUuid &id, const ModelContext &context)
{
    const std::optional<QByteArray> payload = RecordSnapshot::of(kind, id, context);
    std::optional<QJsonObject> object = payload ? SyncJson::decodeObject(*payload) : std::nullopt;
    return object && object->size() > 1 ? object : std::nullopt;
}

// Whether a member holds the same in both: a task's tags are a set, which each store keeps in an
// order of its own.
bool same(const QString &key, const QJsonValue &a, const QJsonValue &b)
{
    if (a == b || (key != u"tagIDs" && key != u"tagNames") || !a.isArray() || !b.isArray())
        return a == b;
    const auto sorted = [](const QJsonValue &value) {
        QStringList texts;
        const QJsonArray items = value.toArray();
        for (const auto &item : items)
            texts.append(item.toString());
        texts.sort();
        return texts;
    };
    return sorted(a) == sorted(b);
}

// The fields whose values differ between a change and the record here, and which edit of each is
// newer.
struct Weighing {
    QSet<QString> differing;
    // Those the change has the newer edit of.
    QSet<QString> newer;
    // Whether the record here has a newer edit of any.
    bool newerHere = false;
};

// A member the change lacks is no edit of it: the field keeps its value here. What the change says
// of its edits (their times, and which are a partner's) is no member.
Weighing weigh(const QJsonObject &incoming, const SyncFieldClock &remote, const QJsonObject &held,
               const SyncFieldClock &local)
{
    Weighing weighing;
    for (auto it = incoming.constBegin(); it != incoming.constEnd(); ++it) {
        const QString &key = it.key();
        const QJsonValue &theirs = it.value();
        const QJsonValue ours = held.value(key);
        const std::optional<qint64> theirTime = remote.timeOf(key);
        if (key == u"id" || key == SyncFieldClock::payloadKey || key == SyncFieldClock::partnerPayloadKey
            || key == SyncFieldClock::ownerPayloadKey || same(key, theirs, ours) || !theirTime)
            continue;
        weighing.differing.insert(key);
        const std::optional<qint64> ourTime = local.timeOf(key);
        if (!ourTime || *theirTime > *ourTime
            || (*theirTime == *ourTime && SyncFieldClock::outranksAtATie(key, theirs, ours)))
            weighing.newer.insert(key);
        else if (*ourTime > *theirTime)
            weighing.newerHere = true;
    }
    return weighing;
}

// Whether a member that decides who reads the record is among them.
bool namesSharing(const QSet<QString> &members)
{
    static const QStringList sharing { u"isShared"_s, u"listID"_s, u"taskID"_s };
    return std::any_of(sharing.cbegin(), sharing.cend(),
                       [&](const QString &member) { return members.contains(member); });
}

QDateTime atMSecs(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

// The record as its edits leave it: a link that waits for its record names what its edit set, not
// the nothing it shows meanwhile, so that an edit of the same instant meets the same value here as
// on a device that holds the record it names.
QJsonObject asEdited(const QJsonObject &held, const QString &kind, const SyncRecordHistory &history)
{
    QJsonObject edited = held;
    for (const QString &link : SyncRecordHistory::waitingLinksOf(kind)) {
        if (const std::optional<QJsonValue> waiting = history.waitingLink(link))
            edited.insert(link, *waiting);
    }
    return edited;
}

// What the record's history keeps of the change's edits. A field this store does not hold as the
// change has it, shown or as its edits leave it (a parent or list it lacks or may not take, a text
// cut short, an edit of the same instant that lost), keeps the time it had, so that what this
// device sends later never passes for the sender's edit.
SyncFieldClock keptTimes(const SyncFieldClock &remote, const QJsonObject &incoming, const QJsonObject &shown,
                         const QJsonObject &edited, const SyncRecordHistory &history)
{
    SyncFieldClock kept = remote;
    for (const QJsonObject *object : { &incoming, &shown }) {
        for (auto it = object->constBegin(); it != object->constEnd(); ++it) {
            const QString &key = it.key();
            const QJsonValue theirs = incoming.value(key);
            if (key != SyncFieldClock::payloadKey
                && (!same(key, shown.value(key), theirs) || !same(key, edited.value(key), theirs)))
                kept.set(key, history.clock.timeOf(key).value_or(0));
        }
    }
    return kept;
}
} // namespace

void RemoteApplier::merge(const RemoteChange &change, const SyncFieldClock &remote, const SyncRecordHistory &history,
                          const SyncFieldClock &partnersEdits, const std::optional<qint64> &ownersEdit)
{
    const QString &kind = change.entityKind;
    const QUuid &id = change.entityID;
    const std::optional<qint64> newest = remote.newest();
    std::optional<QJsonObject> incoming = SyncJson::decodeObject(*change.payload);
    if (!newest || !incoming)
        return;
    // A copy from before explicit nulls left out what it cleared and named that edit's time.
    for (const QString &key : remote.ownFields()) {
        if (!incoming->contains(key))
            incoming->insert(key, QJsonValue::Null);
    }
    const QDateTime editTime = atMSecs(*newest);
    // An edit the change names as a partner's edit of its sender's record is none of its owner's.
    const SyncFieldClock ownEdits = remote.split(partnersEdits).rest;
    // The owner's newest edit, as the change tells of it: of its author's, where the record is
    // theirs, every edit it carries that it names no partner's.
    const Owner owner = ownerOf(kind, id);
    const bool authorOwns = m_partner ? owner != Owner::User : owner != Owner::Partner;
    std::optional<qint64> ownersNewest = ownersEdit;
    if (const std::optional<qint64> carried = ownEdits.newest();
        authorOwns && carried && (!ownersNewest || *ownersNewest < *carried))
        ownersNewest = carried;
    // Only the user's records keep a partner's edits apart: on a partner's record the edits its
    // sender names are the user's own.
    const SyncFieldClock partnersOfUsers = m_partner ? SyncFieldClock() : partnersEdits;
    const std::optional<QJsonObject> held = heldNow(kind, id, m_context);
    // None: the whole record.
    std::optional<QSet<QString>> taken;
    QJsonObject edited;
    Meeting meeting;
    if (!held) {
        // Gone here: only an edit made after its delete brings it back, as the change has it. A
        // partner's record that went when it stopped being shared went as of its newest edit then,
        // so sending it again as it was, when it is shared again, brings it back; a re-send that
        // comes after a delete without an edit of its own does not.
        // A delete wins a tie with an edit, whoever made it, as it does where the edit came first;
        // a withdrawal dated by the edit it carries does not. A partner's edit it names brings it
        // back nowhere.
        const qint64 ownNewest = std::max(ownEdits.newest().value_or(0), ownersEdit.value_or(0));
        const bool deleted = history.deletedByUser || (history.deletedByPartner && !history.withdrawn);
        if (history.latest
            && (history.latest->toMSecsSinceEpoch() > ownNewest
                || (history.latest->toMSecsSinceEpoch() == ownNewest && deleted))) {
            if (history.deletedByUser && !m_partner && !m_currentPartners.isEmpty())
                m_deletedAgain.append({ kind, id, *history.latest });
            return;
        }
        forgetFieldTimes(kind, id);
    } else {
        // A link that waits for its record holds against older edits of it as if it were here.
        SyncFieldClock local = history.clock;
        local.merge(history.waiting);
        edited = asEdited(*held, kind, history);
        const Weighing weighing = weigh(*incoming, remote, edited, local);
        taken = weighing.newer;
        // A newer edit of a link that waits, naming what it waits for, is that link's newest edit
        // now: it waits on with that edit's time, so that an edit made between the two loses here
        // as it does where the record it names is still held.
        for (const QString &link : SyncRecordHistory::waitingLinksOf(kind)) {
            const std::optional<QJsonValue> waiting = history.waitingLink(link);
            const std::optional<qint64> theirTime = remote.timeOf(link);
            if (waiting && theirTime && same(link, incoming->value(link), *waiting)
                && *theirTime > history.waiting.timeOf(link).value_or(0))
                taken->insert(link);
        }
        // The sender gets a newer edit made or applied here from the server, as every device does,
        // unless it passed that edit over while the record was gone there and then brought the
        // record back from an older copy. A partner reads only what was shared with them when it
        // was stored, and their device judges a change by whom it shares the record with: where
        // their change lacks the newer edit, a change differs from the record here in whom it
        // shares it with, or the record is shared with them now (the newer edit may have been
        // stored while it was not, and the change be the copy they read), they may have read an
        // older copy, or none, so the record goes again.
        const bool byPartner = change.authorID && m_currentPartners.contains(*change.authorID);
        const TaskItem *task = kind == SyncKind::task ? resolveTask(id) : nullptr;
        const bool partnerReads =
            !m_currentPartners.isEmpty() && (namesSharing(weighing.differing) || (task && task->isSharedWithPartner()));
        if (weighing.newerHere && (history.wentOnce || byPartner || partnerReads))
            m_newerHere.append({ kind, id });
        meeting = meet(change, remote, weighing.differing, weighing.newer);
        if (meeting.localWon) {
            m_context.insert(
                new SyncConflict(kind, id, titleFor(kind, id), u"localWon"_s, u"Your newer edit was kept."_s));
        }
        if (taken->isEmpty()) {
            // A field whose value here stays keeps its own time: a link that waits has the time
            // of the edit that set it, which its value here does not stand for.
            remember(change, editTime, history, keptTimes(remote, *incoming, *held, edited, history), partnersOfUsers,
                     ownersNewest);
            return;
        }
    }
    const RecordCopy::Fields fields = taken ? RecordCopy::Fields::only(*taken) : RecordCopy::Fields::all();
    const std::optional<qint64> parentTime = remote.timeOf(u"parentID"_s);
    const bool waits = applyChange(change, parentTime ? atMSecs(*parentTime) : editTime, fields);
    const QJsonObject after = heldNow(kind, id, m_context).value_or(QJsonObject());
    // What this device sent again since that edit was made lacked it, and a device that brought
    // the record back from that copy lacks it still: the record goes again.
    const auto sentWithout = [&](const QString &key) {
        return same(key, after.value(key), incoming->value(key)) && history.resent
            && remote.timeOf(key) < history.resent->toMSecsSinceEpoch();
    };
    if (taken && std::any_of(taken->cbegin(), taken->cend(), sentWithout))
        m_newerHere.append({ kind, id });
    // A field whose edit lost here keeps its time, as one this store does not hold as taken.
    if (taken) {
        for (const QString &key : std::as_const(*taken))
            edited.insert(key, incoming->value(key));
    }
    const SyncFieldClock kept = held ? keptTimes(remote, *incoming, after, edited, history)
                                     : keptTimes(remote, *incoming, after, after, SyncRecordHistory());
    ChangeLogEntry &row = remember(change, editTime, history, kept, partnersOfUsers, ownersNewest);
    // A link that waits and that the change did not set waits on as it was.
    if (waits || fields.has(u"parentID"_s) || fields.has(u"taskID"_s))
        row.setPayloadData(waitingAfter(change, waits, fields, history));
    // One the change set that waits now, in place of what the record held.
    const std::optional<QJsonObject> waiting =
        waits && row.payloadData() ? SyncJson::decodeObject(*row.payloadData()) : std::nullopt;
    for (const QString &link : SyncRecordHistory::waitingLinksOf(kind)) {
        if (waiting && fields.has(link) && waiting->contains(link)
            && !same(link, after.value(link), waiting->value(link)))
            forgetLinkTime(kind, link, id);
    }
    if (meeting.remoteWon) {
        m_context.insert(
            new SyncConflict(kind, id, titleFor(kind, id), u"remoteWon"_s,
                             u"A more recent change from someone you share with replaced a local edit."_s));
    }
    // When the record was last edited is bookkeeping: a change that moved only that (a partner's
    // pin, his own view of it) is no news.
    if (!taken || std::any_of(taken->cbegin(), taken->cend(), [](const QString &key) { return key != u"modifiedAt"; }))
        notifyIfPartnerActivity(change);
}

void RemoteApplier::forgetFieldTimes(const QString &kind, const QUuid &id)
{
    // Nor does a link that waited for its task before it went.
    for (ChangeLogEntry *row : m_outbox.rowsOf(kind, id)) {
        row->setFieldTimes(SyncFieldClock().toStored());
        if (row->synced())
            row->setPayloadData(std::nullopt);
    }
}

bool RemoteApplier::holdsWhatItCarries(const RemoteChange &change) const
{
    // A delete of what is gone here as well leaves nothing to weigh.
    if (change.operation == SyncOperation::remove)
        return !heldNow(change.entityKind, change.entityID, m_context);
    const std::optional<QJsonObject> incoming = change.payload ? SyncJson::decodeObject(*change.payload) : std::nullopt;
    const std::optional<QJsonObject> held = heldNow(change.entityKind, change.entityID, m_context);
    if (!incoming || !held)
        return false;
    for (auto it = incoming->constBegin(); it != incoming->constEnd(); ++it) {
        if (it.key() != SyncFieldClock::payloadKey && !same(it.key(), held->value(it.key()), it.value()))
            return false;
    }
    return true;
}

QByteArray RemoteApplier::asMerged(const RemoteChange &change, const SyncFieldClock &here)
{
    const QByteArray &payload = *change.payload;
    const std::optional<SyncFieldClock> remote = SyncFieldClock::ofPayload(payload);
    const std::optional<QJsonObject> incoming = SyncJson::decodeObject(payload);
    const std::optional<QJsonObject> held = heldNow(change.entityKind, change.entityID, m_context);
    if (!remote || !incoming || !held)
        return payload;
    const Weighing weighing = weigh(*incoming, *remote, *held, here);
    QJsonObject merged = *incoming;
    for (const QString &key : weighing.differing) {
        if (weighing.newer.contains(key))
            continue;
        if (const QJsonValue ours = held->value(key); ours.isUndefined())
            merged.remove(key);
        else
            merged.insert(key, ours);
    }
    return SyncJson::encode(merged).value_or(payload);
}

RemoteApplier::Meeting RemoteApplier::meet(const RemoteChange &change, const SyncFieldClock &remote,
                                           const QSet<QString> &differing, const QSet<QString> &taken)
{
    // An edit made here meets the change's edit of the same field only while no edit applied from
    // elsewhere has passed it, and only where the change's edit is newer than what the field held
    // before the edit here: an older value is what was there, not an edit that met it.
    QList<std::pair<const ChangeLogEntry *, SyncFieldClock>> rows;
    SyncFieldClock applied;
    for (const ChangeLogEntry *row : m_outbox.rowsOf(change.entityKind, change.entityID)) {
        rows.append({ row, SyncFieldClock::ofRow(*row) });
        if (!SyncRecordHistory::isLocalEdit(*row))
            applied.merge(rows.last().second);
    }
    // Their edit reached the server no later than it was stored there, whatever their clock said.
    const qint64 storedAt = change.updatedAt.toMSecsSinceEpoch();
    Meeting meeting;
    for (const QString &key : differing) {
        // When the record was last edited is bookkeeping: edits of two other fields meet there.
        if (key == u"modifiedAt")
            continue;
        const std::optional<qint64> theirs = remote.timeOf(key);
        const std::optional<qint64> passed = applied.timeOf(key);
        if (!theirs || (passed && *theirs <= *passed))
            continue;
        std::optional<qint64> ours;
        // Whether their edit was made before the one here could have reached them: it waits
        // unsent, or went after they made a newer one or after the server stored it. A sent edit
        // of the same instant is the same edit, come back with what their copy derives from it.
        bool unseen = false;
        for (const auto &[row, clock] : std::as_const(rows)) {
            const std::optional<qint64> time = clock.timeOf(key);
            // An applied edit that lost to this one keeps its time, which does not pass it.
            if (time && SyncRecordHistory::isLocalEdit(*row) && (!passed || *time >= *passed)) {
                ours = std::max(ours.value_or(*time), *time);
                unseen = unseen || !row->synced()
                    || (row->sentAt() && *time < *theirs
                        && std::min(*theirs, storedAt) < row->sentAt()->toMSecsSinceEpoch());
            }
        }
        std::optional<qint64> before;
        for (const auto &[row, clock] : std::as_const(rows)) {
            const std::optional<qint64> time = clock.timeOf(key);
            if (time && ours && *time < *ours)
                before = std::max(before.value_or(*time), *time);
        }
        // An edit here with none older of the field still meets theirs. One dated a millisecond
        // after it was made on a device that held it: the clock dates an edit so only there.
        if (!ours || (before && *theirs <= *before) || *theirs == *ours + 1)
            continue;
        if (*ours > *theirs)
            meeting.localWon = true;
        else if (unseen && (*ours < *theirs || taken.contains(key)))
            meeting.remoteWon = true;
    }
    return meeting;
}
