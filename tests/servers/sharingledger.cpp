#include "tests/servers/sharingledger.h"

#include <QDateTime>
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

std::optional<qint64> timeIn(const QJsonValue &value)
{
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return time.isValid() ? std::optional(time.toMSecsSinceEpoch()) : std::nullopt;
}

// When the row edited a member of its record: the member's own time, else the whole record's. A
// row from before fields had times edited each member it carries when it was made.
std::optional<qint64> editedAt(const QJsonObject &row, const QString &member)
{
    const QJsonObject payload = row.value(u"payload"_s).toObject();
    if (!payload.contains(member))
        return std::nullopt;
    if (const QJsonValue times = payload.value(u"editedAt"_s); times.isObject()) {
        const std::optional<qint64> own = timeIn(times.toObject().value(member));
        return own ? own : timeIn(times.toObject().value(u"*"_s));
    }
    for (const QJsonValue &time :
         { row.value(u"client_updated_at"_s), payload.value(u"modifiedAt"_s), row.value(u"updated_at"_s) }) {
        if (const std::optional<qint64> at = timeIn(time))
            return at;
    }
    return std::nullopt;
}

// Keeps the newer edit of a member; at the same instant the one that wins the tie, as the clients
// order two values.
template<typename Value, typename Held>
void takeNewer(Held &held, const Value &value, std::optional<qint64> at, bool winsTie)
{
    if (!at || (held.at && (*at < *held.at || (*at == *held.at && !winsTie))))
        return;
    held.value = value;
    held.at = at;
}

// When a delete was made: the time it says, at most a day after the service's time of it, else
// the service's time.
std::optional<qint64> deletedAtOf(const QJsonObject &row)
{
    constexpr qint64 allowanceMs = 24 * 60 * 60 * 1000;
    const std::optional<qint64> stamped = timeIn(row.value(u"updated_at"_s));
    const std::optional<qint64> said = timeIn(row.value(u"payload"_s).toObject().value(u"deletedAt"_s));
    if (!said || !stamped)
        return stamped;
    return std::min(*said, *stamped + allowanceMs);
}

std::optional<qint64> newerOf(std::optional<qint64> a, std::optional<qint64> b)
{
    return a && b ? std::max(*a, *b) : (a ? a : b);
}

