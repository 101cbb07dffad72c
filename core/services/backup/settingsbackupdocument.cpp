/*
 * Turns the backup document into JSON bytes and back. RecordFields::members walks a record's
 * members and calls a visitor for each one: BackupWriter puts them into a JSON object,
 * BackupObjectReader fills them from one, and both skip the members that are not in the backup.
 * Failures are collected in a flag rather than reported one by one, and encode and decode test it
 * before they give out a result. The keys a record was read without travel with it, so that
 * encoding it again doesn't invent them.
 */
#include "core/services/backup/settingsbackupdocument.h"

#include "core/services/records/recordfields.h"
#include "core/services/records/recordjsonreader.h"
#include "platform/jsoncoding.h"
#include "platform/uuidtext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Writes the members of one record that the backup carries, each in the form its type has; a
// number that JSON can't hold spoils the whole document. A member the record was read without
// stays out unless it was given a value since.
class BackupWriter {
public:
    // Both arguments are kept as references and must outlive the writer. The flag is shared by the
    // writers of a whole document and is only ever set to false here, so one bad number can't be
    // hidden by a later good record.
    BackupWriter(bool &ok, const RecordDTO::MissingKeys &missing)
        : m_ok(ok)
        , m_missing(missing)
    {
    }

    template<typename T, typename Field> void operator()(QStringView key, const T &value, const Field &field)
    {
        if (RecordFields::inBackup(field) && !m_missing.contains(key))
            m_object.insert(key, toValue(value));
    }
    // An optional member without a value as null, which clears the field where it is restored.
    template<typename T, typename Field>
    void operator()(QStringView key, const std::optional<T> &value, const Field &field)
    {
        // Three cases: a value is written, an empty member the record was read with becomes null,
        // and an empty member that was missing stays out. Null and absent must stay distinct, as
        // only null clears the field on restore.
        if (RecordFields::inBackup(field) && (value || !m_missing.contains(key)))
            m_object.insert(key, value ? toValue(*value) : QJsonValue(QJsonValue::Null));
    }

    [[nodiscard]] const QJsonObject &object() const { return m_object; }

private:
    // The fallback for types that QJsonValue takes directly. The overloads below win for an exact
    // match, so a type that needs its own text form must get an overload here.
    template<typename T> QJsonValue toValue(const T &value) { return value; }
    QJsonValue toValue(double value)
    {
        // JSON has no form for infinity or NaN, and Qt would write null in its place without an
        // error.
        if (!std::isfinite(value))
            m_ok = false;
        return value;
    }
    QJsonValue toValue(const QDateTime &value) { return SettingsBackupDocument::dateText(value); }
    QJsonValue toValue(const QUuid &value) { return UuidText::format(value); }
    QJsonValue toValue(const QByteArray &value) { return QString::fromLatin1(value.toBase64()); }
    QJsonValue toValue(const QList<double> &values)
    {
        // Called only for its check of each number; the array itself is built below.
        for (double value : values)
            (void)toValue(value);
        return JsonCoding::toArray(values);
    }
    QJsonValue toValue(const QList<QDateTime> &values)
    {
        QJsonArray array;
        for (const QDateTime &value : values)
            array.append(toValue(value));
        return array;
    }
    template<typename T> QJsonValue toValue(const QList<T> &values) { return JsonCoding::toArray(values); }

    bool &m_ok;
    const RecordDTO::MissingKeys &m_missing;
    QJsonObject m_object;
};

// Reads one object of the document; the first break of the format spoils the whole document.
class BackupObjectReader : public RecordJsonReader<BackupObjectReader> {
public:
    using RecordJsonReader::RecordJsonReader;

    // Reads a member the backup carries in the form its type has.
    template<typename T, typename Field> void operator()(QStringView key, T &value, const Field &field)
    {
        if (RecordFields::inBackup(field))
            member(key, value, field);
    }

    // A missing date fails as well: whatever isn't a string is parsed as empty text, which the
    // pattern refuses.
    QDateTime isoDate(const QString &key)
    {
        const QJsonValue value = required(key);
        return parsedDate(value);
    }
    // Only absence gives an empty result; a date that is there but malformed still fails the
    // reader.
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
        const QJsonArray entries = value.toArray();
        QList<QDateTime> dates;
        // A bad entry is appended as an invalid date, but it has also marked the reader failed, so
        // the list must not be used before isOk has been checked.
        for (const auto &entry : entries)
            dates.append(parsedDate(entry));
        return dates;
    }

private:
    QDateTime parsedDate(const QJsonValue &value)
    {
        // The pattern comes first because Qt::ISODate alone accepts more forms, such as an offset
        // in place of the Z. Parsing is still needed after it: "2026-02-30T09:00:00Z" fits the
        // pattern but is no real day.
        static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"_s);
        const QString text = value.isString() ? value.toString() : QString();
        const QDateTime date = form.match(text).hasMatch() ? QDateTime::fromString(text, Qt::ISODate) : QDateTime();
        if (!date.isValid())
            markFailed();
        return date.toUTC();
    }
};

template<typename Record> QJsonArray encodedAll(const QList<Record> &records, bool &ok)
{
    QJsonArray array;
    for (const Record &record : records) {
        // A new writer for each record, since the object and the missing keys belong to that
        // record alone; only `ok` is carried across.
        BackupWriter writer(ok, record.missingKeys);
        RecordFields::members(record, writer);
        array.append(writer.object());
    }
    return array;
}

// A kind the document doesn't have is empty, as in a backup written before the kind was kept.
template<typename Record> bool decodeAll(BackupObjectReader &document, const QString &key, QList<Record> &records)
{
    if (!document.has(key))
        return true;
    const QJsonValue value = document.required(key);
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    records.reserve(array.size());
    for (const auto &entry : array) {
        if (!entry.isObject())
            return false;
        // Each record has its own reader, whose failure the document's reader doesn't see, so it
        // has to be checked here before the record is kept.
        BackupObjectReader in(entry.toObject());
        Record record;
        RecordFields::members(record, in);
        if (!in.isOk())
            return false;
        // Kept for a later encode, which leaves these keys out again instead of writing their
        // defaults.
        record.missingKeys = in.takeMissingKeys();
        records.append(std::move(record));
    }
    return true;
}
} // namespace

// The order of the inserts has no effect on the output, because QJsonObject keeps its keys sorted.
// Format and version are written as the members hold them, not from the constants.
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
    // Format and version are handed back as read; nothing here compares them with formatMark or
    // currentVersion.
    document.format = in.string(u"format"_s);
    document.version = in.integer(u"version"_s);
    document.exportedAt = in.isoDate(u"exportedAt"_s);
    // The header is checked before any records are read, and the first kind that fails ends the
    // chain. The last isOk covers failures the document's own reader met on the way.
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
    // Rebuilding the time from hour, minute and second cuts the milliseconds off without rounding:
    // 10:00:00.750 at +01:00 becomes "09:00:00Z". The UTC spec is what makes Qt end the text with
    // Z.
    return QDateTime(utc.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC).toString(Qt::ISODate);
}

qsizetype SettingsBackupDocument::recordCount() const
{
    // A kind added to the document must be added here too, besides encode and decode.
    return groups.size() + lists.size() + tags.size() + tasks.size() + habits.size() + filters.size()
        + templates.size();
}
