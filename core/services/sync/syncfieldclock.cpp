/*
 * Keeps edit times as milliseconds since the epoch, one for the whole record and one per field
 * that differs, and converts them to and from JSON. A clock is built from given times, an outbox
 * row or a payload, then merged or split, and leaves as numbers through toStored or as text inside
 * a payload through stamped. Reads go through timeOf, which falls back from a field's own time to
 * the whole record's, so neither part means much alone. Functions that return a payload hand back
 * the one given when it cannot be decoded.
 */
#include "core/services/sync/syncfieldclock.h"

#include "core/models/changelogentry.h"
#include "core/services/records/syncjson.h"
#include "core/services/records/synctimestamp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;

// Stands for every field without a time of its own; no payload member has this name.
const QString everyField = u"*"_s;

// A missing time loses to any present one; two missing times stay missing.
std::optional<qint64> newer(std::optional<qint64> a, std::optional<qint64> b)
{
    if (!a)
        return b;
    return b ? std::max(*a, *b) : a;
}

// Reads both forms toJson writes, numbers for rows and text for payloads, so one fromJson serves
// both.
std::optional<qint64> timeIn(const QJsonValue &value)
{
    if (value.isDouble())
        return qint64(value.toDouble());
    if (!value.isString())
        return std::nullopt;
    const auto parsed = SyncTimestamp::parse(value.toString());
    return parsed ? std::optional(parsed->toMSecsSinceEpoch()) : std::nullopt;
}
} // namespace

SyncFieldClock SyncFieldClock::wholeAt(const QDateTime &time)
{
    SyncFieldClock clock;
    clock.m_whole = time.toMSecsSinceEpoch();
    return clock;
}

SyncFieldClock SyncFieldClock::fieldsAt(const QStringList &keys, const QDateTime &time)
{
    SyncFieldClock clock;
    for (const QString &key : keys)
        clock.m_fields.insert(key, time.toMSecsSinceEpoch());
    return clock;
}

SyncFieldClock SyncFieldClock::editAfter(const SyncFieldClock &seen, const std::optional<QStringList> &keys,
                                         const QDateTime &time)
{
    const qint64 now = time.toMSecsSinceEpoch();
    // With now at 1000, a held time of 1500 gives 1501, one of 1000 gives 1001, and one of 900 or
    // none gives 1000.
    const auto after = [now](std::optional<qint64> held) { return held ? std::max(now, *held + 1) : now; };
    SyncFieldClock clock;
    if (!keys) {
        // The result has no field times, so its single time must pass the newest of all those
        // seen.
        clock.m_whole = after(seen.newest());
        return clock;
    }
    for (const QString &key : *keys)
        clock.m_fields.insert(key, after(seen.timeOf(key)));
    return clock;
}

QDateTime SyncFieldClock::latestEditAt(const QDateTime &serverTime)
{
    return serverTime.addMSecs(msecsPerDay);
}

bool SyncFieldClock::outranksAtATie(const QString &key, const QJsonValue &a, const QJsonValue &b)
{
    // Not shared wins only against shared; two equal values give false either way round.
    if (key == u"isShared" && a.isBool() && b.isBool())
        return !a.toBool() && b.toBool();
    const auto isNone = [](const QJsonValue &value) {
        return value.isNull() || value.isUndefined() || (value.isArray() && value.toArray().isEmpty());
    };
    // When both are none this is false, so neither outranks the other.
    if (isNone(a) || isNone(b))
        return !isNone(a);
    // A task's tags are a set, which each store keeps in an order of its own: every device weighs
    // them in one order.
    const bool isSet = key == u"tagIDs" || key == u"tagNames";
    const auto text = [isSet](const QJsonValue &value) {
        // The value is wrapped in an array because a JSON document holds only an array or an
        // object at its top.
        if (!isSet || !value.isArray())
            return QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
        QStringList members = value.toVariant().toStringList();
        members.sort();
        return QJsonDocument(QJsonArray { QJsonArray::fromStringList(members) }).toJson(QJsonDocument::Compact);
    };
    // This compares text, not numbers: 9 outranks 10, since "[9]" sorts after "[10]". Equal text
    // gives false in both directions.
    return text(a) > text(b);
}

std::optional<qint64> SyncFieldClock::timeOf(const QString &key) const
{
    const auto own = m_fields.constFind(key);
    // A field's own time wins even when it is older than the whole record's.
    return own == m_fields.cend() ? m_whole : std::optional(*own);
}

std::optional<qint64> SyncFieldClock::newest() const
{
    std::optional<qint64> result = m_whole;
    for (const qint64 time : m_fields)
        result = newer(result, time);
    return result;
}

void SyncFieldClock::set(const QString &key, qint64 time)
{
    m_fields.insert(key, time);
}

void SyncFieldClock::merge(const SyncFieldClock &other)
{
    // The result is gathered apart because both passes still need the old times through timeOf;
    // m_whole may change only after them. With whole 100 and a field at 50 here, and whole 80
    // there, the field becomes 80 and the whole stays 100.
    QMap<QString, qint64> fields;
    const auto takeNewer = [&](const QMap<QString, qint64> &own) {
        // The key comes from one of the two clocks, so at least one side has a time and the
        // dereference holds.
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            fields.insert(it.key(), *newer(timeOf(it.key()), other.timeOf(it.key())));
    };
    takeNewer(m_fields);
    takeNewer(other.m_fields);
    m_whole = newer(m_whole, other.m_whole);
    // A field at the whole record's time needs no time of its own.
    fields.removeIf([this](const auto &field) { return m_whole && field.value() == *m_whole; });
    m_fields = fields;
}

