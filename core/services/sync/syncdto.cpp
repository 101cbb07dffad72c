/*
 * Converts the payload records to and from JSON objects. Each record kind with several members has
 * one members() template that pairs keys with fields; encoded() runs it with a Writer over a const
 * record, and decoded() runs it with a Reader over a fresh one, so both directions share the same
 * keys. The Reader notes a failure and lets the run go on, and decoded() asks once at the end
 * whether the record counts. IDOnly writes its single key directly.
 */
#include "core/services/sync/syncdto.h"

#include "core/services/sync/syncjson.h"
#include "platform/jsoncoding.h"
#include "platform/uuidtext.h"

#include <QJsonArray>
#include <concepts>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {
// The toValue() overloads fix the JSON form of each member type, and the Writer reaches them
// through the static type of the member. A member of a new type needs an overload here and a
// matching one in Reader.
QJsonValue toValue(const QString &value)
{
    return value;
}
QJsonValue toValue(bool value)
{
    return value;
}
// Kept apart from the double overload, so a whole number reaches QJsonValue as an integer.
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
// Base64 text is plain ASCII, so the Latin-1 conversion loses nothing: the two bytes of "Hi"
// become "SGk=".
QJsonValue toValue(const QByteArray &value)
{
    return QString::fromLatin1(value.toBase64());
}
// Converts element by element and keeps the order; an empty list gives an empty array. The
// overloads for built-in elements such as qint64 and double must stand above this template, since
// it finds only those declared before it.
template<typename T> QJsonValue toValue(const QList<T> &values)
{
    QJsonArray array;
    for (const T &value : values)
        array.append(toValue(value));
    return array;
}
// QStringList is a list of QString, so the template above would match too; the compiler prefers
// this plain function.
QJsonValue toValue(const QStringList &values)
{
    return QJsonArray::fromStringList(values);
}

// Writes the members of a payload record: required ones always, optional ones only with a value.
class Writer {
public:
    template<typename T> void operator()(const QString &key, const T &value) { m_object.insert(key, toValue(value)); }
    // More specialised than the overload above, so it is the one chosen for optionals. Without a
    // value the key is left out rather than written as null, whereas an optional holding an empty
    // string or list is still written.
    template<typename T> void operator()(const QString &key, const std::optional<T> &value)
    {
        if (value)
            m_object.insert(key, toValue(*value));
    }
    [[nodiscard]] QJsonObject object() const { return m_object; }

private:
    QJsonObject m_object;
};

// The strict reader with the payload forms of dates and bytes; each member is read in the form
// its type has.
class Reader : public StrictJsonReader {
public:
    using StrictJsonReader::StrictJsonReader;

