#include "core/services/sync/syncrecordhistory.h"

#include "core/models/changelogentry.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/syncvocabulary.h"

#include <algorithm>

bool SyncRecordHistory::isLocalEdit(const ChangeLogEntry &row)
{
    // Only local edits wait unsent, so an unsent row is one even where it predates the field.
    return row.isLocalEdit() || !row.synced();
}

QStringList SyncRecordHistory::waitingLinksOf(const QString &kind)
{
    if (kind == SyncKind::task)
        return { QStringLiteral("parentID"), QStringLiteral("listID"), QStringLiteral("tagIDs") };
    if (kind == SyncKind::comment)
        return { QStringLiteral("taskID") };
    return {};
}

SyncRecordHistory SyncRecordHistory::of(const QList<ChangeLogEntry *> &rows)
{
    SyncRecordHistory history;
    std::optional<QDateTime> applied;
    QList<const ChangeLogEntry *> edits;
    SyncFieldClock own;
    for (ChangeLogEntry *entry : rows) {
        history.hasUnsentEdit = history.hasUnsentEdit || !entry->synced();
        if (const std::optional<QDateTime> owners = entry->ownerEditedAt())
            history.ownerEdited = std::max(history.ownerEdited.value_or(0), owners->toMSecsSinceEpoch());
        history.wentOnce = history.wentOnce || entry->operation() == SyncOperation::remove;
        const SyncFieldClock clock = SyncFieldClock::ofRow(*entry);
        // A row that only sent the record again, or a delete, stands for no edit the others have.
        if (entry->synced() && !clock.isEmpty() && entry->operation() != SyncOperation::remove && !entry->byPartner()) {
            if (!history.sentRow || entry->timestamp() >= history.sentRow->timestamp())
                history.sentRow = entry;
            if (!entry->isLocalEdit() && (!history.appliedRow || entry->timestamp() >= history.appliedRow->timestamp()))
                history.appliedRow = entry;
        }
        history.clock.merge(clock);
        // A sent or applied row keeps a payload only while a link waits.
        if (entry->synced() && entry->payloadData()) {
            const std::optional<SyncFieldClock> made = SyncFieldClock::ofPayload(*entry->payloadData());
            const std::optional<QJsonObject> object = SyncJson::decodeObject(*entry->payloadData());
            for (const QString &link : waitingLinksOf(entry->entityKind())) {
                const std::optional<qint64> linkedAt = made ? made->timeOf(link) : std::nullopt;
                if (linkedAt && object && object->contains(link)
                    && *linkedAt >= history.waiting.timeOf(link).value_or(*linkedAt)) {
                    history.waiting.set(link, *linkedAt);
                    history.waitingLinks.insert(link, object->value(link));
                }
            }
        }
        if (!isLocalEdit(*entry))
            history.applied.merge(clock);
        // A partner's edits of the user's record weigh field by field, never against her delete.
        if (entry->byPartner()) {
            history.partnerRow = entry;
            continue;
        }
        own.merge(clock);
        if (clock.isEmpty() && entry->operation() != SyncOperation::remove) {
            if (entry->synced() && entry->isLocalEdit() && (!history.resent || entry->timestamp() > *history.resent))
                history.resent = entry->timestamp();
            continue;
        }
        edits.append(entry);
        if (entry->operation() != SyncOperation::remove)
            history.newestEdit = std::max(history.newestEdit.value_or(0), entry->timestamp().toMSecsSinceEpoch());
        if (entry->operation() == SyncOperation::remove
            && (entry->removedByUser() || entry->removedByOwner() || entry->isLocalEdit()))
            history.deletedAt = std::max(history.deletedAt.value_or(0), entry->timestamp().toMSecsSinceEpoch());
        if (!history.latest || entry->timestamp() >= *history.latest) {
            // Local deletes written before rows said so were the user's too.
            const bool deleted = entry->operation() == SyncOperation::remove;
            history.deletedByUser = deleted && (entry->removedByUser() || entry->isLocalEdit());
            history.deletedByPartner = deleted && !history.deletedByUser;
            // A withdrawal stands for no edit of any field.
            history.withdrawn = history.deletedByPartner && clock.isEmpty();
        }
        if (!history.latest || entry->timestamp() > *history.latest)
            history.latest = entry->timestamp();
        if (!isLocalEdit(*entry) && (!applied || entry->timestamp() > *applied))
            applied = entry->timestamp();
    }
    // The edit that set a waiting link was applied here, though the record does not show it yet.
    if (const std::optional<qint64> linked = history.waiting.newest();
        linked && (!history.latest || *linked > history.latest->toMSecsSinceEpoch()))
        history.latest = QDateTime::fromMSecsSinceEpoch(*linked, Qt::UTC);
    if (const std::optional<qint64> linked = history.waiting.newest())
        history.newestEdit = std::max(history.newestEdit.value_or(0), *linked);
    // So was the owner's edit that no field time shows, and it is newer than her delete held here.
    if (history.ownerEdited && (!history.latest || *history.ownerEdited > history.latest->toMSecsSinceEpoch())) {
        history.latest = QDateTime::fromMSecsSinceEpoch(*history.ownerEdited, Qt::UTC);
        history.deletedByUser = false;
        history.deletedByPartner = false;
        history.withdrawn = false;
    }
    if (history.partnerRow) {
        // A tie stands for the user's edit: only a partner's edit newer than hers is theirs.
        const SyncFieldClock partners = SyncFieldClock::ofRow(*history.partnerRow);
        for (const QString &key : partners.ownFields()) {
            const qint64 time = partners.timeOf(key).value_or(0);
            if (time > own.timeOf(key).value_or(time - 1))
                history.byPartner.set(key, time);
        }
    }
    for (const ChangeLogEntry *entry : std::as_const(edits)) {
        if (!isLocalEdit(*entry) || (applied && entry->timestamp() <= *applied))
            continue;
        if (!history.localEdit || entry->timestamp() > *history.localEdit)
            history.localEdit = entry->timestamp();
        history.hasUnsentLocalEdit = history.hasUnsentLocalEdit || !entry->synced();
    }
    return history;
}

