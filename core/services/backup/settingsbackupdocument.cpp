#include "core/services/backup/settingsbackupdocument.h"

#include "platform/jsoncoding.h"
#include "platform/uuidtext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Builds one object key by key; a number that JSON can't hold spoils the whole document.
class BackupObjectWriter {
public:
    explicit BackupObjectWriter(bool &ok)
        : m_ok(ok)
    {
    }

    BackupObjectWriter &text(const QString &key, const QString &value)
    {
        m_object.insert(key, value);
        return *this;
    }
    BackupObjectWriter &flag(const QString &key, bool value)
    {
        m_object.insert(key, value);
        return *this;
    }
    BackupObjectWriter &integer(const QString &key, qint64 value)
    {
        m_object.insert(key, value);
        return *this;
    }
    BackupObjectWriter &number(const QString &key, double value)
    {
        if (!std::isfinite(value))
            m_ok = false;
        m_object.insert(key, value);
        return *this;
    }
    BackupObjectWriter &date(const QString &key, const QDateTime &value)
    {
        m_object.insert(key, SettingsBackupDocument::dateText(value));
        return *this;
    }
    BackupObjectWriter &id(const QString &key, const QUuid &value)
    {
        m_object.insert(key, UuidText::format(value));
        return *this;
    }
    BackupObjectWriter &bytes(const QString &key, const QByteArray &value)
    {
        m_object.insert(key, QString::fromLatin1(value.toBase64()));
        return *this;
    }
    BackupObjectWriter &array(const QString &key, const QJsonArray &value)
    {
        m_object.insert(key, value);
        return *this;
    }
    BackupObjectWriter &numbers(const QString &key, const QList<double> &values)
    {
        for (double value : values) {
            if (!std::isfinite(value))
                m_ok = false;
        }
        return array(key, JsonCoding::toArray(values));
    }
    template<typename T, typename Write>
    BackupObjectWriter &optional(const QString &key, const std::optional<T> &value, Write write)
    {
        if (value)
            (this->*write)(key, *value);
        return *this;
    }

    [[nodiscard]] const QJsonObject &object() const { return m_object; }

private:
    bool &m_ok;
    QJsonObject m_object;
};

// Reads one object of the document; the first break of the format spoils the whole document.
class BackupObjectReader : public StrictJsonReader {
public:
    using StrictJsonReader::StrictJsonReader;

    QDateTime isoDate(const QString &key)
    {
        const QJsonValue value = required(key);
        return parsedDate(value);
    }
    std::optional<QDateTime> optionalIsoDate(const QString &key)
    {
        const auto value = optional(key);
        return value ? std::optional(parsedDate(*value)) : std::nullopt;
    }
    QList<QDateTime> isoDates(const QString &key)
    {
        const QJsonValue value = required(key);
        if (!value.isArray()) {
            markFailed();
            return {};
        }
        QList<QDateTime> dates;
        for (const QJsonValue &entry : value.toArray())
            dates.append(parsedDate(entry));
        return dates;
    }

private:
    QDateTime parsedDate(const QJsonValue &value)
    {
        static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"_s);
        const QString text = value.isString() ? value.toString() : QString();
        const QDateTime date = form.match(text).hasMatch() ? QDateTime::fromString(text, Qt::ISODate) : QDateTime();
        if (!date.isValid())
            markFailed();
        return date.toUTC();
    }
};

QJsonObject encoded(const SettingsGroupDTO &group, bool &ok)
{
    return BackupObjectWriter(ok)
        .id(u"id"_s, group.id)
        .text(u"name"_s, group.name)
        .number(u"sortOrder"_s, group.sortOrder)
        .flag(u"isExpanded"_s, group.isExpanded)
        .object();
}

QJsonObject encoded(const SettingsListDTO &list, bool &ok)
{
    return BackupObjectWriter(ok)
        .id(u"id"_s, list.id)
        .text(u"name"_s, list.name)
        .text(u"colorHex"_s, list.colorHex)
        .text(u"icon"_s, list.icon)
        .number(u"sortOrder"_s, list.sortOrder)
        .flag(u"isInbox"_s, list.isInbox)
        .flag(u"isShared"_s, list.isShared)
        .optional(u"groupID"_s, list.groupID, &BackupObjectWriter::id)
        .object();
}

