/*
 * Pins down how stored records become JSON bytes and back, and what is sent in place of a record.
 * Most tests build a model in the fixture's context, copy it with RecordCopy into a plain
 * RecordDTO value, and encode that with SyncJson; decoding is tested from the same bytes or from a
 * valid object with one member altered. AvailabilityShadow and RecordSnapshot sit on top of this
 * path: the first derives a reduced task from a real one, the second looks a record up by kind and
 * id and encodes it. Timestamp parsing and formatting are tested without the fixture.
 */
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/records/recordcopy.h"
#include "core/services/records/recorddto.h"
#include "core/services/records/syncjson.h"
#include "core/services/records/synctimestamp.h"
#include "core/services/sync/availabilityshadow.h"
#include "core/services/sync/recordsnapshot.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Reads an ISO instant with or without milliseconds and moves it to UTC, so 10:15 at +01:00
// becomes 09:15Z.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs).toUTC();
}

// Absent bytes and bytes that are not a JSON object both give an empty object. A check that a
// member is missing would pass on that too, so pair it with a check that some member is present.
QJsonObject objectOf(const std::optional<QByteArray> &bytes)
{
    return bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
}

class SyncPayloadTest : public ServicesFixture { };
} // namespace

// A member without a value is written as null, so that a reader tells "none" from a member the
// writer left out; members only sync reads, to make or show a record, are left out.
TEST_F(SyncPayloadTest, ATaskWithoutListTagsOrParentCarriesEmptyListsNullsAndItsAlwaysWrittenOptionals)
{
    // The local variable hides the fixture's builder method of the same name, hence the explicit
    // this.
    TaskItem *task = this->task(u"Pay rent"_s).build();
    const QJsonObject object = objectOf(SyncJson::encode(RecordCopy::from(*task)));

    // isNull() is true only for a member written as null. A member that was left out reads as
    // undefined and fails here.
    for (const QString &none : { u"listID"_s, u"parentID"_s, u"dueDate"_s, u"completedAt"_s, u"startDate"_s,
                                 u"assigneeID"_s, u"deletedAt"_s, u"recurrenceData"_s })
        EXPECT_TRUE(object.value(none).isNull()) << none.toStdString();
    // contains() is needed here, because a member written as null would still count as present.
    for (const QString &absent : { u"listName"_s, u"availabilityOnly"_s, u"availabilitySourceID"_s })
        EXPECT_FALSE(object.contains(absent)) << absent.toStdString();
    EXPECT_EQ(object.value(u"tagIDs"_s), QJsonArray());
    EXPECT_EQ(object.value(u"tagNames"_s), QJsonArray());
    // A missing member reads as undefined, which equals neither false nor 0, so these lines also
    // prove that the members were written.
    EXPECT_EQ(object.value(u"wontDo"_s), false);
    EXPECT_EQ(object.value(u"estimatedPomos"_s), 0);
    EXPECT_EQ(object.value(u"id"_s), UuidText::format(task->id()));
}

TEST_F(SyncPayloadTest, ATaskCarriesItsListTagsAndParentByIDAndName)
{
    auto *list = context().insert(new TaskList(u"Home"_s));
    auto *errands = context().insert(new Tag(u"errands"_s));
    auto *urgent = context().insert(new Tag(u"urgent"_s));
    TaskItem *parent = task(u"Move"_s).build();
    TaskItem *task = this->task(u"Pack"_s).in(list).tagged(errands).tagged(urgent).subtaskOf(parent).build();

    const RecordDTO::Task dto = RecordCopy::from(*task);
    EXPECT_EQ(dto.listID, list->id());
    EXPECT_EQ(dto.listName, u"Home"_s);
    EXPECT_EQ(dto.parentID, parent->id());
    ASSERT_EQ(dto.tagIDs.size(), 2);
    ASSERT_TRUE(dto.tagNames);
    // The two lists run in parallel: name i belongs to id i. The order of the tags themselves is
    // left open, which is why each name is looked up through its id instead of being compared with
    // a fixed list.
    for (qsizetype i = 0; i < dto.tagIDs.size(); ++i)
        EXPECT_EQ(context().find<Tag>(dto.tagIDs.at(i))->name(), dto.tagNames->at(i));
}

