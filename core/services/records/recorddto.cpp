/*
 * Encodes transfer records to JSON objects and decodes them again, with one template for each
 * direction behind the records' toJson and fromJson. Both templates hand a visitor to the member
 * lists in recordfields.h: Writer fills an object through the toValue overloads, and Reader fills
 * a new record and notes which keys were missing. Those keys are kept in the record, and a later
 * encoding consults them so that it stays silent about the same members.
 */
#include "core/services/records/recorddto.h"

#include "core/services/records/recordfields.h"
#include "core/services/records/recordjsonreader.h"
#include "core/services/records/syncjson.h"
#include "platform/jsoncoding.h"
#include "platform/uuidtext.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {
QJsonValue toValue(const QString &value)
{
    return value;
}
QJsonValue toValue(bool value)
{
    return value;
}
QJsonValue toValue(qint64 value)
{
    return value;
}
QJsonValue toValue(double value)
{
    return value;
}
QJsonValue toValue(const QUuid &value)
{
    return UuidText::format(value);
}
QJsonValue toValue(const QDateTime &value)
{
    return SyncJson::formatDate(value);
}
QJsonValue toValue(const QByteArray &value)
{
    // An empty array becomes an empty string, which stays distinct from the null of an absent
    // optional.
    return QString::fromLatin1(value.toBase64());
}
// The element overloads must stand above this template, because its inner call finds, among the
// functions here, only those declared before it.
template<typename T> QJsonValue toValue(const QList<T> &values)
{
    QJsonArray array;
    for (const T &value : values)
        array.append(toValue(value));
    return array;
}
QJsonValue toValue(const QStringList &values)
{
    return QJsonArray::fromStringList(values);
}

// Writes the members of a payload record: an optional one without a value as null, so that it
// clears the field where it is read, unless only sync reads it. A member the record was read
// without stays out unless it was given a value since, as it says nothing of the field.
class Writer {
public:
    // Keeps a reference, so the record must outlive the writer.
    explicit Writer(const RecordDTO::MissingKeys &missing)
        : m_missing(missing)
    {
    }

    template<typename T, typename Field> void operator()(QStringView key, const T &value, const Field &)
    {
        // A plain member can't show that it was set since the read, so its key alone decides: to
        // have it written, the key must also leave missingKeys.
        if (!m_missing.contains(key))
            m_object.insert(key, toValue(value));
    }
    template<typename T, typename Field>
    void operator()(QStringView key, const std::optional<T> &value, const Field &field)
    {
        // A value is written even if its key is listed as missing. Without one, a task's dueDate
        // becomes null, while its listName, which only sync reads, gets no key.
        if (value)
            m_object.insert(key, toValue(*value));
        else if (RecordFields::reachesStore(field) && !m_missing.contains(key))
            m_object.insert(key, QJsonValue::Null);
    }
    [[nodiscard]] QJsonObject object() const { return m_object; }

private:
    const RecordDTO::MissingKeys &m_missing;
    QJsonObject m_object;
};

// The strict reader with the payload forms of dates.
class Reader : public RecordJsonReader<Reader> {
public:
    using RecordJsonReader::RecordJsonReader;

    template<typename T, typename Field> void operator()(QStringView key, T &value, const Field &field)
    {
        member(key, value, field);
    }

    // A payload from before explicit nulls names the edit of a member it cleared, and leaves it
    // out, in its field times.
    void leaveOutAsNoneWhatItsEditsName()
    {
        const std::optional<QJsonValue> times = optional(u"editedAt"_s);
        if (times && times->isObject())
            setLeftOutAsNone(times->toObject().keys());
    }