    // The type of the member chooses the overload, and with it whether the key is read as required
    // or optional. The references are not const, so a member has to have exactly one of these
    // types: a plain int, for example, would not compile.
    void operator()(const QString &key, QUuid &value) { value = uuid(key); }
    void operator()(const QString &key, std::optional<QUuid> &value) { value = optionalUuid(key); }
    void operator()(const QString &key, QString &value) { value = string(key); }
    void operator()(const QString &key, std::optional<QString> &value) { value = optionalString(key); }
    void operator()(const QString &key, bool &value) { value = boolean(key); }
    void operator()(const QString &key, std::optional<bool> &value) { value = optionalBoolean(key); }
    void operator()(const QString &key, qint64 &value) { value = integer(key); }
    void operator()(const QString &key, std::optional<qint64> &value) { value = optionalInteger(key); }
    void operator()(const QString &key, double &value) { value = number(key); }
    void operator()(const QString &key, QDateTime &value) { value = date(key); }
    void operator()(const QString &key, std::optional<QDateTime> &value) { value = optionalDate(key); }
    void operator()(const QString &key, std::optional<QByteArray> &value) { value = optionalBytes(key); }
    void operator()(const QString &key, QStringList &value) { value = strings(key); }
    void operator()(const QString &key, std::optional<QStringList> &value) { value = optionalStrings(key); }
    void operator()(const QString &key, QList<qint64> &value) { value = integers(key); }
    void operator()(const QString &key, QList<double> &value) { value = numbers(key); }
    void operator()(const QString &key, QList<QUuid> &value) { value = uuids(key); }
    void operator()(const QString &key, QList<QDateTime> &value) { value = dates(key); }

private:
    // Both a value that isn't a string and a string that parseDate() rejects mark the reader as
    // failed; the null date returned then is only a placeholder.
    QDateTime date(const QString &key)
    {
        const QJsonValue value = required(key);
        return value.isString() ? checked(SyncJson::parseDate(value.toString())) : failed<QDateTime>();
    }
    // Where optional() yields nothing, the member stays empty and nothing is marked as failed
    // here. A value that is present but unreadable does fail, so a damaged date is not mistaken
    // for an absent one.
    std::optional<QDateTime> optionalDate(const QString &key)
    {
        const auto value = optional(key);
        if (!value)
            return std::nullopt;
        return value->isString() ? std::optional(checked(SyncJson::parseDate(value->toString())))
                                 : failed<std::optional<QDateTime>>();
    }
    // One bad element fails the whole list: for a readable date followed by the number 5, the
    // result is an empty list and a failed reader, not a list of one date.
    QList<QDateTime> dates(const QString &key)
    {
        const QJsonValue value = required(key);
        if (!value.isArray())
            return failed<QList<QDateTime>>();
        QList<QDateTime> result;
        for (const QJsonValue &element : value.toArray()) {
            const auto date = element.isString() ? SyncJson::parseDate(element.toString()) : std::nullopt;
            if (!date)
                return failed<QList<QDateTime>>();
            result.append(*date);
        }
        return result;
    }
    std::optional<QStringList> optionalStrings(const QString &key)
    {
        // This call only tests for presence; strings() then reads the same key by the rules of a
        // required list.
        if (!optional(key))
            return std::nullopt;
        return strings(key);
    }
    QDateTime checked(const std::optional<QDateTime> &date) { return date ? *date : failed<QDateTime>(); }
    // Returning a default value lets callers mark the failure and return in one expression, and
    // lets the remaining members be visited. The value must not be used without asking isOk().
    template<typename T> T failed()
    {
        markFailed();
        return T {};
    }
};

// Self is the record type, const when it is written; each kind names its members once, for both.
template<typename Self, typename Record>
concept Is = std::same_as<std::remove_const_t<Self>, Record>;

// Self is a const Task when writing and a plain one when reading, and the constraint picks this
// overload among the kinds. The keys are a contract with stored payloads: renaming one changes
// both directions together, but payloads written earlier keep the old name. SyncChangeRecorder
// names edited fields by their property names, so those keys have to agree with its output too.
template<Is<SyncDTO::Task> Self, typename Visit> void members(Self &t, Visit &m)
{
    m(u"id"_s, t.id);
    m(u"title"_s, t.title);
    m(u"notes"_s, t.notes);
    m(u"isCompleted"_s, t.isCompleted);
    m(u"completedAt"_s, t.completedAt);
    m(u"wontDo"_s, t.wontDo);
    m(u"createdAt"_s, t.createdAt);
    m(u"modifiedAt"_s, t.modifiedAt);
    m(u"dueDate"_s, t.dueDate);
    m(u"hasDueTime"_s, t.hasDueTime);
    m(u"durationMinutes"_s, t.durationMinutes);
    m(u"estimatedPomos"_s, t.estimatedPomos);
    m(u"startDate"_s, t.startDate);
    m(u"priority"_s, t.priority);
    m(u"isInTrash"_s, t.isInTrash);
    m(u"deletedAt"_s, t.deletedAt);
    m(u"isPinned"_s, t.isPinned);
    m(u"sortOrder"_s, t.sortOrder);
    m(u"recurrenceData"_s, t.recurrenceData);
    m(u"reminderOffsets"_s, t.reminderOffsets);
    m(u"isShared"_s, t.isShared);
    m(u"assigneeID"_s, t.assigneeID);
    m(u"creatorID"_s, t.creatorID);
    m(u"sharesAvailability"_s, t.sharesAvailability);
    m(u"hadAvailabilityShadow"_s, t.hadAvailabilityShadow);
    m(u"availabilityOnly"_s, t.availabilityOnly);
    m(u"availabilitySourceID"_s, t.availabilitySourceID);
    m(u"attachmentPaths"_s, t.attachmentPaths);
    m(u"dependencyIDs"_s, t.dependencyIDs);
    // The recorder's table spells listID, tagIDs and parentID as the keys of a task's links; a
    // change here needs the same change there. Names travel beside the ids of the list and the
    // tags, but a link edit is recorded under the id key.
    m(u"listID"_s, t.listID);
    m(u"listName"_s, t.listName);
    m(u"tagIDs"_s, t.tagIDs);
    m(u"tagNames"_s, t.tagNames);
    m(u"parentID"_s, t.parentID);
}

