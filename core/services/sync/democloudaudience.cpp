// Who reads what the demo cloud stores. Like the hosted and REST servers, it judges a change from
// someone other than its record's owner once, as it stores it, by the owner's edits stored before;
// the owner's devices, which see the changes in the same order, come to the same answer.
#include "core/services/records/syncjson.h"
#include "core/services/sync/democloudstore.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncfieldclock.h"
#include "core/services/sync/syncvocabulary.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QStringList sharingMembers { u"isShared"_s, u"availabilityOnly"_s, u"listID"_s };

// The members that say whether a record is shared, as the owner's edits stored so far leave them,
// taken in the order they were stored, as her devices take them: each by its newest edit, and at
// one instant by the value that wins the tie; a change no newer than her newest delete is taken by
// it, and one newer than it brings the record back whole, as its device had it.
class SharingOf {
public:
    template<typename Changes>
    SharingOf(const Changes &stored, const QString &kind, const QUuid &id, const QUuid &owner)
    {
        for (const auto &[change, authorOnly] : stored) {
            if (authorOnly || change.entityKind != kind || change.entityID != id || change.authorID != owner)
                continue;
            const QDateTime editedAt = RemoteApplier::clientEditTime(change).value_or(change.updatedAt);
            const qint64 at = editedAt.toMSecsSinceEpoch();
            if (change.operation == SyncOperation::remove) {
                m_deletedAt = std::max(m_deletedAt.value_or(at), at);
                continue;
            }
            const std::optional<QJsonObject> object =
                change.payload ? SyncJson::decodeObject(*change.payload) : std::nullopt;
            if (!object)
                continue;
            const SyncFieldClock clock = SyncFieldClock::carriedBy(*change.payload, editedAt);
            const qint64 newest =
                std::max(clock.newest().value_or(at), SyncFieldClock::ownerEditOf(*change.payload).value_or(at));
            if (m_deletedAt && newest <= *m_deletedAt)
                continue;
            if (isGone())
                m_members.clear();
            m_editedAt = std::max(m_editedAt.value_or(newest), newest);
            for (const QString &member : sharingMembers) {
                if (!object->contains(member))
                    continue;
                const qint64 memberAt = clock.timeOf(member).value_or(at);
                const QJsonValue value = object->value(member);
                if (const auto held = m_members.constFind(member); held == m_members.cend() || held->at < memberAt
                    || (held->at == memberAt && SyncFieldClock::outranksAtATie(member, value, held->value)))
                    m_members.insert(member, { memberAt, value });
            }
        }
    }

    [[nodiscard]] bool isGone() const { return m_deletedAt && (!m_editedAt || *m_deletedAt >= *m_editedAt); }
    [[nodiscard]] QJsonValue value(const QString &member) const { return m_members.value(member).value; }
    [[nodiscard]] bool flag(const QString &member) const { return !isGone() && value(member).toBool(); }

private:
    struct Member {
        qint64 at = 0;
        QJsonValue value;
    };
    QHash<QString, Member> m_members;
    std::optional<qint64> m_editedAt;
    std::optional<qint64> m_deletedAt;
};
} // namespace

bool DemoCloudStore::readByOthers(const QList<StoredChange> &stored, const QList<StoredAccount> &accounts,
                                  const RemoteChange &change)
{
    if (!change.authorID || change.entityKind == SyncKind::account)
        return true;
    // A record is its first writer's.
    const auto first = std::find_if(stored.cbegin(), stored.cend(), [&change](const StoredChange &held) {
        return !held.authorOnly && held.change.entityKind == change.entityKind
            && held.change.entityID == change.entityID && held.change.authorID;
    });
    if (first == stored.cend() || *first->change.authorID == *change.authorID)
        return true;
    const QUuid owner = *first->change.authorID;
    const bool paired = std::any_of(accounts.cbegin(), accounts.cend(), [&](const StoredAccount &account) {
        return account.id == owner && account.partnerID == change.authorID
            && account.partnerStatus.value_or(u"active"_s) == u"active";
    });
    if (!paired)
        return false;
    const SharingOf record(stored, change.entityKind, change.entityID, owner);
    // A partner leaves the owner's list; only she names it.
    if (change.entityKind == SyncKind::list)
        return change.operation == SyncOperation::remove && record.flag(u"isShared"_s);
    if (change.entityKind == SyncKind::habit)
        return record.flag(u"isShared"_s);
    if (change.entityKind != SyncKind::task || record.isGone())
        return false;
    if (record.flag(u"isShared"_s) || record.flag(u"availabilityOnly"_s))
        return true;
    const QJsonValue listID = record.value(u"listID"_s);
    return listID.isString()
        && SharingOf(stored, SyncKind::list.toString(), QUuid::fromString(listID.toString()), owner)
               .flag(u"isShared"_s);
}

QList<RemoteChange> DemoCloudStore::readByOthers(const QList<StoredChange> &stored)
{
    QList<RemoteChange> changes;
    for (const auto &[change, authorOnly] : stored) {
        if (!authorOnly)
            changes.append(change);
    }
    return changes;
}
