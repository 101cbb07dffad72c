#include "tests/servers/sharingledger.h"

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

void SharingLedger::record(const QList<QJsonObject> &rows)
{
    for (const QJsonObject &row : rows)
        takeIn(row);
    for (const QJsonObject &row : rows)
        m_verdicts.insert(row.value(u"id"_s).toString(), judge(row));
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
    return m_owners.value(key) == QUuid::fromString(row.value(u"author_id"_s).toString());
}

SharingLedger::Verdict SharingLedger::judge(const QJsonObject &row)
{
    const Key key { row.value(u"entity_kind"_s).toString(), QUuid::fromString(row.value(u"entity_id"_s).toString()) };
    // Nor does it make the ledger forget whom the owner's version was shown to, or a later
    // withdrawal by the owner would never reach them.
    if (!isByOwner(key, row))
        return !isDelete(row) && m_sharedNow.contains(key) ? Verdict::Shown : Verdict::Hidden;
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
    const std::optional<QUuid> list = uuidOf(payload.value(u"listID"_s));
    if (key.kind != u"task" || !list || !payload.contains(u"listName"_s))
        return row;
    if (m_owners.value({ u"list"_s, *list }) == reader || m_listShared.value(*list, false))
        return row;
    // The partner keeps the owner's task in a list of their own that they do not share.
    payload.remove(u"listName"_s);
    QJsonObject stripped = row;
    stripped.insert(u"payload"_s, payload);
    return stripped;
}

std::optional<QJsonObject> SharingLedger::asReadBy(const QJsonObject &row, const QUuid &reader) const
{
    const Key key { row.value(u"entity_kind"_s).toString(), QUuid::fromString(row.value(u"entity_id"_s).toString()) };
    if (QUuid::fromString(row.value(u"author_id"_s).toString()) == reader)
        return row;
    if (m_owners.value(key) == reader)
        return withoutPrivateListName(key, row, reader);
    switch (m_verdicts.value(row.value(u"id"_s).toString(), Verdict::Hidden)) {
    case Verdict::Shown:
        if (isDelete(row) || m_sharedNow.contains(key))
            return row;
        break;
    case Verdict::Withdrawn:
        return withdrawalOf(row);
    case Verdict::Hidden:
        break;
    }
    return std::nullopt;
}
