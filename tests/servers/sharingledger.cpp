#include "tests/servers/sharingledger.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {
std::optional<QUuid> uuidOf(const QJsonValue &value)
{
    const QUuid id = QUuid::fromString(value.toString());
    return id.isNull() ? std::nullopt : std::optional(id);
}

bool isDelete(const QJsonObject &row)
{
    return row.value(u"operation"_s).toString() == u"delete";
}

// The newest of the times the change says its fields were edited (all written alike, so the
// greatest text is the latest); none for a change that does not say.
std::optional<QString> newestEditOf(const QJsonObject &payload)
{
    std::optional<QString> newest;
    for (const QJsonValue &time : payload.value(u"editedAt"_s).toObject())
        newest = std::max(newest.value_or(QString()), time.toString());
    return newest;
}

// The same change as a delete that carries nothing of the record but the time of its newest edit,
// not when the change went out, so that the record sent again as it was, once it is shared again,
// comes back.
QJsonObject withdrawalOf(const QJsonObject &row)
{
    const QJsonObject payload = row.value(u"payload"_s).toObject();
    const QJsonValue modified = payload.value(u"modifiedAt"_s);
    const std::optional<QString> edited = newestEditOf(payload);
    const QJsonValue editedAt = modified.isString() ? modified : row.value(u"updated_at"_s);
    QJsonObject gone { { u"deletedAt"_s, edited ? QJsonValue(*edited) : editedAt } };
    if (payload.contains(u"clientUpdatedAt"_s))
        gone.insert(u"clientUpdatedAt"_s, payload.value(u"clientUpdatedAt"_s));
    QJsonObject withdrawn = row;
    withdrawn.insert(u"operation"_s, u"delete"_s);
    withdrawn.insert(u"payload"_s, gone);
    if (edited)
        withdrawn.insert(u"client_updated_at"_s, *edited);
    return withdrawn;
}
} // namespace

void SharingLedger::record(const QList<QJsonObject> &rows, const Paired &paired)
{
    for (const QJsonObject &row : rows)
        takeIn(row);
    for (const QJsonObject &row : rows) {
        const Key key { row.value(u"entity_kind"_s).toString(),
                        QUuid::fromString(row.value(u"entity_id"_s).toString()) };
        const QUuid author = QUuid::fromString(row.value(u"author_id"_s).toString());
        const bool editable = key.kind == u"task" || key.kind == u"list" || key.kind == u"habit";
        if (!isByOwner(key, row) && editable && m_sharedNow.contains(key) && paired(author, ownerOf(key)))
            m_toOwner.insert(row.value(u"id"_s).toString());
        m_verdicts.insert(row.value(u"id"_s).toString(), judge(row));
    }
}

QUuid SharingLedger::ownerOf(const Key &key) const
{
    return key.kind == u"account" ? key.id : m_owners.value(key);
}

void SharingLedger::takeIn(const QJsonObject &row)
{
    const Key key { row.value(u"entity_kind"_s).toString(), QUuid::fromString(row.value(u"entity_id"_s).toString()) };
    if (!m_owners.contains(key))
        m_owners.insert(key, QUuid::fromString(row.value(u"author_id"_s).toString()));
    // A partner's edit, move or delete of someone else's record never changes what that record
    // shares: only its owner shares and stops sharing.
    if (!isByOwner(key, row))
        return;
    const QJsonObject payload = row.value(u"payload"_s).toObject();
    if (key.kind == u"list") {
        if (isDelete(row))
            m_listShared.remove(key.id);
        else
            m_listShared.insert(key.id, payload.value(u"isShared"_s).toBool());
    } else if (key.kind == u"task") {
        if (isDelete(row))
            m_tasks.remove(key.id);
        else
            m_tasks.insert(key.id,
                           { uuidOf(payload.value(u"listID"_s)),
                             payload.value(u"isShared"_s).toBool() || payload.value(u"availabilityOnly"_s).toBool() });
    }
}

bool SharingLedger::taskIsShared(const QUuid &id) const
{
    const auto task = m_tasks.constFind(id);
    return task != m_tasks.cend() && (task->sharedItself || (task->listID && m_listShared.value(*task->listID, false)));
}

