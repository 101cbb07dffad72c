#include "tests/servers/sharingledger.h"

#include <QJsonArray>
#include <algorithm>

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
    const QJsonObject times = payload.value(u"editedAt"_s).toObject();
    std::optional<QString> newest;
    for (const auto &time : times)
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
        takeIn(row, paired);
    for (const QJsonObject &row : rows) {
        const Key key = recordOf(row);
        const QUuid author = QUuid::fromString(row.value(u"author_id"_s).toString());
        const bool editable = key.kind == u"task" || key.kind == u"list" || key.kind == u"habit";
        if (!isByOwner(key, row) && editable && m_sharedNow.contains(key) && paired(author, key.owner))
            m_toOwner.insert(row.value(u"id"_s).toString());
        m_verdicts.insert(row.value(u"id"_s).toString(), judge(row));
    }
}

SharingLedger::Key SharingLedger::recordOf(const QJsonObject &row) const
{
    return m_records.value(row.value(u"id"_s).toString());
}

bool SharingLedger::owns(const QString &kind, const QUuid &id, const QUuid &account) const
{
    return m_owners.value({ kind, id }).contains(account);
}

void SharingLedger::takeIn(const QJsonObject &row, const Paired &paired)
{
    const QString kind = row.value(u"entity_kind"_s).toString();
    const QUuid id = QUuid::fromString(row.value(u"entity_id"_s).toString());
    const QUuid author = QUuid::fromString(row.value(u"author_id"_s).toString());
    QList<QUuid> &owners = m_owners[{ kind, id }];
    QUuid owner = author;
    if (kind == u"account") {
        owner = id;
    } else if (!owners.contains(author)) {
        const auto partner =
            std::find_if(owners.cbegin(), owners.cend(), [&](const QUuid &other) { return paired(author, other); });
        if (partner != owners.cend())
            owner = *partner;
        else
            owners.append(author);
    }
    const Key key { kind, id, owner };
    m_records.insert(row.value(u"id"_s).toString(), key);
    // A partner's edit, move or delete of someone else's record never changes what that record
    // shares: only its owner shares and stops sharing.
    if (!isByOwner(key, row))
        return;
    const QJsonObject payload = row.value(u"payload"_s).toObject();
    if (key.kind == u"list") {
        if (isDelete(row))
            m_listShared.remove(key);
        else
            m_listShared.insert(key, payload.value(u"isShared"_s).toBool());
    } else if (key.kind == u"task") {
        if (isDelete(row))
            m_tasks.remove(key);
        else
            m_tasks.insert(key,
                           { uuidOf(payload.value(u"listID"_s)),
                             payload.value(u"isShared"_s).toBool() || payload.value(u"availabilityOnly"_s).toBool() });
    }
}

bool SharingLedger::listIsShared(const QUuid &list, const QUuid &viewer) const
{
    if (const auto own = m_listShared.constFind({ u"list"_s, list, viewer }); own != m_listShared.cend())
        return *own;
    const QList<QUuid> owners = m_owners.value({ u"list"_s, list });
    return std::any_of(owners.cbegin(), owners.cend(), [&](const QUuid &owner) {
        return m_listShared.value({ u"list"_s, list, owner }, false);
    });
}

bool SharingLedger::taskIsShared(const Key &task) const
{
    const auto state = m_tasks.constFind(task);
    return state != m_tasks.cend()
        && (state->sharedItself || (state->listID && listIsShared(*state->listID, task.owner)));
}

bool SharingLedger::isShared(const Key &key, const QJsonObject &payload, const QUuid &author) const
{
    const bool marked = payload.value(u"isShared"_s).toBool();
    if (key.kind == u"task")
        return taskIsShared(key);
    if (key.kind == u"comment") {
        // A partner's comment on someone else's task is shared as the partner's copy marks it: that
        // copy may keep the task in a private list of its own, which the task's sharing never shows.
        const std::optional<QUuid> task = uuidOf(payload.value(u"taskID"_s));
        return marked || (task && owns(u"task"_s, *task, author) && taskIsShared({ u"task"_s, *task, author }));
    }
    if (key.kind == u"list" || key.kind == u"habit" || key.kind == u"activity")
        return marked;
    if (key.kind == u"account")
        return key.id == author;
    return false;
}

bool SharingLedger::isByOwner(const Key &key, const QJsonObject &row) const
{
    return key.owner == QUuid::fromString(row.value(u"author_id"_s).toString());
}

SharingLedger::Verdict SharingLedger::judge(const QJsonObject &row)
{
    const Key key = recordOf(row);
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
    if (key.kind == u"task" && list && !owns(u"list"_s, *list, reader) && !listIsShared(*list, key.owner))
        payload.remove(u"listName"_s);
    QJsonObject stripped = row;
    stripped.insert(u"payload"_s, payload);
    return stripped;
}

QJsonObject SharingLedger::asPartnersRead(const Key &key, const QJsonObject &row) const
{
    if (key.kind != u"task" || isDelete(row))
        return row;
    const auto task = m_tasks.constFind(key);
    if (task == m_tasks.cend() || (task->listID && listIsShared(*task->listID, key.owner)))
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
    const Key key = recordOf(row);
    if (QUuid::fromString(row.value(u"author_id"_s).toString()) == reader)
        return row;
    if (key.owner == reader) {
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