std::optional<QJsonValue> SyncRecordHistory::waitingLink(const QString &link) const
{
    const std::optional<qint64> linkedAt = waiting.timeOf(link);
    const QJsonValue value = waitingLinks.value(link);
    if (!linkedAt || *linkedAt <= clock.timeOf(link).value_or(0) || value.isUndefined())
        return std::nullopt;
    return value;
}

QByteArray SyncRecordHistory::stamped(const QByteArray &payload) const
{
    // A payload that only names an id stays so.
    std::optional<QJsonObject> object = SyncJson::decodeObject(payload);
    if (object && object->size() <= 1)
        object.reset();
    SyncFieldClock sent = clock;
    // A named edit of a member the payload lacks would read as clearing it.
    for (const QString &key : clock.ownFields()) {
        if (object && !object->contains(key))
            sent.forget(key);
    }
    for (auto link = waitingLinks.constBegin(); object && link != waitingLinks.constEnd(); ++link) {
        if (const std::optional<QJsonValue> value = waitingLink(link.key())) {
            object->insert(link.key(), *value);
            sent.set(link.key(), waiting.timeOf(link.key()).value_or(0));
        }
    }
    QByteArray stampedPayload = sent.stamped(object ? SyncJson::encode(*object).value_or(payload) : payload);
    const SyncFieldClock partners = sent.split(byPartner).named;
    return partners.isEmpty() ? stampedPayload : partners.stamped(stampedPayload, SyncFieldClock::partnerPayloadKey);
}

std::optional<qint64> SyncRecordHistory::ownersNewestEdit(bool usersOwn) const
{
    if (!usersOwn || (ownerEdited && newestEdit && *ownerEdited >= *newestEdit))
        return ownerEdited;
    return newestEdit ? newestEdit : ownerEdited;
}