TEST_F(SyncPayloadTest, EveryKindRoundTripsThroughItsJson)
{
    const QUuid a = QUuid::createUuid();
    // A whole second on purpose of the comparison: encoding drops fractions, so a time such as
    // 09:15:00.999 would come back as 09:15:00 and the records would differ.
    const QDateTime when = utc("2025-03-04T09:15:00Z");
    RecordDTO::Task task;
    task.id = a;
    task.title = u"a/b \"quoted\""_s;
    task.createdAt = when;
    task.modifiedAt = when;
    task.dueDate = when.addDays(1);
    task.durationMinutes = 45;
    task.recurrenceData = QByteArray("{\"frequency\":\"daily\"}");
    // A negative and a fractional offset must both survive, so offsets travel as doubles and not
    // as whole seconds.
    task.reminderOffsets = { -600.0, 0.5 };
    task.dependencyIDs = { QUuid::createUuid() };
    task.tagIDs = { QUuid::createUuid(), QUuid::createUuid() };
    // Two ids but one name: the codec carries both lists as they are and does not require equal
    // lengths.
    task.tagNames = QStringList { u"one"_s };
    task.availabilityOnly = true;
    // As every stored task has them.
    task.wontDo = false;
    task.estimatedPomos = 2;
    task.sharesAvailability = true;
    task.hadAvailabilityShadow = false;
    const RecordDTO::Habit habit {
        a, u"Read"_s, u"book"_s, u"35C759"_s, when, 2.5, { 2, 4 }, { when, when.addDays(1) }, false, 3, 4, { 480 }, true
    };
    const RecordDTO::Comment comment { a, u"Nice"_s, QUuid::createUuid(), when, std::nullopt, false };
    const RecordDTO::FocusSession focus {
        a,          when, when.addSecs(1500), 1500,     u"focus"_s, std::nullopt, u"Write"_s,
        u"Write"_s, a,    u"Work"_s,          u"oak"_s, true,       false,        25
    };

    // The dereference relies on encoding having succeeded, which holds because the numbers in
    // these records are finite. Equality covers the whole record, so a member dropped on either
    // side fails the test unless it held its default.
    EXPECT_EQ(SyncJson::decode<RecordDTO::Task>(*SyncJson::encode(task)), task);
    EXPECT_EQ(SyncJson::decode<RecordDTO::Habit>(*SyncJson::encode(habit)), habit);
    EXPECT_EQ(SyncJson::decode<RecordDTO::Comment>(*SyncJson::encode(comment)), comment);
    EXPECT_EQ(SyncJson::decode<RecordDTO::FocusSession>(*SyncJson::encode(focus)), focus);
    const RecordDTO::List list { a, u"Home"_s, u"4772FA"_s, u"house"_s, 1, false, true, a, u"Family"_s };
    EXPECT_EQ(SyncJson::decode<RecordDTO::List>(*SyncJson::encode(list)), list);
    const RecordDTO::Group group { a, u"Family"_s, 3, true };
    EXPECT_EQ(SyncJson::decode<RecordDTO::Group>(*SyncJson::encode(group)), group);
    const RecordDTO::Filter filter { a, u"Soon"_s, u"clock"_s, u"AF52DE"_s, 0, QByteArray("{\"due\":7}") };
    EXPECT_EQ(SyncJson::decode<RecordDTO::Filter>(*SyncJson::encode(filter)), filter);
    const RecordDTO::Template tmpl { a, u"Trip"_s, u"doc"_s, 1, std::nullopt };
    EXPECT_EQ(SyncJson::decode<RecordDTO::Template>(*SyncJson::encode(tmpl)), tmpl);
    const RecordDTO::Activity activity {
        a, u"task"_s, std::nullopt, u"Pay"_s, u"completed"_s, QString(), a, when, true
    };
    EXPECT_EQ(SyncJson::decode<RecordDTO::Activity>(*SyncJson::encode(activity)), activity);
    const RecordDTO::Account account { a, u"ann@example.org"_s, u"Ann"_s, u"E54B7A"_s, false };
    EXPECT_EQ(SyncJson::decode<RecordDTO::Account>(*SyncJson::encode(account)), account);
}