// The newest edit an owner's change carries: a field's, the one it names as hers apart from them,
// or the change's own; at most a day after the service's time of it.
std::optional<qint64> newestEditIn(const QJsonObject &row)
{
    constexpr qint64 allowanceMs = 24 * 60 * 60 * 1000;
    const std::optional<qint64> stamped = timeIn(row.value(u"updated_at"_s));
    const auto bounded = [&stamped](std::optional<qint64> at) {
        return at && stamped ? std::optional(std::min(*at, *stamped + allowanceMs)) : at;
    };
    const QJsonObject payload = row.value(u"payload"_s).toObject();
    std::optional<qint64> newest;
    for (const auto &time : payload.value(u"editedAt"_s).toObject())
        newest = newerOf(newest, timeIn(time));
    newest = newerOf(newest, timeIn(payload.value(u"ownerEditedAt"_s)));
    for (const QJsonValue &time :
         { row.value(u"client_updated_at"_s), payload.value(u"modifiedAt"_s), row.value(u"updated_at"_s) }) {
        if (const std::optional<qint64> at = timeIn(time))
            return bounded(newerOf(newest, at));
    }
    return bounded(newest);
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

void SharingLedger::record(const QList<QJsonObject> &rows)
{
    for (const QJsonObject &row : rows)
        takeIn(row);
    for (const QJsonObject &row : rows) {
        const Key key = recordOf(row);
        const QUuid author = QUuid::fromString(row.value(u"author_id"_s).toString());
        // A partner edits the owner's tasks, habits and lists, and leaves her list.
        const bool editable = key.kind == u"task" || key.kind == u"habit" || key.kind == u"list";
        if (!isByOwner(key, row) && editable && m_sharedNow.contains(key) && m_paired(author, key.owner))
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

std::optional<QUuid> SharingLedger::partnerOwner(const QString &kind, const QUuid &id, const QUuid &writer) const
{
    std::optional<QUuid> owner;
    for (const QUuid &other : m_owners.value({ kind, id })) {
        if (other == writer || !m_paired(writer, other))
            continue;
        if (m_shown.contains({ kind, id, other }))
            return other;
        owner = owner.value_or(other);
    }
    return owner;
}

std::optional<QUuid> SharingLedger::formerPartnerOwner(const QString &kind, const QUuid &id, const QUuid &writer) const
{
    for (const QUuid &other : m_owners.value({ kind, id })) {
        if (other != writer && m_pairedBefore(writer, other) && m_shown.contains({ kind, id, other }))
            return other;
    }
    return std::nullopt;
}

std::optional<QUuid> SharingLedger::ownerFor(const QString &kind, const QUuid &id, const QUuid &viewer) const
{
    return owns(kind, id, viewer) ? std::optional(viewer) : partnerOwner(kind, id, viewer);
}

void SharingLedger::takeIn(const QJsonObject &row)
{
    const QString kind = row.value(u"entity_kind"_s).toString();
    const QUuid id = QUuid::fromString(row.value(u"entity_id"_s).toString());
    const QUuid author = QUuid::fromString(row.value(u"author_id"_s).toString());
    QUuid owner = author;
    if (kind == u"account") {
        owner = id;
    } else if (!owns(kind, id, author)) {
        const std::optional<QUuid> partner = partnerOwner(kind, id, author);
        const std::optional<QUuid> former = partner ? partner : formerPartnerOwner(kind, id, author);
        owner = former.value_or(author);
        if (!former)
            m_owners[{ kind, id }].append(author);
    }
    const Key key { kind, id, owner };
    m_records.insert(row.value(u"id"_s).toString(), key);
    // A partner's edit, move or delete of someone else's record never changes what that record
    // shares: only its owner shares and stops sharing.
    if (!isByOwner(key, row))
        return;
    const QJsonObject payload = row.value(u"payload"_s).toObject();
    // The owner's delete leaves the record shared with nobody and in no list from its time on,
    // whatever an older edit sent late says. Her edits meet it as her devices merge them: one no
    // newer than it counts for nothing, one newer than a delete that took the record brings it back
    // whole, as its device had it, and a delete older than her newest edit takes nothing held.
    const std::optional<qint64> deletedAt = isDelete(row) ? deletedAtOf(row) : std::nullopt;
    if (key.kind == u"list" || key.kind == u"habit" || key.kind == u"task") {
        Life &life = m_lives[key];
        if (deletedAt) {
            life.deletedAt = newerOf(life.deletedAt, deletedAt);
            // A newer edit of hers keeps the record as it was.
            if (life.editedAt && *deletedAt < *life.editedAt)
                return;
        } else {
            const std::optional<qint64> newest = newestEditIn(row);
            if (!newest || (life.deletedAt && *newest <= *life.deletedAt))
                return;
            const bool broughtBack = life.deletedAt && (!life.editedAt || *life.deletedAt >= *life.editedAt);
            life.editedAt = newerOf(life.editedAt, newest);
            if (broughtBack) {
                m_shared.remove(key);
                m_tasks.remove(key);
            }
        }
    }
    if (key.kind == u"list" || key.kind == u"habit") {
        Edited<bool> &held = m_shared[key];
        if (isDelete(row)) {
            takeNewer(held, false, deletedAt, held.value);
            return;
        }
        const bool shared = payload.value(u"isShared"_s).toBool();
        takeNewer(held, shared, editedAt(row, u"isShared"_s), !shared && held.value);
    } else if (key.kind == u"task") {
        TaskState &held = m_tasks[key];
        if (isDelete(row)) {
            takeNewer(held.sharedItself, false, deletedAt, held.sharedItself.value);
            takeNewer(held.list, std::optional<QUuid>(), deletedAt, held.list.value.has_value());
            return;
        }
        const bool shared = payload.value(u"isShared"_s).toBool() || payload.value(u"availabilityOnly"_s).toBool();
        takeNewer(held.sharedItself, shared,
                  newerOf(editedAt(row, u"isShared"_s), editedAt(row, u"availabilityOnly"_s)),
                  !shared && held.sharedItself.value);
        // At the same instant the clients keep a list over none, else the greater id.
        const std::optional<QUuid> list = uuidOf(payload.value(u"listID"_s));
        const std::optional<QUuid> &heldList = held.list.value;
        takeNewer(held.list, list, editedAt(row, u"listID"_s),
                  list
                      && (!heldList
                          || list->toString(QUuid::WithoutBraces).toUpper()
                              > heldList->toString(QUuid::WithoutBraces).toUpper()));
    } else if (key.kind == u"comment") {
        if (const std::optional<QUuid> task = uuidOf(payload.value(u"taskID"_s)))
            m_commentTasks.insert(key, *task);
    }
}

bool SharingLedger::listIsShared(const QUuid &list, const QUuid &viewer) const
{
    const std::optional<QUuid> owner = ownerFor(u"list"_s, list, viewer);
    return owner && m_shared.value({ u"list"_s, list, *owner }).value;
}

bool SharingLedger::taskIsShared(const Key &task) const
{
    const auto state = m_tasks.constFind(task);
    return state != m_tasks.cend()
        && (state->sharedItself.value || (state->list.value && listIsShared(*state->list.value, task.owner)));
}

bool SharingLedger::isShared(const Key &key, const QJsonObject &payload, const QUuid &author) const
{
    const bool marked = payload.value(u"isShared"_s).toBool();
    if (key.kind == u"task")
        return taskIsShared(key);
    if (key.kind == u"comment") {
        // A comment is shared only while its task's owner shares the task. A partner's comment on
        // her task is shared too only as the partner's copy marks it: that copy may keep the task
        // in a private list of its own, which the task's sharing never shows.
        const std::optional<QUuid> task = uuidOf(payload.value(u"taskID"_s));
        const std::optional<QUuid> owner = task ? ownerFor(u"task"_s, *task, author) : std::nullopt;
        if (owner && m_tasks.contains({ u"task"_s, *task, *owner }))
            return taskIsShared({ u"task"_s, *task, *owner }) && (*owner == author || marked);
        return marked;
    }
    if (key.kind == u"list" || key.kind == u"habit")
        return m_shared.value(key).value;
    if (key.kind == u"activity")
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
    m_newestRows.insert(key, row.value(u"id"_s).toString());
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
    if (seen && key.kind == u"list")
        withdrawHeldThrough(key);
    return seen ? Verdict::Withdrawn : Verdict::Hidden;
}

void SharingLedger::withdrawHeldThrough(const Key &list)
{
    // Its rows read as shared no more and its newest as a delete; the record stays among those
    // shown, so the owner's next row of it, often sent with the list, withdraws it again where a
    // partner who read past its newest row reads it.
    const auto withdraw = [this](const Key &record) {
        m_sharedNow.remove(record);
        m_verdicts.insert(m_newestRows.value(record), Verdict::Withdrawn);
    };
    QSet<QUuid> tasks;
    for (auto it = m_tasks.cbegin(); it != m_tasks.cend(); ++it) {
        if (it.key().owner == list.owner && !it->sharedItself.value && it->list.value == list.id
            && m_shown.contains(it.key())) {
            tasks.insert(it.key().id);
            withdraw(it.key());
        }
    }
    for (auto it = m_commentTasks.cbegin(); it != m_commentTasks.cend(); ++it) {
        if (it.key().owner == list.owner && tasks.contains(*it) && m_shown.contains(it.key()))
            withdraw(it.key());
    }
}

QJsonObject SharingLedger::asOwnerReads(const Key &key, const QJsonObject &row) const
{
    QJsonObject payload = row.value(u"payload"_s).toObject();
    QJsonObject times = payload.value(u"editedAt"_s).toObject();
    // Of her list, only its name, colour and symbol are the partner's to edit.
    if (key.kind == u"list" && !isDelete(row)) {
        const QStringList editable { u"id"_s, u"name"_s, u"colorHex"_s, u"icon"_s };
        QJsonObject kept;
        QJsonObject keptTimes;
        for (const QString &member : editable) {
            if (payload.contains(member))
                kept.insert(member, payload.value(member));
            if (times.contains(member))
                keptTimes.insert(member, times.value(member));
        }
        if (times.contains(u"*"_s))
            keptTimes.insert(u"*"_s, times.value(u"*"_s));
        if (payload.value(u"editedAt"_s).isObject())
            kept.insert(u"editedAt"_s, keptTimes);
        QJsonObject stripped = row;
        stripped.insert(u"payload"_s, kept);
        return stripped;
    }
    const auto strip = [&](const QString &member) {
        payload.remove(member);
        times.remove(member);
    };
    // Only the owner shares the record or files it in a folder, and pins it for herself; an unshare
    // stays, for the owner's copy to answer that it keeps the record, dated by the server's clock.
    for (const QString &member :
         { u"sharesAvailability"_s, u"availabilityOnly"_s, u"groupID"_s, u"groupName"_s, u"isPinned"_s })
        strip(member);
    if (payload.value(u"isShared"_s).toBool())
        strip(u"isShared"_s);
    else if (payload.contains(u"isShared"_s) && payload.value(u"editedAt"_s).isObject())
        times.insert(u"isShared"_s, row.value(u"updated_at"_s));
    // A list the owner does not share with the partner is the partner's own: her copy keeps the task
    // where it was.
    if (key.kind == u"task" && payload.contains(u"listID"_s)) {
        const std::optional<QUuid> list = uuidOf(payload.value(u"listID"_s));
        if (!list || !listIsShared(*list, key.owner)) {
            payload.insert(u"listID"_s, QJsonValue::Null);
            payload.insert(u"listName"_s, QJsonValue::Null);
        }
    }
    if (payload.contains(u"editedAt"_s))
        payload.insert(u"editedAt"_s, times);
    QJsonObject stripped = row;
    stripped.insert(u"payload"_s, payload);
    return stripped;
}

QJsonObject SharingLedger::asPartnersRead(const Key &key, const QJsonObject &row) const
{
    if (key.kind != u"task" || isDelete(row))
        return row;
    const auto task = m_tasks.constFind(key);
    if (task == m_tasks.cend() || (task->list.value && listIsShared(*task->list.value, key.owner)))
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
        return asOwnerReads(key, row);
    }
    // Another's record of an id the reader owns is no record of hers to hold.
    if (owns(key.kind, key.id, reader))
        return std::nullopt;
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
