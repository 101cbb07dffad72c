#include "core/models/quorvaleschema.h"
#include "core/services/backup/settingsbackupdocument.h"
#include "core/services/records/recordcopy.h"
#include "core/services/records/recordfields.h"
#include "core/services/records/syncjson.h"
#include "platform/store/entitytype.h"
#include "platform/store/schema.h"
#include "platform/textbounds.h"
#include "tests/support/fakeclock.h"
#include "tests/support/zonedcalendar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Every stored field of a record that travels reaches the other device and comes back from a
// backup, unless it is on the reviewed lists below: a field added to a record's table and left
// out of its transfer members fails here.
namespace {
// Fields that stay on this computer by design.
const QSet<QString> localOnlyFields {
    // Whether a partner's change carried the record here: true of the receiving device alone.
    u"TaskComment.receivedFromPartner"_s,
    u"TaskItem.receivedFromPartner"_s,
    u"TaskList.receivedFromPartner"_s,
    u"ListGroup.receivedFromPartner"_s,
    u"Tag.receivedFromPartner"_s,
    u"Habit.receivedFromPartner"_s,
    // Which partner's change carried the record here, for what goes when that pairing ends.
    u"TaskItem.partnerAccountID"_s,
    u"TaskList.partnerAccountID"_s,
    u"Habit.partnerAccountID"_s,
    // When this computer first saw the account.
    u"UserAccount.createdAt"_s,
    // Which account is the user: each device marks its own, and only its own devices may say so.
    u"UserAccount.isMe"_s,
};
// Record kinds that never travel: this computer's own bookkeeping, outside calendars read from
// their sources, partner links made per device, and what sync itself keeps.
const QSet<QString> localOnlyKinds {
    u"PomodoroRecord"_s, u"PartnerLink"_s,     u"ForestProfile"_s,  u"CalendarAccount"_s, u"ExternalCalendar"_s,
    u"ExternalEvent"_s,  u"SharedBusyBlock"_s, u"ChangeLogEntry"_s, u"SyncConflict"_s,
};

// A value of the same type other than the field's default, within every bound a field of the type
// has; none when the type has no test value yet.
std::optional<QVariant> distinctValue(const QVariant &unlike)
{
    const QDateTime date(QDate(2026, 4, 7), QTime(8, 30, 15), Qt::UTC);
    const QUuid id(u"4F0B7C2A-1D3E-4A5B-8C6D-7E8F9A0B1C2D"_s);
    const QList<QVariant> values {
        u"distinct text"_s,
        true,
        false,
        3,
        2,
        2.5,
        0.5,
        date,
        id,
        QVariant::fromValue(std::optional(date)),
        QVariant::fromValue(std::optional(3)),
        QVariant::fromValue(std::optional(id)),
        QVariant::fromValue(std::optional(QByteArray("bytes"))),
        QVariant::fromValue(QList<double> { 1.5, 60 }),
        QVariant::fromValue(QList<int> { 2, 5 }),
        QStringList { u"one"_s, u"two"_s },
        QVariant::fromValue(QList<QUuid> { id }),
        QVariant::fromValue(QList<QDateTime> { date, date.addDays(1) }),
        QVariant::fromValue(std::optional(u"distinct text"_s)),
    };
    for (const QVariant &value : values) {
        if (value.metaType() == unlike.metaType() && value != unlike)
            return value;
    }
    return std::nullopt;
}

// The record as it arrives through one format.
template<typename DTO> using Format = std::function<std::optional<DTO>(const DTO &)>;

template<typename DTO> std::optional<DTO> throughSync(const DTO &dto)
{
    return SyncJson::decode<DTO>(SyncJson::encode(dto).value_or(QByteArray()));
}

template<typename DTO> std::optional<DTO> throughBackup(const DTO &dto, QList<DTO> SettingsBackupDocument::*kind)
{
    SettingsBackupDocument document;
    document.exportedAt = QDateTime(QDate(2026, 3, 11), QTime(9, 0), Qt::UTC);
    (document.*kind).append(dto);
    const auto decoded = SettingsBackupDocument::decode(document.encode().value_or(QByteArray()));
    return decoded && (*decoded.*kind).size() == 1 ? std::optional((*decoded.*kind).first()) : std::nullopt;
}

// Sets each stored field of a record to a distinct value, sends it through the format, and
// names the fields that did not come back as they left.
template<typename Record, typename DTO> QStringList lostFields(const Format<DTO> &format)
{
    const EntityType &type = Record::staticEntityType();
    QStringList lost;
    for (const FieldDescriptor &field : type.fields) {
        const QString name = type.name + u'.' + field.name;
        if (field.name == u"id"_s || localOnlyFields.contains(name))
            continue;
        Record source;
        QVariant unlike(field.type);
        field.read(&source, unlike.data());
        std::optional<QVariant> value = distinctValue(unlike);
        if (!value) {
            lost.append(name + u" (no test value for "_s + QString::fromLatin1(field.type.name()) + u')');
            continue;
        }
        QVariant written = *value;
        field.write(&source, written.data());
        const std::optional<DTO> arrived = format(RecordCopy::from(source));
        Record target;
        TextBounds::Cutter cut;
        if (arrived)
            RecordCopy::apply(*arrived, target, cut);
        QVariant read(field.type);
        field.read(&target, read.data());
        if (!arrived || read != *value)
            lost.append(name);
    }
    return lost;
}

// The record as it arrives through one format from a writer that left one member out.
template<typename DTO> using FormatWithout = std::function<std::optional<DTO>(const DTO &, const QString &key)>;

template<typename DTO> std::optional<DTO> throughSyncWithout(const DTO &dto, const QString &key)
{
    QJsonObject object = dto.toJson();
    object.remove(key);
    return SyncJson::decode<DTO>(SyncJson::encode(object).value_or(QByteArray()));
}

template<typename DTO>
std::optional<DTO> throughBackupWithout(const DTO &dto, QList<DTO> SettingsBackupDocument::*kind, const QString &key)
{
    SettingsBackupDocument document;
    document.exportedAt = QDateTime(QDate(2026, 3, 11), QTime(9, 0), Qt::UTC);
    (document.*kind).append(dto);
    QJsonObject file = QJsonDocument::fromJson(document.encode().value_or(QByteArray())).object();
    for (auto member = file.begin(); member != file.end(); ++member) {
        if (!member->isArray())
            continue;
        QJsonArray records = member->toArray();
        for (auto record = records.begin(); record != records.end(); ++record) {
            QJsonObject object = record->toObject();
            object.remove(key);
            *record = object;
        }
        *member = records;
    }
    const auto decoded = SettingsBackupDocument::decode(QJsonDocument(file).toJson());
    return decoded && (*decoded.*kind).size() == 1 ? std::optional((*decoded.*kind).first()) : std::nullopt;
}

// Gives each stored field of a record a distinct value, brings in a record whose writer left that
// field's member out, and names the fields that did not keep their value. An optional field is
// left out when it has none, so its absence clears it and it is not asked.
template<typename Record, typename DTO> QStringList resetFields(const FormatWithout<DTO> &format)
{
    const EntityType &type = Record::staticEntityType();
    QStringList reset;
    for (const FieldDescriptor &field : type.fields) {
        const QString name = type.name + u'.' + field.name;
        if (field.name == u"id"_s || localOnlyFields.contains(name)
            || QByteArrayView(field.type.name()).startsWith("std::optional"))
            continue;
        Record target;
        QVariant unlike(field.type);
        field.read(&target, unlike.data());
        const std::optional<QVariant> value = distinctValue(unlike);
        if (!value) {
            reset.append(name + u" (no test value for "_s + QString::fromLatin1(field.type.name()) + u')');
            continue;
        }
        QVariant written = *value;
        field.write(&target, written.data());
        const Record older;
        const std::optional<DTO> arrived = format(RecordCopy::from(older), field.name);
        TextBounds::Cutter cut;
        if (arrived)
            RecordCopy::apply(*arrived, target, cut);
        QVariant read(field.type);
        field.read(&target, read.data());
        if (!arrived || read != *value)
            reset.append(name);
    }
    return reset;
}

// Records read the clock when they are made.
class RecordFieldCoverageTest : public ::testing::Test {
protected:
    ZonedCalendar m_calendar { "Europe/Berlin" };
    FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
};

TEST_F(RecordFieldCoverageTest, EveryStoredFieldTravelsBySyncAndBackup)
{
    const struct {
        const char *format;
        QStringList lost;
    } cases[] = {
        { "sync", lostFields<TaskItem, RecordDTO::Task>(throughSync<RecordDTO::Task>) },
        { "sync", lostFields<TaskList, RecordDTO::List>(throughSync<RecordDTO::List>) },
        { "sync", lostFields<ListGroup, RecordDTO::Group>(throughSync<RecordDTO::Group>) },
        { "sync", lostFields<Tag, RecordDTO::Tag>(throughSync<RecordDTO::Tag>) },
        { "sync", lostFields<Habit, RecordDTO::Habit>(throughSync<RecordDTO::Habit>) },
        { "sync", lostFields<TaskComment, RecordDTO::Comment>(throughSync<RecordDTO::Comment>) },
        { "sync", lostFields<SavedFilter, RecordDTO::Filter>(throughSync<RecordDTO::Filter>) },
        { "sync", lostFields<TaskTemplate, RecordDTO::Template>(throughSync<RecordDTO::Template>) },
        { "sync", lostFields<ActivityEvent, RecordDTO::Activity>(throughSync<RecordDTO::Activity>) },
        { "sync", lostFields<FocusSession, RecordDTO::FocusSession>(throughSync<RecordDTO::FocusSession>) },
        { "sync", lostFields<UserAccount, RecordDTO::Account>(throughSync<RecordDTO::Account>) },
        { "backup", lostFields<TaskItem, RecordDTO::Task>([](const auto &dto) {
              return throughBackup(dto, &SettingsBackupDocument::tasks);
          }) },
        { "backup", lostFields<TaskList, RecordDTO::List>([](const auto &dto) {
              return throughBackup(dto, &SettingsBackupDocument::lists);
          }) },
        { "backup", lostFields<ListGroup, RecordDTO::Group>([](const auto &dto) {
              return throughBackup(dto, &SettingsBackupDocument::groups);
          }) },
        { "backup", lostFields<Tag, RecordDTO::Tag>([](const auto &dto) {
              return throughBackup(dto, &SettingsBackupDocument::tags);
          }) },
        { "backup", lostFields<Habit, RecordDTO::Habit>([](const auto &dto) {
              return throughBackup(dto, &SettingsBackupDocument::habits);
          }) },
        { "backup", lostFields<SavedFilter, RecordDTO::Filter>([](const auto &dto) {
              return throughBackup(dto, &SettingsBackupDocument::filters);
          }) },
        { "backup", lostFields<TaskTemplate, RecordDTO::Template>([](const auto &dto) {
              return throughBackup(dto, &SettingsBackupDocument::templates);
          }) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.lost, QStringList()) << c.format;
}

// A payload from an older device or an older backup says nothing about a member its writer did
// not know: restoring it or syncing it keeps what the store has, for every kind and every member,
// the optional ones that are always written included.
TEST_F(RecordFieldCoverageTest, AMemberARecordLacksKeepsTheStoredValueBySyncAndBackup)
{
    const struct {
        const char *format;
        QStringList reset;
    } cases[] = {
        { "sync", resetFields<TaskItem, RecordDTO::Task>(throughSyncWithout<RecordDTO::Task>) },
        { "sync", resetFields<TaskList, RecordDTO::List>(throughSyncWithout<RecordDTO::List>) },
        { "sync", resetFields<ListGroup, RecordDTO::Group>(throughSyncWithout<RecordDTO::Group>) },
        { "sync", resetFields<Tag, RecordDTO::Tag>(throughSyncWithout<RecordDTO::Tag>) },
        { "sync", resetFields<Habit, RecordDTO::Habit>(throughSyncWithout<RecordDTO::Habit>) },
        { "sync", resetFields<TaskComment, RecordDTO::Comment>(throughSyncWithout<RecordDTO::Comment>) },
        { "sync", resetFields<SavedFilter, RecordDTO::Filter>(throughSyncWithout<RecordDTO::Filter>) },
        { "sync", resetFields<TaskTemplate, RecordDTO::Template>(throughSyncWithout<RecordDTO::Template>) },
        { "sync", resetFields<ActivityEvent, RecordDTO::Activity>(throughSyncWithout<RecordDTO::Activity>) },
        { "sync", resetFields<FocusSession, RecordDTO::FocusSession>(throughSyncWithout<RecordDTO::FocusSession>) },
        { "sync", resetFields<UserAccount, RecordDTO::Account>(throughSyncWithout<RecordDTO::Account>) },
        { "backup", resetFields<TaskItem, RecordDTO::Task>([](const auto &dto, const QString &key) {
              return throughBackupWithout(dto, &SettingsBackupDocument::tasks, key);
          }) },
        { "backup", resetFields<TaskList, RecordDTO::List>([](const auto &dto, const QString &key) {
              return throughBackupWithout(dto, &SettingsBackupDocument::lists, key);
          }) },
        { "backup", resetFields<ListGroup, RecordDTO::Group>([](const auto &dto, const QString &key) {
              return throughBackupWithout(dto, &SettingsBackupDocument::groups, key);
          }) },
        { "backup", resetFields<Tag, RecordDTO::Tag>([](const auto &dto, const QString &key) {
              return throughBackupWithout(dto, &SettingsBackupDocument::tags, key);
          }) },
        { "backup", resetFields<Habit, RecordDTO::Habit>([](const auto &dto, const QString &key) {
              return throughBackupWithout(dto, &SettingsBackupDocument::habits, key);
          }) },
        { "backup", resetFields<SavedFilter, RecordDTO::Filter>([](const auto &dto, const QString &key) {
              return throughBackupWithout(dto, &SettingsBackupDocument::filters, key);
          }) },
        { "backup", resetFields<TaskTemplate, RecordDTO::Template>([](const auto &dto, const QString &key) {
              return throughBackupWithout(dto, &SettingsBackupDocument::templates, key);
          }) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.reset, QStringList()) << c.format;
}

// A record kind added to the store is either given transfer members or reviewed as local-only.
TEST_F(RecordFieldCoverageTest, EveryRecordKindTravelsOrIsReviewedAsLocal)
{
    const QSet<QString> travelling { u"TaskItem"_s,      u"TaskList"_s,     u"ListGroup"_s,   u"Tag"_s,
                                     u"Habit"_s,         u"TaskComment"_s,  u"SavedFilter"_s, u"TaskTemplate"_s,
                                     u"ActivityEvent"_s, u"FocusSession"_s, u"UserAccount"_s };
    QStringList unreviewed;
    for (const EntityType *type : QuorvaleSchema::current().types()) {
        if (!travelling.contains(type->name) && !localOnlyKinds.contains(type->name))
            unreviewed.append(type->name);
    }
    EXPECT_EQ(unreviewed, QStringList());
}
} // namespace