// The tasks of a list are not among its members, because each task carries the link as its own
// listID.
template<Is<SyncDTO::List> Self, typename Visit> void members(Self &l, Visit &m)
{
    m(u"id"_s, l.id);
    m(u"name"_s, l.name);
    m(u"colorHex"_s, l.colorHex);
    m(u"icon"_s, l.icon);
    m(u"sortOrder"_s, l.sortOrder);
    m(u"isInbox"_s, l.isInbox);
    m(u"isShared"_s, l.isShared);
    // Must match the key that the recorder's table gives for the "group" link.
    m(u"groupID"_s, l.groupID);
    m(u"groupName"_s, l.groupName);
}

// Membership is sent from the other side here as well: a list names its group, so moving a list
// leaves the group's payload unchanged.
template<Is<SyncDTO::Group> Self, typename Visit> void members(Self &g, Visit &m)
{
    m(u"id"_s, g.id);
    m(u"name"_s, g.name);
    m(u"sortOrder"_s, g.sortOrder);
    m(u"isExpanded"_s, g.isExpanded);
}

// Which tasks bear the tag is told by the tagIDs of those tasks.
template<Is<SyncDTO::Tag> Self, typename Visit> void members(Self &t, Visit &m)
{
    m(u"id"_s, t.id);
    m(u"name"_s, t.name);
    m(u"colorHex"_s, t.colorHex);
}

template<Is<SyncDTO::Habit> Self, typename Visit> void members(Self &h, Visit &m)
{
    m(u"id"_s, h.id);
    m(u"name"_s, h.name);
    m(u"icon"_s, h.icon);
    m(u"colorHex"_s, h.colorHex);
    m(u"createdAt"_s, h.createdAt);
    m(u"sortOrder"_s, h.sortOrder);
    m(u"scheduledWeekdays"_s, h.scheduledWeekdays);
    m(u"checkInDays"_s, h.checkInDays);
    m(u"isArchived"_s, h.isArchived);
    m(u"dailyTarget"_s, h.dailyTarget);
    m(u"weeklyGoalDays"_s, h.weeklyGoalDays);
    m(u"reminderMinutes"_s, h.reminderMinutes);
    m(u"isShared"_s, h.isShared);
}

template<Is<SyncDTO::Comment> Self, typename Visit> void members(Self &c, Visit &m)
{
    m(u"id"_s, c.id);
    m(u"text"_s, c.text);
    m(u"authorID"_s, c.authorID);
    m(u"createdAt"_s, c.createdAt);
    // The comment's end of the link to its task, spelled as in the recorder's table; the task's
    // payload holds no list of comments.
    m(u"taskID"_s, c.taskID);
    m(u"isShared"_s, c.isShared);
}

