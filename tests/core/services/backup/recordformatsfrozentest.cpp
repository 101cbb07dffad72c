#include "core/services/backup/settingsbackupdocument.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/records/recorddto.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/recordsnapshot.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/clock.h"
#include "platform/uuidtext.h"
#include "tests/support/memorystore.h"
#include "tests/support/servicesfixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Sync payloads and a backup as this version writes them, kept as they were written and never
// rewritten: every later version reads them, and keeps every value they hold. The golden files
// beside them follow the writer; these don't.
namespace {
QByteArray frozenFile(const QString &name)
{
    QFile file(QStringLiteral(QUORVALE_FROZEN_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject parsedObject(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// A payload read with its kind's record and written again with every member, those it lacked
// too; none when it can't be read.
template<typename Record> std::optional<QJsonObject> readBack(const QByteArray &payload)
{
    std::optional<Record> record = SyncJson::decode<Record>(payload);
    if (!record)
        return std::nullopt;
    record->missingKeys.clear();
    return record->toJson();
}
// What a record of the kind holds when nothing has been read into it.
template<typename Record> QJsonObject unreadDefaults()
{
    return Record {}.toJson();
}

struct PayloadKind {
    QStringView kind;
    std::optional<QJsonObject> (*readBack)(const QByteArray &);
    QJsonObject (*defaults)();
};
template<typename Record> constexpr PayloadKind payloadKind(QStringView kind)
{
    return { kind, &readBack<Record>, &unreadDefaults<Record> };
}
// The availability shadow is a task's record.
const PayloadKind payloadKinds[] = {
    payloadKind<RecordDTO::Task>(SyncKind::task),
    payloadKind<RecordDTO::Task>(u"shadow"),
    payloadKind<RecordDTO::List>(SyncKind::list),
    payloadKind<RecordDTO::Group>(SyncKind::group),
    payloadKind<RecordDTO::Tag>(SyncKind::tag),
    payloadKind<RecordDTO::Habit>(SyncKind::habit),
    payloadKind<RecordDTO::Comment>(SyncKind::comment),
    payloadKind<RecordDTO::Filter>(SyncKind::filter),
    payloadKind<RecordDTO::Template>(SyncKind::taskTemplate),
    payloadKind<RecordDTO::Activity>(SyncKind::activity),
    payloadKind<RecordDTO::FocusSession>(SyncKind::focusSession),
    payloadKind<RecordDTO::Account>(SyncKind::account),
};

struct FrozenPayload {
    const PayloadKind *kind = nullptr;
    QByteArray payload;
};

// One line per payload, "kind payload".
QList<FrozenPayload> frozenPayloads()
{
    QList<FrozenPayload> payloads;
    for (const QByteArray &line : frozenFile(u"sync-payloads-2026-12.txt"_s).split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            continue;
        const QString kind = QString::fromUtf8(line.left(space));
        const auto known = std::find_if(std::cbegin(payloadKinds), std::cend(payloadKinds),
                                        [&kind](const PayloadKind &k) { return k.kind == kind; });
        EXPECT_NE(known, std::cend(payloadKinds)) << line.toStdString();
        if (known != std::cend(payloadKinds))
            payloads.append({ known, line.mid(space + 1) });
    }
    return payloads;
}

// Every key of `frozen` with the same value in `written`.
void expectHoldsEveryValueOf(const QJsonObject &written, const QJsonObject &frozen)
{
    for (auto it = frozen.constBegin(); it != frozen.constEnd(); ++it)
        EXPECT_EQ(written.value(it.key()), it.value()) << it.key().toStdString();
}

QByteArray compactJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

const QStringList backupKinds = { u"groups"_s, u"lists"_s,   u"tags"_s,     u"tasks"_s,
                                  u"habits"_s, u"filters"_s, u"templates"_s };
// The backup's kinds with the defaults of their records.
const std::pair<QString, QJsonObject (*)()> backupKindDefaults[] = {
    { u"groups"_s, &unreadDefaults<RecordDTO::Group> },       { u"lists"_s, &unreadDefaults<RecordDTO::List> },
    { u"tags"_s, &unreadDefaults<RecordDTO::Tag> },           { u"tasks"_s, &unreadDefaults<RecordDTO::Task> },
    { u"habits"_s, &unreadDefaults<RecordDTO::Habit> },       { u"filters"_s, &unreadDefaults<RecordDTO::Filter> },
    { u"templates"_s, &unreadDefaults<RecordDTO::Template> },
};

const QUuid frozenAuthor(u"00000000-0000-4000-8000-000000000090"_s);

// An upsert of the frozen payload as this device's own account made it at that time.
RemoteChange upsertOf(const FrozenPayload &frozen, const QByteArray &payload, const QDateTime &at)
{
    RemoteChange change;
    change.entityKind = frozen.kind->kind.toString();
    change.entityID = UuidText::parse(parsedObject(frozen.payload).value(u"id"_s).toString()).value_or(QUuid());
    change.operation = SyncOperation::upsert.toString();
    change.payload = payload;
    change.updatedAt = at;
    change.clientUpdatedAt = at;
    change.authorID = frozenAuthor;
    return change;
}

class RecordFormatsFrozenTest : public ServicesFixture { };

TEST_F(RecordFormatsFrozenTest, EveryKindOfPayloadReadsAndAppliesWithEveryValueKept)
{
    const QList<FrozenPayload> payloads = frozenPayloads();
    ASSERT_EQ(payloads.size(), 25);
    QList<RemoteChange> changes;
    for (const FrozenPayload &frozen : payloads) {
        SCOPED_TRACE(frozen.payload.toStdString());
        const std::optional<QJsonObject> read = frozen.kind->readBack(frozen.payload);
        ASSERT_TRUE(read);
        expectHoldsEveryValueOf(*read, parsedObject(frozen.payload));
        if (frozen.kind->kind != u"shadow")
            changes.append(upsertOf(frozen, frozen.payload, Clock::now()));
    }

    MemoryStore other;
    SyncOutboxIndex outbox { other.context() };
    ASSERT_TRUE(RemoteApplier(other.context(), frozenAuthor, outbox, m_settings, {}).applyBatch(changes).isOk());
    for (const RemoteChange &change : changes) {
        SCOPED_TRACE(change.payload->toStdString());
        const std::optional<QByteArray> stored =
            RecordSnapshot::of(change.entityKind, change.entityID, other.context());
        ASSERT_TRUE(stored);
        expectHoldsEveryValueOf(parsedObject(*stored), parsedObject(*change.payload));
    }
}

TEST_F(RecordFormatsFrozenTest, TheBackupRestoresWithEveryValueKept)
{
    const QByteArray frozen = frozenFile(u"backup-2026-12.json"_s);
    const auto document = SettingsBackupDocument::decode(frozen);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->recordCount(), 17);

    const auto result = SettingsDataIO::importJSON(frozen, context());

    ASSERT_EQ(result.status, SettingsDataIO::ImportResult::Status::Merged);
    EXPECT_EQ(result.inserted, 17);
    const QJsonObject written =
        parsedObject(SettingsDataIO::exportJSONData(context(), document->exportedAt).value_or("{}"));
    for (const QString &kind : backupKinds) {
        SCOPED_TRACE(kind.toStdString());
        const QJsonArray records = parsedObject(frozen).value(kind).toArray();
        const QJsonArray again = written.value(kind).toArray();
        ASSERT_EQ(again.size(), records.size());
        for (const auto &record : records) {
            const QJsonValue id = record.toObject().value(u"id"_s);
            const auto same = std::find_if(again.begin(), again.end(),
                                           [&id](const QJsonValue &r) { return r.toObject().value(u"id"_s) == id; });
            ASSERT_NE(same, again.end()) << id.toString().toStdString();
            expectHoldsEveryValueOf(same->toObject(), record.toObject());
        }
    }
}

// What a later version adds is missing from these payloads: a record reads without any member but
// its id, which then holds its default. A member that is there in the wrong form is refused.
TEST_F(RecordFormatsFrozenTest, APayloadWithoutAMemberReadsItsDefaultAndOneOfTheWrongFormIsRefused)
{
    for (const FrozenPayload &frozen : frozenPayloads()) {
        const QJsonObject object = parsedObject(frozen.payload);
        const QJsonObject defaults = frozen.kind->defaults();
        for (const QString &key : object.keys()) {
            SCOPED_TRACE(frozen.kind->kind.toString().toStdString() + " " + key.toStdString());
            QJsonObject without = object;
            without.remove(key);
            const std::optional<QJsonObject> read = frozen.kind->readBack(compactJson(without));
            if (key == u"id"_s) {
                EXPECT_FALSE(read);
            } else {
                ASSERT_TRUE(read);
                EXPECT_EQ(read->value(key), defaults.value(key));
            }
            QJsonObject wrong = object;
            wrong.insert(key, QJsonObject { { u"v"_s, 1 } });
            EXPECT_FALSE(frozen.kind->readBack(compactJson(wrong)));
        }
    }
}

// A payload from a version older than a member leaves its key out: applied over a stored record,
// the record keeps its value rather than taking the default. (An optional member's key is left
// out when it has no value, so only the members always written are checked.) A member that
// follows another which the payload carries is no member of its own: it takes the time of that
// edit where it sets it, or none where it clears it, as every device derives it alike.
TEST_F(RecordFormatsFrozenTest, APayloadWithoutAMemberKeepsTheStoredValueOfIt)
{
    const QHash<QString, QString> followed { { u"completedAt"_s, u"isCompleted"_s },
                                             { u"deletedAt"_s, u"isInTrash"_s } };
    QList<FrozenPayload> payloads = frozenPayloads();
    payloads.removeIf([](const FrozenPayload &frozen) { return frozen.kind->kind == u"shadow"; });
    QList<RemoteChange> full;
    for (const FrozenPayload &frozen : std::as_const(payloads))
        full.append(upsertOf(frozen, frozen.payload, Clock::now()));
    MemoryStore other;
    SyncOutboxIndex outbox { other.context() };
    RemoteApplier applier(other.context(), frozenAuthor, outbox, m_settings, {});
    ASSERT_TRUE(applier.applyBatch(full).isOk());

    int later = 0;
    for (const FrozenPayload &frozen : std::as_const(payloads)) {
        const QJsonObject object = parsedObject(frozen.payload);
        const QJsonObject defaults = frozen.kind->defaults();
        for (const QString &key : object.keys()) {
            if (key == u"id"_s)
                continue;
            SCOPED_TRACE(frozen.kind->kind.toString().toStdString() + " " + key.toStdString());
            QJsonObject without = object;
            without.remove(key);
            const QDateTime editedAt = Clock::now().addSecs(++later);
            const RemoteChange change = upsertOf(frozen, compactJson(without), editedAt);
            ASSERT_TRUE(applier.applyBatch({ change }).isOk());

            const std::optional<QByteArray> stored =
                RecordSnapshot::of(change.entityKind, change.entityID, other.context());
            ASSERT_TRUE(stored);
            if (const QJsonValue leader = object.value(followed.value(key)); leader.isBool()) {
                EXPECT_EQ(parsedObject(*stored).value(key),
                          leader.toBool() ? QJsonValue(SyncJson::formatDate(editedAt)) : QJsonValue());
            } else if (defaults.contains(key)) {
                EXPECT_EQ(parsedObject(*stored).value(key), object.value(key));
            }
            // Put back what a cleared optional member held, for the keys after it.
            ASSERT_TRUE(applier.applyBatch({ upsertOf(frozen, frozen.payload, Clock::now().addSecs(++later)) }).isOk());
        }
    }
}

// The same for a backup merged over the records it once came from.
TEST_F(RecordFormatsFrozenTest, ABackupWithoutAMemberMergesKeepingTheStoredValueOfIt)
{
    const QByteArray bytes = frozenFile(u"backup-2026-12.json"_s);
    const QJsonObject frozen = parsedObject(bytes);
    ASSERT_EQ(SettingsDataIO::importJSON(bytes, context()).status, SettingsDataIO::ImportResult::Status::Merged);
    for (const auto &[kind, defaults] : backupKindDefaults) {
        const QJsonArray records = frozen.value(kind).toArray();
        ASSERT_FALSE(records.isEmpty()) << kind.toStdString();
        for (const QString &key : defaults().keys()) {
            if (key == u"id"_s)
                continue;
            SCOPED_TRACE(kind.toStdString() + " " + key.toStdString());
            QJsonArray without;
            for (const auto &record : records) {
                QJsonObject object = record.toObject();
                object.remove(key);
                without.append(object);
            }
            QJsonObject document = frozen;
            document.insert(kind, without);
            ASSERT_EQ(SettingsDataIO::importJSON(QJsonDocument(document).toJson(), context()).status,
                      SettingsDataIO::ImportResult::Status::Merged);

            const QJsonObject written =
                parsedObject(SettingsDataIO::exportJSONData(context(), Clock::now()).value_or("{}"));
            const QJsonArray again = written.value(kind).toArray();
            for (const auto &record : records) {
                const QJsonObject object = record.toObject();
                const auto same = std::find_if(again.begin(), again.end(), [&object](const QJsonValue &r) {
                    return r.toObject().value(u"id"_s) == object.value(u"id"_s);
                });
                ASSERT_NE(same, again.end());
                // What the file left out for none is written as null now.
                const QJsonValue held = object.value(key);
                EXPECT_EQ(same->toObject().value(key), held.isUndefined() ? QJsonValue(QJsonValue::Null) : held);
            }
        }
    }
}

TEST_F(RecordFormatsFrozenTest, ABackupWithoutAMemberOrAKindReadsAndOneOfTheWrongFormIsRefused)
{
    const QJsonObject frozen = parsedObject(frozenFile(u"backup-2026-12.json"_s));
    for (const QString &kind : backupKinds) {
        const QJsonArray records = frozen.value(kind).toArray();
        ASSERT_FALSE(records.isEmpty()) << kind.toStdString();
        const QJsonObject first = records.first().toObject();
        for (const QString &key : first.keys()) {
            SCOPED_TRACE(kind.toStdString() + " " + key.toStdString());
            const auto withFirst = [&](const QJsonObject &record) {
                QJsonArray changed = records;
                changed.replace(0, record);
                QJsonObject document = frozen;
                document.insert(kind, changed);
                return SettingsBackupDocument::decode(QJsonDocument(document).toJson());
            };
            QJsonObject without = first;
            without.remove(key);
            EXPECT_EQ(withFirst(without).has_value(), key != u"id"_s);
            QJsonObject wrong = first;
            wrong.insert(key, QJsonObject { { u"v"_s, 1 } });
            EXPECT_FALSE(withFirst(wrong));
        }
        QJsonObject withoutKind = frozen;
        withoutKind.remove(kind);
        const auto read = SettingsBackupDocument::decode(QJsonDocument(withoutKind).toJson());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->recordCount(), 17 - records.size());
    }
}
} // namespace