bool SharingLedger::isShared(const Key &key, const QJsonObject &payload, const QUuid &author) const
{
    const bool marked = payload.value(u"isShared"_s).toBool();
    if (key.kind == u"task")
        return taskIsShared(key.id);
    if (key.kind == u"comment") {
        // A partner's comment on someone else's task is shared as the partner's copy marks it: that
        // copy may keep the task in a private list of its own, which the task's sharing never shows.
        const std::optional<QUuid> task = uuidOf(payload.value(u"taskID"_s));
        return marked || (task && m_owners.value({ u"task"_s, *task }) == author && taskIsShared(*task));
    }
    if (key.kind == u"list" || key.kind == u"habit" || key.kind == u"activity")
        return marked;
    if (key.kind == u"account")
        return key.id == author;
    return false;
}

bool SharingLedger::isByOwner(const Key &key, const QJsonObject &row) const
{
    return ownerOf(key) == QUuid::fromString(row.value(u"author_id"_s).toString());
}

SharingLedger::Verdict SharingLedger::judge(const QJsonObject &row)
{
    const Key key { row.value(u"entity_kind"_s).toString(), QUuid::fromString(row.value(u"entity_id"_s).toString()) };
    // It reaches nobody but the owner, and does not make the ledger forget whom the owner's
    // version was shown to, or a later withdrawal by the owner would never reach them.
    if (!isByOwner(key, row))
        return Verdict::Hidden;
    const bool seen = m_shown.contains(key);
    m_sharedNow.remove(key);
    if (isDelete(row)) {
        m_shown.remove(key);
        return seen ? Verdict::Shown : Verdict::Hidden;
    }
    if (isShared(key, row.value(u"payload"_s).toObject(), QUuid::fromString(row.value(u"author_id"_s).toString()))) {
        m_shown.insert(key);
        m_sharedNow.insert(key);
        return Verdict::Shown;
    }
    m_shown.remove(key);
    return seen ? Verdict::Withdrawn : Verdict::Hidden;
}

QJsonObject SharingLedger::withoutPrivateListName(const Key &key, const QJsonObject &row, const QUuid &reader) const
{
    QJsonObject payload = row.value(u"payload"_s).toObject();
    // Only the owner shares the record or files it in a folder; an unshare stays, for the owner's
    // copy to answer that it keeps the record.
    for (const QString &member : { u"sharesAvailability"_s, u"availabilityOnly"_s, u"groupID"_s, u"groupName"_s })
        payload.remove(member);
    if (payload.value(u"isShared"_s).toBool())
        payload.remove(u"isShared"_s);
    const std::optional<QUuid> list = uuidOf(payload.value(u"listID"_s));
    // The partner keeps the owner's task in a list of their own that they do not share.
    if (key.kind == u"task" && list && m_owners.value({ u"list"_s, *list }) != reader
        && !m_listShared.value(*list, false))
        payload.remove(u"listName"_s);
    QJsonObject stripped = row;
    stripped.insert(u"payload"_s, payload);
    return stripped;
}

QJsonObject SharingLedger::asPartnersRead(const Key &key, const QJsonObject &row) const
{
    if (key.kind != u"task" || isDelete(row))
        return row;
    const auto task = m_tasks.constFind(key.id);
    if (task == m_tasks.cend() || (task->listID && m_listShared.value(*task->listID, false)))
        return row;
    QJsonObject payload = row.value(u"payload"_s).toObject();
    payload.insert(u"tagIDs"_s, QJsonArray());
    payload.insert(u"tagNames"_s, QJsonArray());
    payload.insert(u"listID"_s, QJsonValue::Null);
    payload.insert(u"listName"_s, QJsonValue::Null);
    QJsonObject read = row;
    read.insert(u"payload"_s, payload);
    return read;
}

std::optional<QJsonObject> SharingLedger::asReadBy(const QJsonObject &row, const QUuid &reader) const
{
    const Key key { row.value(u"entity_kind"_s).toString(), QUuid::fromString(row.value(u"entity_id"_s).toString()) };
    if (QUuid::fromString(row.value(u"author_id"_s).toString()) == reader)
        return row;
    if (ownerOf(key) == reader) {
        if (!m_toOwner.contains(row.value(u"id"_s).toString()))
            return std::nullopt;
        return withoutPrivateListName(key, row, reader);
    }
    switch (m_verdicts.value(row.value(u"id"_s).toString(), Verdict::Hidden)) {
    case Verdict::Shown:
        if (isDelete(row) || m_sharedNow.contains(key))
            return asPartnersRead(key, row);
        break;
    case Verdict::Withdrawn:
        return withdrawalOf(row);
    case Verdict::Hidden:
        break;
    }
    return std::nullopt;
}