TEST_F(SyncPayloadTest, EncodingIsCompactWithSortedKeysEscapedSlashesAndWholeSeconds)
{
    const QUuid id = QUuid::fromString(u"0F8FAD5B-D9CB-469F-A165-70867728950E"_s);
    // The members are given as id, name, colour but come out as colorHex, id, name, sorted by key.
    // The slash is written as \/ and the id in upper case without braces. The comparison is byte
    // for byte, so added white space fails too.
    EXPECT_EQ(*SyncJson::encode(RecordDTO::Tag { id, u"a/b"_s, u"35C759"_s }),
              QByteArray(R"({"colorHex":"35C759","id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"a\/b"})"));
    EXPECT_EQ(*SyncJson::encode(RecordDTO::IDOnly { id }),
              QByteArray(R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E"})"));

    struct Case {
        const char *instant;
        QString written;
    };
    // Fractions are cut towards the past, not rounded: .999 stays in its second. Before 1970 the
    // direction matters: 23:59:59.500 is -500 ms, which must become second -1, or 23:59:59,
    // whereas cutting towards zero would give midnight of 1 January. The last case shows that an
    // offset is converted before writing.
    const Case cases[] = { { "2025-03-04T09:15:00.999Z", u"2025-03-04T09:15:00Z"_s },
                           { "1969-12-31T23:59:59.500Z", u"1969-12-31T23:59:59Z"_s },
                           { "2025-03-04T10:15:00+01:00", u"2025-03-04T09:15:00Z"_s } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.instant);
        EXPECT_EQ(SyncJson::formatDate(utc(c.instant)), c.written);
    }
}

TEST_F(SyncPayloadTest, ANumberThatIsNotFiniteCannotBeEncoded)
{
    RecordDTO::Task task;
    task.id = QUuid::createUuid();
    // JSON has no form for NaN or infinity, so encode() gives no bytes at all instead of writing a
    // substitute value.
    task.sortOrder = std::nan("");
    EXPECT_FALSE(SyncJson::encode(task));
    // Back to a finite value, so that the next failure can come only from the infinite offset
    // inside the list.
    task.sortOrder = 1;
    task.reminderOffsets = { INFINITY };
    EXPECT_FALSE(SyncJson::encode(task));
}

