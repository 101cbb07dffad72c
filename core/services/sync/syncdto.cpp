#include "syncdto.h"

#include "jsoncoding.h"
#include "syncjson.h"
#include "uuidtext.h"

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
    return QString::fromLatin1(value.toBase64());
}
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

// Writes the members of a payload record: required ones always, optional ones only with a value.
class Writer {
public:
    template<typename T> Writer &operator()(const QString &key, const T &value)
    {
        m_object.insert(key, toValue(value));
        return *this;
    }
    template<typename T> Writer &operator()(const QString &key, const std::optional<T> &value)
    {
        if (value)
            m_object.insert(key, toValue(*value));
        return *this;
    }
    [[nodiscard]] QJsonObject object() const { return m_object; }

private:
    QJsonObject m_object;
};

// The strict reader with the payload forms of dates and bytes.
class Reader : public StrictJsonReader {
public:
    using StrictJsonReader::StrictJsonReader;

    QDateTime date(const QString &key)
    {
        const QJsonValue value = required(key);
        return value.isString() ? checked(SyncJson::parseDate(value.toString())) : failed<QDateTime>();
    }
    std::optional<QDateTime> optionalDate(const QString &key)
    {
        const auto value = optional(key);
        if (!value)
            return std::nullopt;
        return value->isString() ? std::optional(checked(SyncJson::parseDate(value->toString())))
                                 : failed<std::optional<QDateTime>>();
    }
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
        if (!optional(key))
            return std::nullopt;
        return strings(key);
    }

    // The record when every read succeeded.
    template<typename Record> std::optional<Record> result(Record record) const
    {
        return isOk() ? std::optional(std::move(record)) : std::nullopt;
    }

private:
    QDateTime checked(const std::optional<QDateTime> &date) { return date ? *date : failed<QDateTime>(); }
    template<typename T> T failed()
    {
        markFailed();
        return T {};
    }
};
} // namespace