QJsonObject encoded(const SettingsTagDTO &tag, bool &ok)
{
    return BackupObjectWriter(ok)
        .id(u"id"_s, tag.id)
        .text(u"name"_s, tag.name)
        .text(u"colorHex"_s, tag.colorHex)
        .object();
}

QJsonObject encoded(const SettingsTaskDTO &task, bool &ok)
{
    return BackupObjectWriter(ok)
        .id(u"id"_s, task.id)
        .text(u"title"_s, task.title)
        .text(u"notes"_s, task.notes)
        .flag(u"isCompleted"_s, task.isCompleted)
        .optional(u"completedAt"_s, task.completedAt, &BackupObjectWriter::date)
        .optional(u"wontDo"_s, task.wontDo, &BackupObjectWriter::flag)
        .optional(u"estimatedPomos"_s, task.estimatedPomos, &BackupObjectWriter::integer)
        .date(u"createdAt"_s, task.createdAt)
        .date(u"modifiedAt"_s, task.modifiedAt)
        .optional(u"dueDate"_s, task.dueDate, &BackupObjectWriter::date)
        .flag(u"hasDueTime"_s, task.hasDueTime)
        .optional(u"durationMinutes"_s, task.durationMinutes, &BackupObjectWriter::integer)
        .optional(u"startDate"_s, task.startDate, &BackupObjectWriter::date)
        .integer(u"priority"_s, task.priority)
        .flag(u"isInTrash"_s, task.isInTrash)
        .optional(u"deletedAt"_s, task.deletedAt, &BackupObjectWriter::date)
        .flag(u"isPinned"_s, task.isPinned)
        .number(u"sortOrder"_s, task.sortOrder)
        .optional(u"recurrenceData"_s, task.recurrenceData, &BackupObjectWriter::bytes)
        .numbers(u"reminderOffsets"_s, task.reminderOffsets)
        .flag(u"isShared"_s, task.isShared)
        .optional(u"assigneeID"_s, task.assigneeID, &BackupObjectWriter::id)
        .optional(u"creatorID"_s, task.creatorID, &BackupObjectWriter::id)
        .optional(u"sharesAvailability"_s, task.sharesAvailability, &BackupObjectWriter::flag)
        .optional(u"hadAvailabilityShadow"_s, task.hadAvailabilityShadow, &BackupObjectWriter::flag)
        .array(u"attachmentPaths"_s, JsonCoding::toArray(task.attachmentPaths))
        .array(u"dependencyIDs"_s, JsonCoding::toArray(task.dependencyIDs))
        .optional(u"listID"_s, task.listID, &BackupObjectWriter::id)
        .array(u"tagIDs"_s, JsonCoding::toArray(task.tagIDs))
        .optional(u"parentID"_s, task.parentID, &BackupObjectWriter::id)
        .object();
}

QJsonObject encoded(const SettingsHabitDTO &habit, bool &ok)
{
    QJsonArray checkIns;
    for (const QDateTime &day : habit.checkInDays)
        checkIns.append(SettingsBackupDocument::dateText(day));
    return BackupObjectWriter(ok)
        .id(u"id"_s, habit.id)
        .text(u"name"_s, habit.name)
        .text(u"icon"_s, habit.icon)
        .text(u"colorHex"_s, habit.colorHex)
        .date(u"createdAt"_s, habit.createdAt)
        .number(u"sortOrder"_s, habit.sortOrder)
        .array(u"scheduledWeekdays"_s, JsonCoding::toArray(habit.scheduledWeekdays))
        .array(u"checkInDays"_s, checkIns)
        .flag(u"isArchived"_s, habit.isArchived)
        .integer(u"dailyTarget"_s, habit.dailyTarget)
        .optional(u"weeklyGoalDays"_s, habit.weeklyGoalDays, &BackupObjectWriter::integer)
        .array(u"reminderMinutes"_s, JsonCoding::toArray(habit.reminderMinutes))
        .flag(u"isShared"_s, habit.isShared)
        .object();
}