TEST_F(SyncPayloadTest, DecodingFailsOnAMissingIdOrAWrongFormAndIgnoresTheRest)
{
    RecordDTO::Task valid;
    valid.id = QUuid::createUuid();
    valid.title = u"Pay"_s;
    valid.createdAt = utc("2025-03-04T09:15:00Z");
    valid.modifiedAt = valid.createdAt;
    // Each case alters one member of this valid object, so a failure to decode comes from that
    // member alone.
    const QJsonObject base = valid.toJson();
    struct Case {
        const char *name;
        QString key;
        QJsonValue value; // undefined removes the key
        bool decodes;
    };
    // Absent and null are different: a missing title decodes, but a null one is a wrong form
    // because a title is not optional, while dueDate may be null. Numbers are judged by value, so
    // 2.0 passes as a whole priority and 1.5 does not. Instants need a time and a zone; a fraction
    // or an offset is accepted. An id is read in either letter case, and unknown keys are ignored.
    const Case cases[] = {
        { "no id", u"id"_s, QJsonValue::Undefined, false },
        { "no title", u"title"_s, QJsonValue::Undefined, true },
        { "title null", u"title"_s, QJsonValue::Null, false },
        { "title a number", u"title"_s, 3, false },
        { "isCompleted as text", u"isCompleted"_s, u"true"_s, false },
        { "priority with a fraction", u"priority"_s, 1.5, false },
        { "priority as a whole double", u"priority"_s, 2.0, true },
        { "id not a UUID", u"id"_s, u"nope"_s, false },
        { "id in lower case", u"id"_s, UuidText::format(valid.id).toLower(), true },
        { "createdAt without a zone", u"createdAt"_s, u"2025-03-04T09:15:00"_s, false },
        { "createdAt a bare date", u"createdAt"_s, u"2025-03-04"_s, false },
        { "createdAt with a fraction", u"createdAt"_s, u"2025-03-04T09:15:00.250Z"_s, true },
        { "createdAt with an offset", u"createdAt"_s, u"2025-03-04T10:15:00+01:00"_s, true },
        { "recurrenceData not Base64", u"recurrenceData"_s, u"**"_s, false },
        { "tagIDs with a number", u"tagIDs"_s, QJsonArray { 1 }, false },
        { "wontDo missing", u"wontDo"_s, QJsonValue::Undefined, true },
        { "dueDate null", u"dueDate"_s, QJsonValue::Null, true },
        { "a key it does not have", u"colour"_s, u"red"_s, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject object = base;
        if (c.value.isUndefined())
            object.remove(c.key);
        else
            object.insert(c.key, c.value);
        const auto decoded = SyncJson::decode<RecordDTO::Task>(QJsonDocument(object).toJson(QJsonDocument::Compact));
        EXPECT_EQ(decoded.has_value(), c.decodes);
    }
    // Besides broken text, valid JSON whose top level is not an object must fail, and so must
    // empty input.
    for (const QByteArray &bytes : { QByteArray("not json"), QByteArray("[]"), QByteArray() })
        EXPECT_FALSE(SyncJson::decode<RecordDTO::Task>(bytes)) << bytes.constData();
}

TEST_F(SyncPayloadTest, ACommentIsSharedWhenItsTaskOrTheTasksListIs)
{
    auto *sharedList = context().insert(new TaskList(u"Family"_s));
    // Only the list is marked shared; the task placed in it is not. The first case therefore
    // passes only if the comment's copy follows the task to its list.
    sharedList->setIsShared(true);
    TaskItem *inSharedList = task(u"Groceries"_s).in(sharedList).build();
    TaskItem *sharedTask = task(u"Trip"_s).shared().build();
    TaskItem *privateTask = task(u"Diary"_s).build();
    struct Case {
        const char *name;
        TaskItem *task;
        bool isShared;
    };
    const Case cases[] = { { "task in a shared list", inSharedList, true },
                           { "shared task", sharedTask, true },
                           { "private task", privateTask, false },
                           { "no task", nullptr, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The task may be null: such a comment is not shared, and its copy carries no task id.
        auto *comment = context().insert(new TaskComment(u"Hi"_s, std::nullopt, c.task));
        const RecordDTO::Comment dto = RecordCopy::from(*comment);
        EXPECT_EQ(dto.isShared, c.isShared);
        EXPECT_EQ(dto.taskID.has_value(), c.task != nullptr);
    }
}

TEST(SyncTimestampTest, ReadsTheWireFormsAndNothingElse)
{
    struct Case {
        QString text;
        std::optional<qint64> msecs;
    };
    const qint64 at = 1741944413000; // 2025-03-14T09:26:53Z
    // The accepted forms have T or a space between date and time, an optional fraction, and either
    // Z or an offset. 10:26:53 at +01:00 is the same instant as 09:26:53Z. Text without a zone is
    // refused instead of being read as local time, and so is a bare date.
    const Case cases[] = {
        { u"2025-03-14T09:26:53.589Z"_s, at + 589 },
        { u"2025-03-14T09:26:53Z"_s, at },
        { u"2025-03-14 09:26:53.589+00:00"_s, at + 589 },
        { u"2025-03-14 09:26:53+00:00"_s, at },
        { u"2025-03-14T10:26:53+01:00"_s, at },
        { u"2025-03-14"_s, std::nullopt },
        { u"2025-03-14T09:26:53"_s, std::nullopt },
        { u"yesterday"_s, std::nullopt },
        { QString(), std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto parsed = SyncTimestamp::parse(c.text);
        // Stopping here on a mismatch makes the dereference of c.msecs below valid whenever parsed
        // has a value.
        ASSERT_EQ(parsed.has_value(), c.msecs.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->toMSecsSinceEpoch(), *c.msecs);
        }
    }
    // Seven milliseconds show the padding: the fractional form writes .007, not .7, and the plain
    // form drops them.
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(at + 7, QTimeZone::utc());
    EXPECT_EQ(SyncTimestamp::formatFractional(instant), u"2025-03-14T09:26:53.007Z"_s);
    EXPECT_EQ(SyncTimestamp::formatPlain(instant), u"2025-03-14T09:26:53Z"_s);
    EXPECT_EQ(SyncTimestamp::parse(SyncTimestamp::formatFractional(instant)), instant);
}

TEST_F(SyncPayloadTest, TheShadowIDIsAStableVersionFiveUUIDOfTheTaskID)
{
    const QUuid taskID = QUuid::fromString(u"0F8FAD5B-D9CB-469F-A165-70867728950E"_s);
    const QUuid shadow = AvailabilityShadow::shadowID(taskID);
    // Two calls agree, so the id is derived from the task's id and contains no random part. The
    // last check shows that another task gives another shadow id.
    EXPECT_EQ(shadow, AvailabilityShadow::shadowID(taskID));
    EXPECT_NE(shadow, taskID);
    // In this byte order the upper half of byte 6 holds the UUID version, and the top two bits of
    // byte 8 hold the variant. 0x50 is therefore version 5, and 0x80 is the bit pattern 10.
    const QByteArray bytes = shadow.toRfc4122();
    EXPECT_EQ(uchar(bytes[6]) & 0xF0, 0x50);
    EXPECT_EQ(uchar(bytes[8]) & 0xC0, 0x80);
    EXPECT_NE(AvailabilityShadow::shadowID(QUuid::createUuid()), shadow);
}

TEST_F(SyncPayloadTest, OnlyAnOpenPrivateTaskWithADueDateThatSharesAvailabilityWantsAShadow)
{
    struct Case {
        const char *name;
        TaskItem *task;
        bool wants;
    };
    // The parameter is a non-const reference, so it binds to the result of a chained setter but
    // not to a temporary builder. The builder lives until the end of the full expression, long
    // enough for build() to run.
    const auto sharing = [](TaskBuilder &builder) {
        TaskItem *task = builder.build();
        task->setSharesAvailability(true);
        return task;
    };
    // The first task meets every condition. Each later one breaks a single condition and keeps the
    // others, so a condition that wants() stopped checking would make exactly its own case fail.
    const Case cases[] = {
        { "due and sharing", sharing(task(u"a"_s).due(day(1))), true },
        { "no due date", sharing(task(u"b"_s).priority(0)), false },
        { "shared itself", sharing(task(u"c"_s).due(day(1)).shared()), false },
        { "completed", sharing(task(u"d"_s).due(day(1)).completed()), false },
        { "in the trash", sharing(task(u"e"_s).due(day(1)).trashed()), false },
        { "not sharing", task(u"f"_s).due(day(1)).build(), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AvailabilityShadow::wants(*c.task), c.wants);
    }
}

TEST_F(SyncPayloadTest, TheShadowPayloadKeepsTheTimesAndDropsTheContent)
{
    auto *list = context().insert(new TaskList(u"Work"_s));
    auto *tag = context().insert(new Tag(u"secret"_s));
    // Each piece of content that the shadow must drop is given a value here: title, notes, list,
    // tag and a priority other than 0. Without them, the checks below would pass on defaults.
    TaskItem *task = this->task(u"Doctor"_s)
                         .notes(u"private"_s)
                         .due(day(2, 9), true)
                         .duration(30)
                         .in(list)
                         .tagged(tag)
                         .priority(3)
                         .build();
    task->setSharesAvailability(true);

    const auto shadow = SyncJson::decode<RecordDTO::Task>(*AvailabilityShadow::payload(*task));
    ASSERT_TRUE(shadow);
    // The shadow has an id of its own and points back to the real task through
    // availabilitySourceID. The title is a fixed word, not the task's title.
    EXPECT_EQ(shadow->id, AvailabilityShadow::shadowID(task->id()));
    EXPECT_EQ(shadow->title, u"Busy"_s);
    EXPECT_EQ(shadow->notes, QString());
    EXPECT_TRUE(shadow->isShared);
    EXPECT_EQ(shadow->availabilityOnly, true);
    EXPECT_EQ(shadow->availabilitySourceID, task->id());
    // The due instant, the flag that it has a time, and the duration are carried over unchanged;
    // they say when the person is busy.
    EXPECT_EQ(shadow->dueDate, day(2, 9));
    EXPECT_TRUE(shadow->hasDueTime);
    EXPECT_EQ(shadow->durationMinutes, 30);
    EXPECT_EQ(shadow->priority, 0);
    EXPECT_TRUE(shadow->tagIDs.isEmpty());
    // Read the raw object as well, since a decoded optional looks the same whether its member was
    // null or missing. Both forms are accepted here.
    const QJsonObject object = objectOf(AvailabilityShadow::payload(*task));
    for (const QString &absent : { u"tagNames"_s, u"listID"_s, u"listName"_s, u"parentID"_s, u"sharesAvailability"_s,
                                   u"hadAvailabilityShadow"_s })
        EXPECT_TRUE(object.value(absent).isNull() || object.value(absent).isUndefined()) << absent.toStdString();
}

TEST_F(SyncPayloadTest, ASnapshotIsTheRecordsPayloadOrItsIDAlone)
{
    TaskItem *task = this->task(u"Pay rent"_s).build();
    auto *list = context().insert(new TaskList(u"Home"_s));
    // Encoded now, while the sort order is still finite; the expected bytes could not be produced
    // after the change further down.
    const QByteArray taskPayload = *SyncJson::encode(RecordCopy::from(*task));
    struct Case {
        const char *name;
        QString kind;
        QUuid id;
        QByteArray expected;
    };
    // A lookup needs the kind and the id to fit together. A list's id under the task kind finds
    // nothing, and kinds are compared with case, so Task is as unknown as calendar. Each of these
    // cases yields the id-only form, not a failure.
    const Case cases[] = {
        { "existing task", u"task"_s, task->id(), taskPayload },
        { "a list's id as a task", u"task"_s, list->id(), RecordSnapshot::idOnly(list->id()) },
        { "unknown kind", u"calendar"_s, task->id(), RecordSnapshot::idOnly(task->id()) },
        { "kind in other case", u"Task"_s, task->id(), RecordSnapshot::idOnly(task->id()) },
        { "empty kind", QString(), task->id(), RecordSnapshot::idOnly(task->id()) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecordSnapshot::of(c.kind, c.id, context()), c.expected);
    }
    // A record that exists but cannot be encoded gives no snapshot. It must not fall back to the
    // id-only form, which is what a record that is not there gets.
    task->setSortOrder(std::nan(""));
    EXPECT_EQ(RecordSnapshot::of(u"task"_s, task->id(), context()), std::nullopt);
    // Take the id before removing the task, since the pointer should not be used after that.
    const QUuid gone = task->id();
    context().remove(task);
    EXPECT_EQ(RecordSnapshot::of(u"task"_s, gone, context()), RecordSnapshot::idOnly(gone));
}
