#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class ChangeLogEntry;

// When each field of one record was last edited, by its payload key. A record made, or a row or
// payload from before fields had times of their own, stands for an edit of every field at once.
// A receiver takes a field only from an edit newer than the one it holds, so the merge does not
// depend on the order in which devices meet.
class SyncFieldClock {
public:
    // No edit known.
    SyncFieldClock() = default;
    [[nodiscard]] static SyncFieldClock wholeAt(const QDateTime &time);
    [[nodiscard]] static SyncFieldClock fieldsAt(const QStringList &keys, const QDateTime &time);
    // An edit of the fields made at that time, or of every field where none are named, dated
    // after each edit of them that `seen` holds: a device whose clock is ahead must not outrank
    // an edit made after its value was seen.
    [[nodiscard]] static SyncFieldClock editAfter(const SyncFieldClock &seen, const std::optional<QStringList> &keys,
                                                  const QDateTime &time);
    // The latest an edit may be dated that reached the server at that time, or on a device whose
    // newest server time seen is that: a day after it. Every device bounds alike, so a clock far
    // ahead wins a day at most, and the device that made the edit holds the time the others read.
    [[nodiscard]] static QDateTime latestEditAt(const QDateTime &serverTime);
    // Whether value `a` of the field stands over `b` where both were set at the same instant, as every
    // device and server orders them: a value over none (null, left out or an empty list), so that a
    // copy that never held a link takes no one's away; of sharing, not shared; else the greater as
    // compact JSON text, a task's tags in one order.
    [[nodiscard]] static bool outranksAtATie(const QString &key, const QJsonValue &a, const QJsonValue &b);

    // The time of the newest edit that set the field, if any.
    [[nodiscard]] std::optional<qint64> timeOf(const QString &key) const;
    [[nodiscard]] std::optional<qint64> newest() const;
    [[nodiscard]] bool isEmpty() const { return !m_whole && m_fields.isEmpty(); }
    // The fields edited apart from the record as a whole; none for one made and left alone.
    [[nodiscard]] QStringList ownFields() const { return m_fields.keys(); }
    // Gives the field a time of its own, older than the whole record's if need be.
    void set(const QString &key, qint64 time);
    // Leaves the field to the whole record's time, if any.
    void forget(const QString &key) { m_fields.remove(key); }
    // Keeps the newer edit of each field.
    void merge(const SyncFieldClock &other);
    // The fields `named` gives the time they have here, and the clock without them (such a field
    // reads the whole record's time, if any).
    struct Split;
    [[nodiscard]] Split split(const SyncFieldClock &named) const;

    // What an outbox row keeps: its own field times, or every field at the row's time where the row
    // predates them.
    [[nodiscard]] static SyncFieldClock ofRow(const ChangeLogEntry &row);
    [[nodiscard]] static SyncFieldClock ofRows(const QList<ChangeLogEntry *> &rows);
    [[nodiscard]] QByteArray toStored() const;

    // The payload with the clock in it, under a key older readers pass over; a payload that only
    // names an id stays as it is.
    [[nodiscard]] QByteArray stamped(const QByteArray &payload, QLatin1StringView key = payloadKey) const;
    // The clock a payload carries; none for one written before fields had times.
    [[nodiscard]] static std::optional<SyncFieldClock> ofPayload(const QByteArray &payload,
                                                                 QLatin1StringView key = payloadKey);
    // The payload with no field time later than `latest`; as it is where none is.
    [[nodiscard]] static QByteArray boundedPayload(const QByteArray &payload, qint64 latest);
    // An edit of each member the payload carries, made at that time.
    [[nodiscard]] static SyncFieldClock ofMembers(const QByteArray &payload, const QDateTime &time);
    // The clock a payload carries; from a version without field times, an edit of each member it
    // carries, made at that time.
    [[nodiscard]] static SyncFieldClock carriedBy(const QByteArray &payload, const QDateTime &time);
    static constexpr QLatin1StringView payloadKey { "editedAt" };
    // Beside it, the fields whose newest edit is a partner's edit of the user's record, at those
    // times: the user's devices weigh them as their own edits of its fields but never against
    // her delete.
    static constexpr QLatin1StringView partnerPayloadKey { "editedByPartnerAt" };
    // And apart from the field times, the newest edit of the record by its owner, which her delete
    // is weighed against: her edit of a field a partner's newer edit holds leaves no field time.
    static constexpr QLatin1StringView ownerPayloadKey { "ownerEditedAt" };
    // The owner's newest edit the payload names; none where it names none.
    [[nodiscard]] static std::optional<qint64> ownerEditOf(const QByteArray &payload);
    // The payload naming that time as its owner's newest edit; as it is where it only names an id.
    [[nodiscard]] static QByteArray withOwnerEdit(const QByteArray &payload, qint64 time);

    friend bool operator==(const SyncFieldClock &, const SyncFieldClock &) = default;

private:
    [[nodiscard]] QJsonObject toJson(bool asText) const;
    [[nodiscard]] static std::optional<SyncFieldClock> fromJson(const QJsonObject &object);

    // The time of every field that has none of its own.
    std::optional<qint64> m_whole;
    // Fields whose last edit is not the whole record's.
    QMap<QString, qint64> m_fields;
};

struct SyncFieldClock::Split {
    SyncFieldClock rest;
    SyncFieldClock named;
};