namespace SyncDTO {
QJsonObject Task::toJson() const
{
    return Writer()(u"id"_s, id)(u"title"_s, title)(u"notes"_s, notes)(u"isCompleted"_s, isCompleted)(
               u"completedAt"_s, completedAt)(u"wontDo"_s, wontDo)(u"createdAt"_s, createdAt)(
               u"modifiedAt"_s, modifiedAt)(u"dueDate"_s, dueDate)(u"hasDueTime"_s, hasDueTime)(
               u"durationMinutes"_s, durationMinutes)(u"estimatedPomos"_s, estimatedPomos)(u"startDate"_s, startDate)(
               u"priority"_s, priority)(u"isInTrash"_s, isInTrash)(u"deletedAt"_s, deletedAt)(u"isPinned"_s, isPinned)(
               u"sortOrder"_s, sortOrder)(u"recurrenceData"_s, recurrenceData)(u"reminderOffsets"_s, reminderOffsets)(
               u"isShared"_s, isShared)(u"assigneeID"_s, assigneeID)(u"creatorID"_s, creatorID)(
               u"sharesAvailability"_s, sharesAvailability)(u"hadAvailabilityShadow"_s, hadAvailabilityShadow)(
               u"availabilityOnly"_s, availabilityOnly)(u"availabilitySourceID"_s, availabilitySourceID)(
               u"attachmentPaths"_s, attachmentPaths)(u"dependencyIDs"_s, dependencyIDs)(u"listID"_s, listID)(
               u"listName"_s, listName)(u"tagIDs"_s, tagIDs)(u"tagNames"_s, tagNames)(u"parentID"_s, parentID)
        .object();
}

std::optional<Task> Task::fromJson(const QJsonObject &object)
{
    Reader r(object);
    Task t;
    t.id = r.uuid(u"id"_s);
    t.title = r.string(u"title"_s);
    t.notes = r.string(u"notes"_s);
    t.isCompleted = r.boolean(u"isCompleted"_s);
    t.completedAt = r.optionalDate(u"completedAt"_s);
    t.wontDo = r.optionalBoolean(u"wontDo"_s);
    t.createdAt = r.date(u"createdAt"_s);
    t.modifiedAt = r.date(u"modifiedAt"_s);
    t.dueDate = r.optionalDate(u"dueDate"_s);
    t.hasDueTime = r.boolean(u"hasDueTime"_s);
    t.durationMinutes = r.optionalInteger(u"durationMinutes"_s);
    t.estimatedPomos = r.optionalInteger(u"estimatedPomos"_s);
    t.startDate = r.optionalDate(u"startDate"_s);
    t.priority = r.integer(u"priority"_s);
    t.isInTrash = r.boolean(u"isInTrash"_s);
    t.deletedAt = r.optionalDate(u"deletedAt"_s);
    t.isPinned = r.boolean(u"isPinned"_s);
    t.sortOrder = r.number(u"sortOrder"_s);
    t.recurrenceData = r.optionalBytes(u"recurrenceData"_s);
    t.reminderOffsets = r.numbers(u"reminderOffsets"_s);
    t.isShared = r.boolean(u"isShared"_s);
    t.assigneeID = r.optionalUuid(u"assigneeID"_s);
    t.creatorID = r.optionalUuid(u"creatorID"_s);
    t.sharesAvailability = r.optionalBoolean(u"sharesAvailability"_s);
    t.hadAvailabilityShadow = r.optionalBoolean(u"hadAvailabilityShadow"_s);
    t.availabilityOnly = r.optionalBoolean(u"availabilityOnly"_s);
    t.availabilitySourceID = r.optionalUuid(u"availabilitySourceID"_s);
    t.attachmentPaths = r.strings(u"attachmentPaths"_s);
    t.dependencyIDs = r.uuids(u"dependencyIDs"_s);
    t.listID = r.optionalUuid(u"listID"_s);
    t.listName = r.optionalString(u"listName"_s);
    t.tagIDs = r.uuids(u"tagIDs"_s);
    t.tagNames = r.optionalStrings(u"tagNames"_s);
    t.parentID = r.optionalUuid(u"parentID"_s);
    return r.result(std::move(t));
}

QJsonObject List::toJson() const
{
    return Writer()(u"id"_s, id)(u"name"_s, name)(u"colorHex"_s, colorHex)(u"icon"_s, icon)(u"sortOrder"_s, sortOrder)(
               u"isInbox"_s, isInbox)(u"isShared"_s, isShared)(u"groupID"_s, groupID)(u"groupName"_s, groupName)
        .object();
}

std::optional<List> List::fromJson(const QJsonObject &object)
{
    Reader r(object);
    List l { r.uuid(u"id"_s),          r.string(u"name"_s),          r.string(u"colorHex"_s),
             r.string(u"icon"_s),      r.number(u"sortOrder"_s),     r.boolean(u"isInbox"_s),
             r.boolean(u"isShared"_s), r.optionalUuid(u"groupID"_s), r.optionalString(u"groupName"_s) };
    return r.result(std::move(l));
}

QJsonObject Group::toJson() const
{
    return Writer()(u"id"_s, id)(u"name"_s, name)(u"sortOrder"_s, sortOrder)(u"isExpanded"_s, isExpanded).object();
}

std::optional<Group> Group::fromJson(const QJsonObject &object)
{
    Reader r(object);
    Group g { r.uuid(u"id"_s), r.string(u"name"_s), r.number(u"sortOrder"_s), r.boolean(u"isExpanded"_s) };
    return r.result(std::move(g));
}

QJsonObject Tag::toJson() const
{
    return Writer()(u"id"_s, id)(u"name"_s, name)(u"colorHex"_s, colorHex).object();
}

std::optional<Tag> Tag::fromJson(const QJsonObject &object)
{
    Reader r(object);
    Tag t { r.uuid(u"id"_s), r.string(u"name"_s), r.string(u"colorHex"_s) };
    return r.result(std::move(t));
}

QJsonObject Habit::toJson() const
{
    return Writer()(u"id"_s, id)(u"name"_s, name)(u"icon"_s, icon)(u"colorHex"_s, colorHex)(u"createdAt"_s, createdAt)(
               u"sortOrder"_s, sortOrder)(u"scheduledWeekdays"_s, scheduledWeekdays)(u"checkInDays"_s, checkInDays)(
               u"isArchived"_s, isArchived)(u"dailyTarget"_s, dailyTarget)(u"weeklyGoalDays"_s, weeklyGoalDays)(
               u"reminderMinutes"_s, reminderMinutes)(u"isShared"_s, isShared)
        .object();
}

std::optional<Habit> Habit::fromJson(const QJsonObject &object)
{
    Reader r(object);
    Habit h;
    h.id = r.uuid(u"id"_s);
    h.name = r.string(u"name"_s);
    h.icon = r.string(u"icon"_s);
    h.colorHex = r.string(u"colorHex"_s);
    h.createdAt = r.date(u"createdAt"_s);
    h.sortOrder = r.number(u"sortOrder"_s);
    h.scheduledWeekdays = r.integers(u"scheduledWeekdays"_s);
    h.checkInDays = r.dates(u"checkInDays"_s);
    h.isArchived = r.boolean(u"isArchived"_s);
    h.dailyTarget = r.integer(u"dailyTarget"_s);
    h.weeklyGoalDays = r.optionalInteger(u"weeklyGoalDays"_s);
    h.reminderMinutes = r.integers(u"reminderMinutes"_s);
    h.isShared = r.boolean(u"isShared"_s);
    return r.result(std::move(h));
}

QJsonObject Comment::toJson() const
{
    return Writer()(u"id"_s, id)(u"text"_s, text)(u"authorID"_s, authorID)(u"createdAt"_s, createdAt)(
               u"taskID"_s, taskID)(u"isShared"_s, isShared)
        .object();
}

std::optional<Comment> Comment::fromJson(const QJsonObject &object)
{
    Reader r(object);
    Comment c;
    c.id = r.uuid(u"id"_s);
    c.text = r.string(u"text"_s);
    c.authorID = r.optionalUuid(u"authorID"_s);
    c.createdAt = r.date(u"createdAt"_s);
    c.taskID = r.optionalUuid(u"taskID"_s);
    c.isShared = r.optionalBoolean(u"isShared"_s);
    return r.result(std::move(c));
}

QJsonObject Filter::toJson() const
{
    return Writer()(u"id"_s, id)(u"name"_s, name)(u"icon"_s, icon)(u"colorHex"_s, colorHex)(u"sortOrder"_s, sortOrder)(
               u"criteriaData"_s, criteriaData)
        .object();
}

std::optional<Filter> Filter::fromJson(const QJsonObject &object)
{
    Reader r(object);
    Filter f { r.uuid(u"id"_s),         r.string(u"name"_s),      r.string(u"icon"_s),
               r.string(u"colorHex"_s), r.number(u"sortOrder"_s), r.optionalBytes(u"criteriaData"_s) };
    return r.result(std::move(f));
}

QJsonObject Template::toJson() const
{
    return Writer()(u"id"_s, id)(u"name"_s, name)(u"icon"_s, icon)(u"sortOrder"_s, sortOrder)(u"payloadData"_s,
                                                                                              payloadData)
        .object();
}

std::optional<Template> Template::fromJson(const QJsonObject &object)
{
    Reader r(object);
    Template t { r.uuid(u"id"_s), r.string(u"name"_s), r.string(u"icon"_s), r.number(u"sortOrder"_s),
                 r.optionalBytes(u"payloadData"_s) };
    return r.result(std::move(t));
}

QJsonObject Activity::toJson() const
{
    return Writer()(u"id"_s, id)(u"entityKind"_s, entityKind)(u"entityID"_s, entityID)(u"entityTitle"_s, entityTitle)(
               u"action"_s, action)(u"detail"_s, detail)(u"authorID"_s, authorID)(u"createdAt"_s,
                                                                                  createdAt)(u"isShared"_s, isShared)
        .object();
}

std::optional<Activity> Activity::fromJson(const QJsonObject &object)
{
    Reader r(object);
    Activity a;
    a.id = r.uuid(u"id"_s);
    a.entityKind = r.string(u"entityKind"_s);
    a.entityID = r.optionalUuid(u"entityID"_s);
    a.entityTitle = r.string(u"entityTitle"_s);
    a.action = r.string(u"action"_s);
    a.detail = r.string(u"detail"_s);
    a.authorID = r.optionalUuid(u"authorID"_s);
    a.createdAt = r.date(u"createdAt"_s);
    a.isShared = r.boolean(u"isShared"_s);
    return r.result(std::move(a));
}

QJsonObject FocusSession::toJson() const
{
    return Writer()(u"id"_s, id)(u"startedAt"_s, startedAt)(u"endedAt"_s, endedAt)(
               u"durationSeconds"_s, durationSeconds)(u"kind"_s, kind)(u"taskID"_s, taskID)(u"taskTitle"_s, taskTitle)(
               u"subjectName"_s, subjectName)(u"listID"_s, listID)(u"listName"_s, listName)(u"plantID"_s, plantID)(
               u"completed"_s, completed)(u"withered"_s, withered)(u"pointsEarned"_s, pointsEarned)
        .object();
}

std::optional<FocusSession> FocusSession::fromJson(const QJsonObject &object)
{
    Reader r(object);
    FocusSession f;
    f.id = r.uuid(u"id"_s);
    f.startedAt = r.date(u"startedAt"_s);
    f.endedAt = r.optionalDate(u"endedAt"_s);
    f.durationSeconds = r.integer(u"durationSeconds"_s);
    f.kind = r.string(u"kind"_s);
    f.taskID = r.optionalUuid(u"taskID"_s);
    f.taskTitle = r.string(u"taskTitle"_s);
    f.subjectName = r.string(u"subjectName"_s);
    f.listID = r.optionalUuid(u"listID"_s);
    f.listName = r.string(u"listName"_s);
    f.plantID = r.string(u"plantID"_s);
    f.completed = r.boolean(u"completed"_s);
    f.withered = r.boolean(u"withered"_s);
    f.pointsEarned = r.integer(u"pointsEarned"_s);
    return r.result(std::move(f));
}

QJsonObject Account::toJson() const
{
    return Writer()(u"id"_s, id)(u"email"_s, email)(u"displayName"_s, displayName)(u"colorHex"_s, colorHex)(u"isMe"_s,
                                                                                                            isMe)
        .object();
}

std::optional<Account> Account::fromJson(const QJsonObject &object)
{
    Reader r(object);
    Account a { r.uuid(u"id"_s), r.string(u"email"_s), r.string(u"displayName"_s), r.string(u"colorHex"_s),
                r.boolean(u"isMe"_s) };
    return r.result(std::move(a));
}

QJsonObject IDOnly::toJson() const
{
    return Writer()(u"id"_s, id).object();
}
} // namespace SyncDTO