template<Is<SyncDTO::Filter> Self, typename Visit> void members(Self &f, Visit &m)
{
    m(u"id"_s, f.id);
    m(u"name"_s, f.name);
    m(u"icon"_s, f.icon);
    m(u"colorHex"_s, f.colorHex);
    m(u"sortOrder"_s, f.sortOrder);
    m(u"criteriaData"_s, f.criteriaData);
}

template<Is<SyncDTO::Template> Self, typename Visit> void members(Self &t, Visit &m)
{
    m(u"id"_s, t.id);
    m(u"name"_s, t.name);
    m(u"icon"_s, t.icon);
    m(u"sortOrder"_s, t.sortOrder);
    m(u"payloadData"_s, t.payloadData);
}

template<Is<SyncDTO::Activity> Self, typename Visit> void members(Self &a, Visit &m)
{
    m(u"id"_s, a.id);
    // The kind word and the id together refer to the record the entry is about.
    m(u"entityKind"_s, a.entityKind);
    m(u"entityID"_s, a.entityID);
    m(u"entityTitle"_s, a.entityTitle);
    m(u"action"_s, a.action);
    m(u"detail"_s, a.detail);
    m(u"authorID"_s, a.authorID);
    m(u"createdAt"_s, a.createdAt);
    m(u"isShared"_s, a.isShared);
}

template<Is<SyncDTO::FocusSession> Self, typename Visit> void members(Self &f, Visit &m)
{
    m(u"id"_s, f.id);
    m(u"startedAt"_s, f.startedAt);
    m(u"endedAt"_s, f.endedAt);
    m(u"durationSeconds"_s, f.durationSeconds);
    m(u"kind"_s, f.kind);
    // The recorder's table lists no links for focus sessions, so taskID and listID are handled as
    // ordinary fields, not as relations.
    m(u"taskID"_s, f.taskID);
    m(u"taskTitle"_s, f.taskTitle);
    m(u"subjectName"_s, f.subjectName);
    m(u"listID"_s, f.listID);
    m(u"listName"_s, f.listName);
    m(u"plantID"_s, f.plantID);
    m(u"completed"_s, f.completed);
    m(u"withered"_s, f.withered);
    m(u"pointsEarned"_s, f.pointsEarned);
}

template<Is<SyncDTO::Account> Self, typename Visit> void members(Self &a, Visit &m)
{
    m(u"id"_s, a.id);
    m(u"email"_s, a.email);
    m(u"displayName"_s, a.displayName);
    m(u"colorHex"_s, a.colorHex);
    m(u"isMe"_s, a.isMe);
}

// The const reference makes Self const in members(), which the Writer accepts because it takes its
// values by const reference.
template<typename Record> QJsonObject encoded(const Record &record)
{
    Writer writer;
    members(record, writer);
    return writer.object();
}

// The record when every member could be read.
template<typename Record> std::optional<Record> decoded(const QJsonObject &object)
{
    // The record may be partly filled with placeholders once a member fails. The reader is asked
    // only after the last member, and a failure then discards the record, so callers never receive
    // one with gaps.
    Reader reader(object);
    Record record;
    members(record, reader);
    return reader.isOk() ? std::optional(std::move(record)) : std::nullopt;
}
} // namespace

namespace SyncDTO {
QJsonObject Task::toJson() const
{
    // The type of *this selects the matching members() overload, so the body is the same for each
    // kind.
    return encoded(*this);
}

std::optional<Task> Task::fromJson(const QJsonObject &object)
{
    // The record type has to be named here, since the JSON object gives the compiler nothing to
    // deduce it from.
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

QJsonObject Account::toJson() const
{
    return encoded(*this);
}

std::optional<Account> Account::fromJson(const QJsonObject &object)
{
    return decoded<Account>(object);
}

QJsonObject IDOnly::toJson() const
{
    // Going through toValue() gives the id the same text form as in a full record.
    return QJsonObject { { u"id"_s, toValue(id) } };
}
} // namespace SyncDTO
