#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <optional>

// The JSON conventions of values stored inside records: compact objects, UUIDs as upper-case
// text, dates as seconds (fractions allowed) since 2001-01-01 00:00:00 UTC.
namespace JsonCoding {
[[nodiscard]] double toReferenceSeconds(const QDateTime &date);
[[nodiscard]] QDateTime fromReferenceSeconds(double seconds);

[[nodiscard]] std::optional<QJsonObject> parseObject(const QByteArray &bytes);
[[nodiscard]] QByteArray toCompactBytes(const QJsonObject &object);

[[nodiscard]] QJsonArray toArray(const QList<qint64> &values);
[[nodiscard]] QJsonArray toArray(const QList<double> &values);
[[nodiscard]] QJsonArray toArray(const QStringList &values);
[[nodiscard]] QJsonArray toArray(const QList<QUuid> &values);
} // namespace JsonCoding

// Reads an object strictly: a required key that is missing or of the wrong type fails the whole
// value, and so does an optional key of the wrong type (a missing or null optional key is absent).
class StrictJsonReader {
public:
    explicit StrictJsonReader(const QJsonObject &object);

    [[nodiscard]] bool isOk() const { return m_ok; }
    // Whether the object has the key, even with null.
    [[nodiscard]] bool has(const QString &key) const { return m_object.contains(key); }

    QString string(const QString &key);
    bool boolean(const QString &key);
    qint64 integer(const QString &key);
    QDateTime date(const QString &key);
    QStringList strings(const QString &key);
    QList<qint64> integers(const QString &key);
    QList<double> numbers(const QString &key);
    QList<QUuid> uuids(const QString &key);

    double number(const QString &key);
    QUuid uuid(const QString &key);

    std::optional<qint64> optionalInteger(const QString &key);
    std::optional<QDateTime> optionalDate(const QString &key);
    std::optional<QString> optionalString(const QString &key);
    std::optional<bool> optionalBoolean(const QString &key);
    std::optional<QUuid> optionalUuid(const QString &key);
    // Base64 text in the standard alphabet.
    std::optional<QByteArray> optionalBytes(const QString &key);

    // For value forms of the caller's own: the raw value (a missing or null required key fails),
    // and a way to fail the whole object.
    [[nodiscard]] QJsonValue required(const QString &key);
    [[nodiscard]] std::optional<QJsonValue> optional(const QString &key);
    void markFailed() { m_ok = false; }

private:
    [[nodiscard]] QJsonArray array(const QString &key);
    std::optional<qint64> toInteger(const QJsonValue &value);
    template<typename T> T fail();

    QJsonObject m_object;
    bool m_ok = true;
};