    QDateTime isoDate(const QString &key)
    {
        const QJsonValue value = required(key);
        return value.isString() ? checked(SyncJson::parseDate(value.toString())) : failed<QDateTime>();
    }
    std::optional<QDateTime> optionalIsoDate(const QString &key)
    {
        const auto value = optional(key);
        if (!value)
            return std::nullopt;
        // A value of the wrong form gives none as well, but marks the reader failed, so it can't
        // pass for an absent date.
        return value->isString() ? std::optional(checked(SyncJson::parseDate(value->toString())))
                                 : failed<std::optional<QDateTime>>();
    }
    QList<QDateTime> isoDates(const QString &key)
    {
        const QJsonValue value = required(key);
        if (!value.isArray())
            return failed<QList<QDateTime>>();
        const QJsonArray elements = value.toArray();
        QList<QDateTime> result;
        for (const auto &element : elements) {
            const auto date = element.isString() ? SyncJson::parseDate(element.toString()) : std::nullopt;
            // One bad element fails the whole list, so that a habit's check-in days are never read
            // with a gap.
            if (!date)
                return failed<QList<QDateTime>>();
            result.append(*date);
        }
        return result;
    }

private:
    QDateTime checked(const std::optional<QDateTime> &date) { return date ? *date : failed<QDateTime>(); }
    template<typename T> T failed()
    {
        markFailed();
        return T {};
    }
};

template<typename Record> QJsonObject encoded(const Record &record)
{
    Writer writer(record.missingKeys);
    RecordFields::members(record, writer);
    return writer.object();
}

// The record when every member could be read.
template<typename Record> std::optional<Record> decoded(const QJsonObject &object)
{
    Reader reader(object);
    // Has to come before the walk over the members, where a left-out member is taken either as
    // none or as missing.
    reader.leaveOutAsNoneWhatItsEditsName();
    Record record;
    RecordFields::members(record, reader);
    // The walk collects these keys, so they are taken after it. A failure does not stop the walk;
    // it shows in isOk() at the end, and the partly read record is dropped.
    record.missingKeys = reader.takeMissingKeys();
    return reader.isOk() ? std::optional(std::move(record)) : std::nullopt;
}
} // namespace

namespace RecordDTO {
QJsonObject Task::toJson() const
{
    return encoded(*this);
}

std::optional<Task> Task::fromJson(const QJsonObject &object)
{
    return decoded<Task>(object);
}

QJsonObject List::toJson() const
{
    return encoded(*this);
}

std::optional<List> List::fromJson(const QJsonObject &object)
{
    return decoded<List>(object);
}

QJsonObject Group::toJson() const
{
    return encoded(*this);
}

std::optional<Group> Group::fromJson(const QJsonObject &object)
{
    return decoded<Group>(object);
}

QJsonObject Tag::toJson() const
{
    return encoded(*this);
}

std::optional<Tag> Tag::fromJson(const QJsonObject &object)
{
    return decoded<Tag>(object);
}

QJsonObject Habit::toJson() const
{
    return encoded(*this);
}

// Bounds are not applied while decoding: a dailyTarget of 500 stays 500 here, and
// RecordCopy::apply brings it to 100.
std::optional<Habit> Habit::fromJson(const QJsonObject &object)
{
    return decoded<Habit>(object);
}

QJsonObject Comment::toJson() const
{
    return encoded(*this);
}

std::optional<Comment> Comment::fromJson(const QJsonObject &object)
{
    return decoded<Comment>(object);
}

QJsonObject Filter::toJson() const
{
    return encoded(*this);
}

std::optional<Filter> Filter::fromJson(const QJsonObject &object)
{
    return decoded<Filter>(object);
}

QJsonObject Template::toJson() const
{
    return encoded(*this);
}

std::optional<Template> Template::fromJson(const QJsonObject &object)
{
    return decoded<Template>(object);
}

QJsonObject Activity::toJson() const
{
    return encoded(*this);
}

std::optional<Activity> Activity::fromJson(const QJsonObject &object)
{
    return decoded<Activity>(object);
}

QJsonObject FocusSession::toJson() const
{
    return encoded(*this);
}

std::optional<FocusSession> FocusSession::fromJson(const QJsonObject &object)
{
    return decoded<FocusSession>(object);
}

// isMe travels both ways here, though RecordCopy::apply does not store it.
QJsonObject Account::toJson() const
{
    return encoded(*this);
}

std::optional<Account> Account::fromJson(const QJsonObject &object)
{
    return decoded<Account>(object);
}

// Built directly because this record has no member list and no missing keys; toValue gives the id
// the same text form as in the other records.
QJsonObject IDOnly::toJson() const
{
    return QJsonObject { { u"id"_s, toValue(id) } };
}
} // namespace RecordDTO