QJsonObject encoded(const SettingsFilterDTO &filter, bool &ok)
{
    return BackupObjectWriter(ok)
        .id(u"id"_s, filter.id)
        .text(u"name"_s, filter.name)
        .text(u"icon"_s, filter.icon)
        .text(u"colorHex"_s, filter.colorHex)
        .number(u"sortOrder"_s, filter.sortOrder)
        .optional(u"criteriaData"_s, filter.criteriaData, &BackupObjectWriter::bytes)
        .object();
}

QJsonObject encoded(const SettingsTemplateDTO &item, bool &ok)
{
    return BackupObjectWriter(ok)
        .id(u"id"_s, item.id)
        .text(u"name"_s, item.name)
        .text(u"icon"_s, item.icon)
        .number(u"sortOrder"_s, item.sortOrder)
        .optional(u"payloadData"_s, item.payloadData, &BackupObjectWriter::bytes)
        .object();
}

template<typename Record> QJsonArray encodedAll(const QList<Record> &records, bool &ok)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(encoded(record, ok));
    return array;
}

void decodeInto(BackupObjectReader &in, SettingsGroupDTO &group)
{
    group.id = in.uuid(u"id"_s);
    group.name = in.string(u"name"_s);
    group.sortOrder = in.number(u"sortOrder"_s);
    group.isExpanded = in.boolean(u"isExpanded"_s);
}

void decodeInto(BackupObjectReader &in, SettingsListDTO &list)
{
    list.id = in.uuid(u"id"_s);
    list.name = in.string(u"name"_s);
    list.colorHex = in.string(u"colorHex"_s);
    list.icon = in.string(u"icon"_s);
    list.sortOrder = in.number(u"sortOrder"_s);
    list.isInbox = in.boolean(u"isInbox"_s);
    list.isShared = in.boolean(u"isShared"_s);
    list.groupID = in.optionalUuid(u"groupID"_s);
}

void decodeInto(BackupObjectReader &in, SettingsTagDTO &tag)
{
    tag.id = in.uuid(u"id"_s);
    tag.name = in.string(u"name"_s);
    tag.colorHex = in.string(u"colorHex"_s);
}

void decodeInto(BackupObjectReader &in, SettingsTaskDTO &task)
{
    task.id = in.uuid(u"id"_s);
    task.title = in.string(u"title"_s);
    task.notes = in.string(u"notes"_s);
    task.isCompleted = in.boolean(u"isCompleted"_s);
    task.completedAt = in.optionalIsoDate(u"completedAt"_s);
    task.wontDo = in.optionalBoolean(u"wontDo"_s);
    task.estimatedPomos = in.optionalInteger(u"estimatedPomos"_s);
    task.createdAt = in.isoDate(u"createdAt"_s);
    task.modifiedAt = in.isoDate(u"modifiedAt"_s);
    task.dueDate = in.optionalIsoDate(u"dueDate"_s);
    task.hasDueTime = in.boolean(u"hasDueTime"_s);
    task.durationMinutes = in.optionalInteger(u"durationMinutes"_s);
    task.startDate = in.optionalIsoDate(u"startDate"_s);
    task.priority = in.integer(u"priority"_s);
    task.isInTrash = in.boolean(u"isInTrash"_s);
    task.deletedAt = in.optionalIsoDate(u"deletedAt"_s);
    task.isPinned = in.boolean(u"isPinned"_s);
    task.sortOrder = in.number(u"sortOrder"_s);
    task.recurrenceData = in.optionalBytes(u"recurrenceData"_s);
    task.reminderOffsets = in.numbers(u"reminderOffsets"_s);
    task.isShared = in.boolean(u"isShared"_s);
    task.assigneeID = in.optionalUuid(u"assigneeID"_s);
    task.creatorID = in.optionalUuid(u"creatorID"_s);
    task.sharesAvailability = in.optionalBoolean(u"sharesAvailability"_s);
    task.hadAvailabilityShadow = in.optionalBoolean(u"hadAvailabilityShadow"_s);
    task.attachmentPaths = in.strings(u"attachmentPaths"_s);
    task.dependencyIDs = in.uuids(u"dependencyIDs"_s);
    task.listID = in.optionalUuid(u"listID"_s);
    task.tagIDs = in.uuids(u"tagIDs"_s);
    task.parentID = in.optionalUuid(u"parentID"_s);
}