SyncFieldClock::Split SyncFieldClock::split(const SyncFieldClock &named) const
{
    // The whole record's time stays in rest; named receives field times only.
    Split split { *this, {} };
    for (auto it = named.m_fields.cbegin(); it != named.m_fields.cend(); ++it) {
        // A field without its own time here can match through the whole record's time. It then
        // goes into named, while rest has nothing to remove and still reads that time.
        if (timeOf(it.key()) == it.value()) {
            split.named.m_fields.insert(it.key(), it.value());
            split.rest.m_fields.remove(it.key());
        }
    }
    return split;
}

SyncFieldClock SyncFieldClock::ofRow(const ChangeLogEntry &row)
{
    const std::optional<QByteArray> stored = row.fieldTimes();
    if (!stored)
        return wholeAt(row.timestamp());
    const auto object = SyncJson::decodeObject(*stored);
    const auto clock = object ? fromJson(*object) : std::nullopt;
    // Falls back to the row's time when the stored text is unreadable. A stored empty object is
    // readable and gives an empty clock, which stands for no edit.
    return clock.value_or(wholeAt(row.timestamp()));
}

SyncFieldClock SyncFieldClock::ofRows(const QList<ChangeLogEntry *> &rows)
{
    SyncFieldClock clock;
    for (const ChangeLogEntry *row : rows)
        clock.merge(ofRow(*row));
    return clock;
}

QByteArray SyncFieldClock::toStored() const
{
    return QJsonDocument(toJson(false)).toJson(QJsonDocument::Compact);
}

QByteArray SyncFieldClock::stamped(const QByteArray &payload, QLatin1StringView key) const
{
    std::optional<QJsonObject> object = SyncJson::decodeObject(payload);
    if (!object || object->size() <= 1)
        return payload;
    // Replaces a clock already under this key, which boundedPayload relies on.
    object->insert(key, toJson(true));
    return SyncJson::encode(*object).value_or(payload);
}

std::optional<SyncFieldClock> SyncFieldClock::ofPayload(const QByteArray &payload, QLatin1StringView key)
{
    const auto object = SyncJson::decodeObject(payload);
    if (!object)
        return std::nullopt;
    const QJsonValue times = object->value(key);
    return times.isObject() ? fromJson(times.toObject()) : std::nullopt;
}

QByteArray SyncFieldClock::boundedPayload(const QByteArray &payload, qint64 latest)
{
    QByteArray bounded = payload;
    // The partner's times are bounded alike, so that they still name the fields they did.
    for (const QLatin1StringView key : { payloadKey, partnerPayloadKey }) {
        std::optional<SyncFieldClock> clock = ofPayload(bounded, key);
        // An empty clock counts as being at the limit and is skipped. With a limit of 1000, fields
        // at 1500 and 800 become 1000 and 800.
        if (!clock || clock->newest().value_or(latest) <= latest)
            continue;
        if (clock->m_whole)
            clock->m_whole = std::min(*clock->m_whole, latest);
        for (qint64 &time : clock->m_fields)
            time = std::min(time, latest);
        // Written back into the running result, so the second key's pass keeps what the first one
        // changed.
        bounded = clock->stamped(bounded, key);
    }
    // The owner's edit is a single time outside both clocks, so the loop above does not reach it.
    if (const std::optional<qint64> owners = ownerEditOf(bounded); owners && *owners > latest)
        bounded = withOwnerEdit(bounded, latest);
    return bounded;
}

std::optional<qint64> SyncFieldClock::ownerEditOf(const QByteArray &payload)
{
    const auto object = SyncJson::decodeObject(payload);
    return object ? timeIn(object->value(ownerPayloadKey)) : std::nullopt;
}

QByteArray SyncFieldClock::withOwnerEdit(const QByteArray &payload, qint64 time)
{
    std::optional<QJsonObject> object = SyncJson::decodeObject(payload);
    if (!object || object->size() <= 1)
        return payload;
    object->insert(ownerPayloadKey, SyncTimestamp::formatFractional(QDateTime::fromMSecsSinceEpoch(time, Qt::UTC)));
    return SyncJson::encode(*object).value_or(payload);
}

SyncFieldClock SyncFieldClock::carriedBy(const QByteArray &payload, const QDateTime &time)
{
    // Only a missing or unreadable clock falls back to the members; an empty one is kept as it is.
    return ofPayload(payload).value_or(ofMembers(payload, time));
}

SyncFieldClock SyncFieldClock::ofMembers(const QByteArray &payload, const QDateTime &time)
{
    // An undecodable payload yields no keys and so an empty clock.
    QStringList keys = SyncJson::decodeObject(payload).value_or(QJsonObject()).keys();
    // The id and the three time members are not edited fields, so they get no time.
    keys.removeAll(u"id"_s);
    keys.removeAll(payloadKey);
    keys.removeAll(partnerPayloadKey);
    keys.removeAll(ownerPayloadKey);
    return fieldsAt(keys, time);
}

QJsonObject SyncFieldClock::toJson(bool asText) const
{
    const auto value = [asText](qint64 time) -> QJsonValue {
        if (asText)
            return SyncTimestamp::formatFractional(QDateTime::fromMSecsSinceEpoch(time, Qt::UTC));
        return time;
    };
    QJsonObject object;
    if (m_whole)
        object.insert(everyField, value(*m_whole));
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        object.insert(it.key(), value(it.value()));
    return object;
}

std::optional<SyncFieldClock> SyncFieldClock::fromJson(const QJsonObject &object)
{
    SyncFieldClock clock;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const std::optional<qint64> time = timeIn(it.value());
        // One unreadable time rejects the whole clock. Skipping just that field would make it read
        // the whole record's time instead.
        if (!time)
            return std::nullopt;
        if (it.key() == everyField)
            clock.m_whole = time;
        else
            clock.m_fields.insert(it.key(), *time);
    }
    return clock;
}
