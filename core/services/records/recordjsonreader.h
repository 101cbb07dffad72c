#pragma once

#include "core/services/records/recordfields.h"
#include "platform/jsoncoding.h"

#include <utility>

// Reads the members of a transfer record strictly, each in the form its type has. Derived reads
// dates in its own format's form: isoDate(), optionalIsoDate() and isoDates() for a key.
template<typename Derived> class RecordJsonReader : public StrictJsonReader {
public:
    using StrictJsonReader::StrictJsonReader;

    // The keys of the members read so far that the object lacks: each keeps the stored value.
    [[nodiscard]] RecordDTO::MissingKeys takeMissingKeys() { return std::exchange(m_missingKeys, {}); }

protected:
    // Optional members whose absence means none: a writer from before explicit nulls left out
    // what it had cleared, and said so by naming that member's edit.
    void setLeftOutAsNone(QStringList keys) { m_leftOutAsNone = std::move(keys); }

    // A member that is missing keeps its default and is noted, unless the record can't be read
    // without it; one that is there must have its type's form, where null is an optional's none.
    // An optional member only sync reads is left out when it has none.
    template<typename T, typename Field> void member(QStringView key, T &value, const Field &field)
    {
        const QString name = key.toString();
        if (RecordFields::isRequired(field) || has(name))
            read(name, value);
        else if (!RecordFields::isOptional<T> || RecordFields::alwaysWritten(field)
                 || (RecordFields::reachesStore(field) && !m_leftOutAsNone.contains(name)))
            m_missingKeys.append(name);
    }

    void read(const QString &key, QUuid &value) { value = uuid(key); }
    void read(const QString &key, std::optional<QUuid> &value) { value = optionalUuid(key); }
    void read(const QString &key, QString &value) { value = string(key); }
    void read(const QString &key, std::optional<QString> &value) { value = optionalString(key); }
    void read(const QString &key, bool &value) { value = boolean(key); }
    void read(const QString &key, std::optional<bool> &value) { value = optionalBoolean(key); }
    void read(const QString &key, qint64 &value) { value = integer(key); }
    void read(const QString &key, std::optional<qint64> &value) { value = optionalInteger(key); }
    void read(const QString &key, double &value) { value = number(key); }
    void read(const QString &key, std::optional<QByteArray> &value) { value = optionalBytes(key); }
    void read(const QString &key, QStringList &value) { value = strings(key); }
    void read(const QString &key, std::optional<QStringList> &value)
    {
        value = optional(key) ? std::optional(strings(key)) : std::nullopt;
    }
    void read(const QString &key, QList<qint64> &value) { value = integers(key); }
    void read(const QString &key, QList<double> &value) { value = numbers(key); }
    void read(const QString &key, QList<QUuid> &value) { value = uuids(key); }
    void read(const QString &key, QDateTime &value) { value = derived().isoDate(key); }
    void read(const QString &key, std::optional<QDateTime> &value) { value = derived().optionalIsoDate(key); }
    void read(const QString &key, QList<QDateTime> &value) { value = derived().isoDates(key); }

private:
    Derived &derived() { return static_cast<Derived &>(*this); }

    RecordDTO::MissingKeys m_missingKeys;
    QStringList m_leftOutAsNone;
};