void decodeInto(BackupObjectReader &in, SettingsHabitDTO &habit)
{
    habit.id = in.uuid(u"id"_s);
    habit.name = in.string(u"name"_s);
    habit.icon = in.string(u"icon"_s);
    habit.colorHex = in.string(u"colorHex"_s);
    habit.createdAt = in.isoDate(u"createdAt"_s);
    habit.sortOrder = in.number(u"sortOrder"_s);
    habit.scheduledWeekdays = in.integers(u"scheduledWeekdays"_s);
    habit.checkInDays = in.isoDates(u"checkInDays"_s);
    habit.isArchived = in.boolean(u"isArchived"_s);
    habit.dailyTarget = in.integer(u"dailyTarget"_s);
    habit.weeklyGoalDays = in.optionalInteger(u"weeklyGoalDays"_s);
    habit.reminderMinutes = in.integers(u"reminderMinutes"_s);
    habit.isShared = in.boolean(u"isShared"_s);
}

void decodeInto(BackupObjectReader &in, SettingsFilterDTO &filter)
{
    filter.id = in.uuid(u"id"_s);
    filter.name = in.string(u"name"_s);
    filter.icon = in.string(u"icon"_s);
    filter.colorHex = in.string(u"colorHex"_s);
    filter.sortOrder = in.number(u"sortOrder"_s);
    filter.criteriaData = in.optionalBytes(u"criteriaData"_s);
}

void decodeInto(BackupObjectReader &in, SettingsTemplateDTO &item)
{
    item.id = in.uuid(u"id"_s);
    item.name = in.string(u"name"_s);
    item.icon = in.string(u"icon"_s);
    item.sortOrder = in.number(u"sortOrder"_s);
    item.payloadData = in.optionalBytes(u"payloadData"_s);
}

template<typename Record> bool decodeAll(BackupObjectReader &document, const QString &key, QList<Record> &records)
{
    const QJsonValue value = document.required(key);
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    records.reserve(array.size());
    for (const QJsonValue &entry : array) {
        if (!entry.isObject())
            return false;
        BackupObjectReader in(entry.toObject());
        Record record;
        decodeInto(in, record);
        if (!in.isOk())
            return false;
        records.append(std::move(record));
    }
    return true;
}
} // namespace

std::optional<QByteArray> SettingsBackupDocument::encode() const
{
    bool ok = true;
    QJsonObject document;
    document.insert(u"format"_s, format);
    document.insert(u"version"_s, version);
    document.insert(u"exportedAt"_s, dateText(exportedAt));
    document.insert(u"groups"_s, encodedAll(groups, ok));
    document.insert(u"lists"_s, encodedAll(lists, ok));
    document.insert(u"tags"_s, encodedAll(tags, ok));
    document.insert(u"tasks"_s, encodedAll(tasks, ok));
    document.insert(u"habits"_s, encodedAll(habits, ok));
    document.insert(u"filters"_s, encodedAll(filters, ok));
    document.insert(u"templates"_s, encodedAll(templates, ok));
    if (!ok)
        return std::nullopt;
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

std::optional<SettingsBackupDocument> SettingsBackupDocument::decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    BackupObjectReader in(json.object());
    SettingsBackupDocument document;
    document.format = in.string(u"format"_s);
    document.version = in.integer(u"version"_s);
    document.exportedAt = in.isoDate(u"exportedAt"_s);
    if (!in.isOk() || !decodeAll(in, u"groups"_s, document.groups) || !decodeAll(in, u"lists"_s, document.lists)
        || !decodeAll(in, u"tags"_s, document.tags) || !decodeAll(in, u"tasks"_s, document.tasks)
        || !decodeAll(in, u"habits"_s, document.habits) || !decodeAll(in, u"filters"_s, document.filters)
        || !decodeAll(in, u"templates"_s, document.templates) || !in.isOk())
        return std::nullopt;
    return document;
}

QString SettingsBackupDocument::dateText(const QDateTime &date)
{
    const QDateTime utc = date.toUTC();
    const QTime time = utc.time();
    return QDateTime(utc.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC).toString(Qt::ISODate);
}

qsizetype SettingsBackupDocument::recordCount() const
{
    return groups.size() + lists.size() + tags.size() + tasks.size() + habits.size() + filters.size()
        + templates.size();
}
