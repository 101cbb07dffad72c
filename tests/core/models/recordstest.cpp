/*
 * Checks the stored records as a whole: which types and fields the schema has, what a new record
 * holds, and whether each value comes back from disk. Much of it goes through the schema's field
 * descriptors instead of named getters, so a new field is covered as soon as the schema lists it.
 * storedFields() turns a record into name and value pairs, otherValue() supplies values unlike the
 * defaults, and openStore() opens a store with autosave off. Records are compared by those
 * snapshots, since the objects end with their container. The last test holds the tables on disk to
 * a recorded list of columns.
 */
#include "core/models/activityevent.h"
#include "core/models/calendaraccount.h"
#include "core/models/changelogentry.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/models/habit.h"
#include "core/models/partnerlink.h"
#include "core/models/pomodororecord.h"
#include "core/models/quorvaleschema.h"
#include "core/models/savedfilter.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/syncconflict.h"
#include "core/models/taskitem.h"
#include "core/models/tasktemplate.h"
#include "core/models/useraccount.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "platform/store/schema.h"
#include "platform/store/sqlitedatabase.h"
#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// One fixed instant serves both as the clock's time and as the expected value, so timestamps can
// be compared for exact equality.
const QDateTime fixedNow(QDate(2026, 3, 10), QTime(13, 0), QTimeZone::utc());

// Declared early because it and describeOptional() call each other.
QString describe(const QVariant &value);

// Handles one optional type and returns false, leaving the text alone, when the variant holds
// another. A value that is present is unwrapped and described as a plain one, so an optional int
// of 5 and an int of 5 read the same, while an empty optional reads "absent".
template<typename T> bool describeOptional(const QVariant &value, QString *text)
{
    if (value.metaType() != QMetaType::fromType<std::optional<T>>())
        return false;
    const auto optional = value.value<std::optional<T>>();
    *text = optional ? describe(QVariant::fromValue(*optional)) : u"absent"_s;
    return true;
}

// Readable text of a field value, optional ones included, for failure messages.
QString describe(const QVariant &value)
{
    QString text;
    // The chain stops at the first type that matches. A field with a new optional type needs its
    // own entry here to be unwrapped in failure messages.
    if (describeOptional<QString>(value, &text) || describeOptional<int>(value, &text)
        || describeOptional<QUuid>(value, &text) || describeOptional<QDateTime>(value, &text)
        || describeOptional<QByteArray>(value, &text))
        return text;
    // The temporary QDebug is destroyed at the end of this statement, so the text is complete
    // before it is returned.
    QDebug(&text).nospace() << value;
    return text;
}

QVariant storedValue(PersistentModel &record, const FieldDescriptor &field)
{
    // The variant is first made with a default value of the field's type, and read() then fills
    // that storage through an untyped pointer. The type in the descriptor must therefore be the
    // one read() really writes.
    QVariant value(field.type);
    field.read(&record, value.data());
    return value;
}

// The stored field values of a record, by field name, in the schema's order.
QList<std::pair<QString, QVariant>> storedFields(PersistentModel &record)
{
    QList<std::pair<QString, QVariant>> fields;
    // The id is among these fields, but links to other records are not; tests that need those
    // check them separately.
    for (const FieldDescriptor &field : record.entityType().fields)
        fields.append({ field.name, storedValue(record, field) });
    return fields;
}

// Gives null after a failed open, so callers assert on the result before using it. An empty path
// opens a store in memory, which is lost with its container.
std::unique_ptr<ModelContainer> openStore(const QString &path)
{
    auto result = ModelContainer::open(QuorvaleSchema::current(), path);
    EXPECT_TRUE(result.isOk()) << result.error().toStdString();
    if (!result.isOk())
        return nullptr;
    std::unique_ptr<ModelContainer> container = result.takeValue();
    // Nothing is written until a test calls save(), so a value that reaches the file got there
    // through that call.
    container->mainContext().setAutosaveEnabled(false);
    return container;
}

// A failed count gives -1, which no expected count matches.
template<typename T> qsizetype countOf(const ModelContext &context)
{
    return context.fetchCount<T>().valueOr(-1);
}
} // namespace

TEST(QuorvaleSchemaTest, RegistersTheTwentyTypesInOrderWithOnlyBusyBlocksUnique)
{
    const Schema &schema = QuorvaleSchema::current();
    EXPECT_TRUE(schema.problems().isEmpty()) << schema.problems().join(u"; "_s).toStdString();
    EXPECT_EQ(schema.version(), u"1.0.0"_s);
    QStringList names;
    // The comparison works both ways: it fails if SharedBusyBlock loses its unique id and also if
    // another type gains one.
    for (const EntityType *type : schema.types()) {
        names.append(type->name);
        EXPECT_EQ(type->uniqueID, type->name == u"SharedBusyBlock"_s) << type->name.toStdString();
    }
    EXPECT_EQ(names,
              (QStringList { u"TaskItem"_s,        u"TaskList"_s,         u"ListGroup"_s,      u"Tag"_s,
                             u"Habit"_s,           u"PomodoroRecord"_s,   u"UserAccount"_s,    u"PartnerLink"_s,
                             u"TaskComment"_s,     u"ActivityEvent"_s,    u"FocusSession"_s,   u"ForestProfile"_s,
                             u"CalendarAccount"_s, u"ExternalCalendar"_s, u"ExternalEvent"_s,  u"SharedBusyBlock"_s,
                             u"SavedFilter"_s,     u"TaskTemplate"_s,     u"ChangeLogEntry"_s, u"SyncConflict"_s }));
}

TEST(RecordDefaultsTest, NewRecordsHaveEveryFieldInOrderWithItsDefault)
{
    (void)QuorvaleSchema::current(); // derives the stored fields of every type
    // The clock has to stand before the first record is built, because creation times are taken
    // from it in the initialisers.
    FakeClock clock(fixedNow);
    const QVariant now = fixedNow;
    const QVariant noUuid = QVariant::fromValue(std::optional<QUuid>());
    const QVariant noDate = QVariant::fromValue(std::optional<QDateTime>());
    const QVariant noBytes = QVariant::fromValue(std::optional<QByteArray>());
    const QVariant noInt = QVariant::fromValue(std::optional<int>());
    const QVariant noText = QVariant::fromValue(std::optional<QString>());
    const QVariant empty = u""_s;
    // An invalid expectation stands for "some fresh UUID".
    const QVariant freshUuid;

    // Each row builds its own record and lists the expected fields in schema order. The id is left
    // out because it differs on every run; the loop checks only that it is not null.
    struct Case {
        const char *type;
        std::function<PersistentModel *()> make;
        QList<std::pair<QString, QVariant>> fields; // after id
    };
    // Some types appear twice, once built with arguments and once without, as with Habit and
    // Habit(), because the two initialisers could drift apart in the fields neither is given.
    // Numbers have to be written in the field's own type, so a sort order of 4 is expected as 4.0.
    const Case cases[] = {
        { "SavedFilter",
          [] { return new SavedFilter(); },
          { { u"name"_s, empty },
            { u"icon"_s, u"line.3.horizontal.decrease.circle"_s },
            { u"colorHex"_s, u"AF52DE"_s },
            { u"sortOrder"_s, 0.0 },
            { u"criteriaData"_s, noBytes } } },
        { "TaskTemplate",
          [] { return new TaskTemplate(); },
          { { u"name"_s, empty },
            { u"icon"_s, u"doc.on.doc"_s },
            { u"sortOrder"_s, 0.0 },
            { u"payloadData"_s, noBytes } } },
        { "UserAccount",
          [] { return new UserAccount(); },
          { { u"email"_s, empty },
            { u"displayName"_s, empty },
            { u"colorHex"_s, u"4772FA"_s },
            { u"isMe"_s, false },
            { u"createdAt"_s, now } } },
        { "PartnerLink",
          [] { return new PartnerLink(u"p@example.com"_s); },
          { { u"status"_s, u"invited"_s },
            { u"partnerEmail"_s, u"p@example.com"_s },
            { u"partnerAccountID"_s, noUuid },
            { u"pairID"_s, noUuid },
            { u"connectedAt"_s, noDate },
            { u"shareNewListsByDefault"_s, false },
            { u"notifyOnPartnerActivity"_s, true } } },
        { "ActivityEvent",
          [] { return new ActivityEvent(); },
          { { u"entityKind"_s, u"task"_s },
            { u"entityID"_s, noUuid },
            { u"entityTitle"_s, empty },
            { u"action"_s, u"created"_s },
            { u"detail"_s, empty },
            { u"authorID"_s, noUuid },
            { u"createdAt"_s, now },
            { u"isShared"_s, false } } },
        { "FocusSession",
          [] { return new FocusSession(); },
          { { u"startedAt"_s, now },
            { u"endedAt"_s, noDate },
            { u"durationSeconds"_s, 0 },
            { u"kind"_s, u"focus"_s },
            { u"taskID"_s, noUuid },
            { u"taskTitle"_s, empty },
            { u"subjectName"_s, empty },
            { u"listID"_s, noUuid },
            { u"listName"_s, empty },
            { u"plantID"_s, u"sprout"_s },
            { u"completed"_s, false },
            { u"withered"_s, false },
            { u"pointsEarned"_s, 0 } } },
        { "ForestProfile",
          [] { return new ForestProfile(); },
          { { u"points"_s, 0 },
            { u"totalPointsEarned"_s, 0 },
            { u"unlockedPlantIDs"_s, QStringList { u"sprout"_s, u"daisy"_s } },
            { u"unlockedSceneIDs"_s, QStringList { u"meadow"_s } },
            { u"selectedPlantID"_s, u"sprout"_s },
            { u"selectedSceneID"_s, u"meadow"_s },
            { u"dailyGoalMinutes"_s, 120 },
            { u"weeklyGoalMinutes"_s, 600 },
            { u"streakProtectionTokens"_s, 1 },
            { u"protectedDays"_s, QVariant::fromValue(QList<QDateTime>()) },
            { u"achievementsData"_s, noBytes } } },
        // An account is enabled and a calendar visible and one-way whatever their initialisers get.
        { "CalendarAccount",
          [] { return new CalendarAccount(u"google"_s, u"Work"_s, u"live"_s); },
          { { u"provider"_s, u"google"_s },
            { u"displayName"_s, u"Work"_s },
            { u"isEnabled"_s, true },
            { u"mode"_s, u"live"_s },
            { u"lastSyncAt"_s, noDate },
            { u"lastSyncError"_s, noText } } },
        { "ExternalCalendar",
          [] { return new ExternalCalendar(u"cal-1"_s, u"Home"_s, u"FF0000"_s); },
          { { u"externalID"_s, u"cal-1"_s },
            { u"name"_s, u"Home"_s },
            { u"colorHex"_s, u"FF0000"_s },
            { u"isVisible"_s, true },
            { u"syncMode"_s, u"oneWay"_s } } },
        { "ExternalCalendar()",
          [] { return new ExternalCalendar(); },
          { { u"externalID"_s, empty },
            { u"name"_s, empty },
            { u"colorHex"_s, u"5AC8FA"_s },
            { u"isVisible"_s, true },
            { u"syncMode"_s, u"oneWay"_s } } },
        { "ExternalEvent",
          [] { return new ExternalEvent(); },
          { { u"externalID"_s, empty },
            { u"title"_s, empty },
            { u"startDate"_s, now },
            { u"endDate"_s, now },
            { u"isAllDay"_s, false },
            { u"location"_s, empty },
            { u"notes"_s, empty },
            { u"recurrenceText"_s, empty },
            { u"lastModified"_s, now } } },
        { "SharedBusyBlock",
          [] { return new SharedBusyBlock(); },
          { { u"start"_s, now },
            { u"hasTime"_s, true },
            { u"durationMinutes"_s, noInt },
            { u"modifiedAt"_s, now },
            { u"ownerAccountID"_s, noUuid } } },
        { "Habit",
          [] { return new Habit(u"Read"_s, u"book"_s, u"FF9500"_s, 4); },
          { { u"name"_s, u"Read"_s },
            { u"icon"_s, u"book"_s },
            { u"colorHex"_s, u"FF9500"_s },
            { u"createdAt"_s, now },
            { u"sortOrder"_s, 4.0 },
            { u"scheduledWeekdays"_s, QVariant::fromValue(QList<int>()) },
            { u"checkInDays"_s, QVariant::fromValue(QList<QDateTime>()) },
            { u"isArchived"_s, false },
            { u"dailyTarget"_s, 1 },
            { u"weeklyGoalDays"_s, noInt },
            { u"reminderMinutes"_s, QVariant::fromValue(QList<int>()) },
            { u"isShared"_s, false },
            { u"receivedFromPartner"_s, false },
            { u"partnerAccountID"_s, noUuid } } },
        { "Habit()",
          [] { return new Habit(); },
          { { u"name"_s, empty },
            { u"icon"_s, u"leaf.fill"_s },
            { u"colorHex"_s, u"35C759"_s },
            { u"createdAt"_s, now },
            { u"sortOrder"_s, 0.0 },
            { u"scheduledWeekdays"_s, QVariant::fromValue(QList<int>()) },
            { u"checkInDays"_s, QVariant::fromValue(QList<QDateTime>()) },
            { u"isArchived"_s, false },
            { u"dailyTarget"_s, 1 },
            { u"weeklyGoalDays"_s, noInt },
            { u"reminderMinutes"_s, QVariant::fromValue(QList<int>()) },
            { u"isShared"_s, false },
            { u"receivedFromPartner"_s, false },
            { u"partnerAccountID"_s, noUuid } } },
        { "PomodoroRecord",
          [] { return new PomodoroRecord(); },
          { { u"startedAt"_s, now },
            { u"durationSeconds"_s, 0 },
            { u"taskTitle"_s, empty },
            { u"completed"_s, false } } },
        { "ChangeLogEntry",
          [] { return new ChangeLogEntry(); },
          { { u"entityKind"_s, empty },
            { u"entityID"_s, freshUuid },
            { u"operation"_s, u"upsert"_s },
            { u"payloadData"_s, noBytes },
            { u"timestamp"_s, now },
            { u"synced"_s, false },
            { u"isLocalEdit"_s, true },
            { u"fieldTimes"_s, noBytes },
            { u"removedByUser"_s, false },
            { u"sentAt"_s, noDate },
            { u"keptAside"_s, false },
            { u"byPartner"_s, false },
            { u"ownerEditedAt"_s, noDate },
            { u"removedByOwner"_s, false } } },
        { "SyncConflict",
          [] { return new SyncConflict(); },
          { { u"entityKind"_s, empty },
            { u"entityID"_s, freshUuid },
            { u"entityTitle"_s, empty },
            { u"resolution"_s, u"remoteWon"_s },
            { u"detail"_s, empty },
            { u"occurredAt"_s, now } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const std::unique_ptr<PersistentModel> record(c.make());
        // Each record has an identity from the moment it is built, before any store has seen it.
        EXPECT_FALSE(record->id().isNull());
        const auto fields = storedFields(*record);
        // The id is put in front here because the schema lists it first for every type in the
        // table.
        QStringList expectedNames { u"id"_s }, actualNames;
        for (const auto &[name, value] : c.fields)
            expectedNames.append(name);
        for (const auto &[name, value] : fields)
            actualNames.append(name);
        // The full list of names is compared, so a field that is added, dropped or moved fails
        // here even when all the listed values are right.
        EXPECT_EQ(actualNames, expectedNames);
        for (const auto &[name, expected] : c.fields) {
            // Values are looked up by name, so one misplaced field doesn't also report every later
            // value as wrong. The capture renames the structured binding to itself because C++17
            // can't capture such a name directly.
            const auto stored =
                std::find_if(fields.cbegin(), fields.cend(), [&name = name](const auto &f) { return f.first == name; });
            // Stops the test when the name is missing, since the next line reads through the
            // iterator.
            ASSERT_NE(stored, fields.cend()) << name.toStdString();
            const QVariant &actual = stored->second;
            // Only an invalid variant means "any UUID but null". An absent optional is a valid
            // variant that holds an empty optional, so it still takes the exact comparison below.
            if (!expected.isValid())
                EXPECT_FALSE(actual.value<QUuid>().isNull()) << name.toStdString();
            else
                EXPECT_TRUE(actual == expected) << name.toStdString() << " is " << describe(actual).toStdString()
                                                << ", expected " << describe(expected).toStdString();
        }
    }
}

TEST(RecordDefaultsTest, InitialisersSetTheirArguments)
{
    FakeClock clock(fixedNow);
    const QUuid someone = QUuid::createUuid();
    const QUuid item = QUuid::createUuid();
    // The start lies two days after the clock's time, so an initialiser that ignored its argument
    // and took the present would be noticed.
    const QDateTime start = fixedNow.addDays(2);
    const QDateTime end = start.addSecs(3600);

    const UserAccount account(u"ann@example.com"_s, u"Ann"_s, u""_s, true);
    EXPECT_EQ(account.colorHex(), u""_s); // an empty colour replaces the default
    EXPECT_TRUE(account.isMe());

    const ActivityEvent event(u"habit"_s, item, u"Run"_s, u"checkedIn"_s, u"2/3"_s, someone, true);
    EXPECT_EQ(event.entityKind(), u"habit"_s);
    EXPECT_EQ(event.entityID(), item);
    EXPECT_EQ(event.entityTitle(), u"Run"_s);
    EXPECT_EQ(event.action(), u"checkedIn"_s);
    EXPECT_EQ(event.detail(), u"2/3"_s);
    EXPECT_EQ(event.authorID(), someone);
    EXPECT_TRUE(event.isShared());

    // Only the start and the kind are given, so the session has no end yet and must say so with an
    // absent value instead of a copy of the start.
    const FocusSession session(start, u"focus"_s);
    EXPECT_EQ(session.startedAt(), start);
    EXPECT_EQ(session.endedAt(), std::nullopt);

    const ExternalEvent meeting(u"evt::1781000000"_s, u"Meeting"_s, start, end, true);
    EXPECT_EQ(meeting.startDate(), start);
    EXPECT_EQ(meeting.endDate(), end);
    EXPECT_TRUE(meeting.isAllDay());
    // The last change comes from the clock, not from the event's own dates two days later.
    EXPECT_EQ(meeting.lastModified(), fixedNow);
    EXPECT_EQ(meeting.calendar(), nullptr);

    // Here the id is passed in instead of generated, and the time of change lies a day before the
    // clock's, which proves that both are taken from the caller.
    const SharedBusyBlock block(item, start, false, 45, fixedNow.addDays(-1));
    EXPECT_EQ(block.id(), item);
    EXPECT_EQ(block.start(), start);
    EXPECT_FALSE(block.hasTime());
    EXPECT_EQ(block.durationMinutes(), 45);
    EXPECT_EQ(block.modifiedAt(), fixedNow.addDays(-1));
    EXPECT_EQ(block.ownerAccountID(), std::nullopt);

    // A deletion carries no payload, and absent has to stay distinct from an empty byte array. The
    // timestamp is not an argument and is taken from the clock.
    const ChangeLogEntry change(u"task"_s, item, u"delete"_s, std::nullopt);
    EXPECT_EQ(change.entityID(), item);
    EXPECT_EQ(change.operation(), u"delete"_s);
    EXPECT_EQ(change.payloadData(), std::nullopt);
    EXPECT_EQ(change.timestamp(), fixedNow);
    EXPECT_FALSE(change.synced());

    const SyncConflict conflict(u"task"_s, item, u"Pay rent"_s, u"localWon"_s, u"Your newer edit was kept."_s);
    EXPECT_EQ(conflict.entityTitle(), u"Pay rent"_s);
    EXPECT_EQ(conflict.resolution(), u"localWon"_s);
    EXPECT_EQ(conflict.occurredAt(), fixedNow);
}

namespace {
// A value for a stored field that differs from the one it holds, so that a field the store
// drops can't pass for one it kept.
QVariant otherValue(const QVariant &current, const QDateTime &moment)
{
    // The choice goes by the exact meta type, so an optional int and a plain int take different
    // branches.
    const QMetaType type = current.metaType();
    // The added text holds quotes and letters outside ASCII, which would show a slip in quoting or
    // in text encoding.
    if (type == QMetaType::fromType<QString>())
        return current.toString() + u"·changed \"ü\""_s;
    if (type == QMetaType::fromType<bool>())
        return !current.toBool();
    // Subtracting makes the usual defaults negative or odd: 0 becomes -7 and 120 becomes 113.
    if (type == QMetaType::fromType<int>())
        return current.toInt() - 7;
    // From 0.0 this gives 0.30000000000000004, not 0.3, so a store that rounds to fewer digits is
    // found out.
    if (type == QMetaType::fromType<double>())
        return current.toDouble() + 0.1 + 0.2;
    if (type == QMetaType::fromType<QUuid>())
        return QUuid::createUuid();
    if (type == QMetaType::fromType<QDateTime>())
        return moment;
    // A negative number, a very small one and a repeat show that neither precision, order nor
    // duplicates are lost.
    if (type == QMetaType::fromType<QList<double>>())
        return QVariant::fromValue(QList<double> { -0.5, 1e-300, -0.5 });
    // The null UUID is a legal list entry and must come back as one instead of being skipped.
    if (type == QMetaType::fromType<QList<QUuid>>())
        return QVariant::fromValue(QList<QUuid> { QUuid::createUuid(), QUuid() });
    // The list repeats a word and has an empty one in the middle, so it must be kept as a sequence
    // and not as a set or as text split at separators.
    if (type == QMetaType::fromType<QStringList>())
        return QStringList { u"oak"_s, u""_s, u"oak"_s };
    if (type == QMetaType::fromType<QList<int>>())
        return QVariant::fromValue(QList<int> { 7, 1, -3 });
    // The two instants are one millisecond apart and would become equal if only whole seconds were
    // stored.
    if (type == QMetaType::fromType<QList<QDateTime>>())
        return QVariant::fromValue(QList<QDateTime> { moment, moment.addMSecs(1) });
    // Empty text is present, not absent. The same goes for the 0 below: a store that mixes up
    // empty or zero with none fails on these fields.
    if (type == QMetaType::fromType<std::optional<QString>>())
        return QVariant::fromValue(std::optional<QString>(u""_s));
    if (type == QMetaType::fromType<std::optional<int>>())
        return QVariant::fromValue(std::optional<int>(0));
    if (type == QMetaType::fromType<std::optional<QUuid>>())
        return QVariant::fromValue(std::optional<QUuid>(QUuid::createUuid()));
    // Three days before the plain instants, so a record whose optional and required dates were
    // swapped would not compare equal.
    if (type == QMetaType::fromType<std::optional<QDateTime>>())
        return QVariant::fromValue(std::optional<QDateTime>(moment.addDays(-3)));
    // The length is given because the second quoted character is a zero byte, at which a plain C
    // string would end: the six bytes are a brace, a quote, 0x00, 0xff, a quote and a brace. 0xff
    // is never valid in UTF-8, so the bytes can't have passed through text unharmed.
    if (type == QMetaType::fromType<std::optional<QByteArray>>())
        return QVariant::fromValue(std::optional<QByteArray>(QByteArray("{\"\x00\xff\"}", 6)));
    // A field of a type not listed above fails the test here instead of being written with its old
    // value, so whoever adds such a type has to add a value too.
    ADD_FAILURE() << "no test value for " << type.name();
    return current;
}
} // namespace

// Records stamp their creation with the installed clock.
using RecordStoreTest = ServicesFixture;

// Makes one record of each type, changes every field but the id, links an account, a calendar and
// an event, then saves, closes and reopens the store. The block around the first half matters: it
// destroys the container, so the second half can read only what the file holds.
TEST_F(RecordStoreTest, EveryTypeSurvivesSaveAndReopenWithEveryField)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"default.store"_s);
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1781234567891LL, QTimeZone::utc());
    // Snapshots are kept by record id because the objects themselves don't outlive the block.
    QHash<QUuid, QList<std::pair<QString, QVariant>>> written;
    QUuid accountID, calendarID, eventID;
    {
        auto container = openStore(path);
        ASSERT_TRUE(container);
        ModelContext &context = container->mainContext();
        for (const EntityType *type : QuorvaleSchema::current().types()) {
            PersistentModel *record = context.insert(type->create());
            for (const FieldDescriptor &field : type->fields) {
                // The id keeps its generated value, since the second half uses it to find the
                // snapshot that belongs to a loaded record.
                if (field.name == u"id"_s)
                    continue;
                QVariant value = otherValue(storedValue(*record, field), moment);
                // write() takes an untyped pointer, so a value of the wrong type would be read as
                // something it is not. The check must come before the write.
                ASSERT_EQ(value.metaType(), field.type) << type->name.toStdString() << '.' << field.name.toStdString();
                field.write(record, value.data());
            }
            // The snapshot is read back from the record after the writes, so the file is compared
            // with what the record really held.
            written.insert(record->id(), storedFields(*record));
        }
        const QList<CalendarAccount *> accounts = context.fetch<CalendarAccount>().takeValue();
        const QList<ExternalCalendar *> calendars = context.fetch<ExternalCalendar>().takeValue();
        const QList<ExternalEvent *> events = context.fetch<ExternalEvent>().takeValue();
        // constFirst() must not be called on an empty list, so the three lists are checked before
        // the records are taken.
        ASSERT_FALSE(accounts.isEmpty());
        ASSERT_FALSE(calendars.isEmpty());
        ASSERT_FALSE(events.isEmpty());
        auto *account = accounts.constFirst();
        auto *calendar = calendars.constFirst();
        auto *event = events.constFirst();
        // Links are not among the schema's fields and the loop above leaves them unset, so they
        // are made by hand. The links run from child to parent; the test later reads them from
        // both ends.
        calendar->setAccount(account);
        event->setCalendar(calendar);
        accountID = account->id();
        calendarID = calendar->id();
        eventID = event->id();
        ASSERT_TRUE(context.save().isOk());
    }

    auto container = openStore(path);
    ASSERT_TRUE(container);
    const ModelContext &context = container->mainContext();
    for (const EntityType *type : QuorvaleSchema::current().types()) {
        SCOPED_TRACE(type->name.toStdString());
        const QList<PersistentModel *> &records = context.records(*type);
        // One record was written for each type, so more than one here would mean that a save wrote
        // a record twice.
        ASSERT_EQ(records.size(), 1);
        const auto fields = storedFields(*records.constFirst());
        const auto expected = written.value(records.constFirst()->id());
        // Both lists are walked with one index, so a difference in length has to stop the test
        // first.
        ASSERT_EQ(fields.size(), expected.size());
        for (qsizetype i = 0; i < fields.size(); ++i)
            EXPECT_TRUE(fields[i].second == expected[i].second)
                << fields[i].first.toStdString() << " is " << describe(fields[i].second).toStdString() << ", written "
                << describe(expected[i].second).toStdString();
    }
    const auto *account = context.find<CalendarAccount>(accountID);
    const auto *calendar = context.find<ExternalCalendar>(calendarID);
    // Looking records up by id must give the same objects as following the links, which is why the
    // pointers themselves are compared below.
    ASSERT_TRUE(account && calendar);
    ASSERT_EQ(account->calendars().size(), 1);
    EXPECT_EQ(account->calendars().constFirst(), calendar);
    EXPECT_EQ(calendar->account(), account);
    ASSERT_EQ(calendar->events().size(), 1);
    EXPECT_EQ(calendar->events().constFirst()->id(), eventID);
}

TEST_F(RecordStoreTest, TaskFieldsMostTasksLeaveUnsetRoundTripOneAtATime)
{
    // Such fields share one block that a task makes on first need: each must survive alone, and
    // a task that sets none, or sets one to its default, must read every one as its default.
    const QUuid someone = QUuid::createUuid();
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1781234567891LL, QTimeZone::utc());
    // The name doubles as the task's title, which is how a task is told from the others after
    // reopening, in failure messages and in the searches at the end.
    const std::pair<const char *, std::function<void(TaskItem &)>> cases[] = {
        { "attachmentPaths",
          [](TaskItem &t) {
              t.setAttachmentPaths({ u"/a"_s, u"/b"_s });
          } },
        { "dependencyIDs", [someone](TaskItem &t) { t.setDependencyIDs({ someone }); } },
        { "reminderOffsets",
          [](TaskItem &t) {
              t.setReminderOffsets({ -900, 0 });
          } },
        { "recurrenceData", [](TaskItem &t) { t.setRecurrenceData(QByteArray("{}")); } },
        { "assigneeID", [someone](TaskItem &t) { t.setAssigneeID(someone); } },
        { "creatorID", [someone](TaskItem &t) { t.setCreatorID(someone); } },
        { "startDate", [moment](TaskItem &t) { t.setStartDate(moment); } },
        { "deletedAt", [moment](TaskItem &t) { t.setDeletedAt(moment); } },
        // Zero minutes is a duration, not its absence.
        { "durationMinutes", [](TaskItem &t) { t.setDurationMinutes(0); } },
        { "estimatedPomos", [](TaskItem &t) { t.setEstimatedPomos(3); } },
        { "defaults only",
          [](TaskItem &t) {
              // Each of these setters is handed what the field would read anyway. The invalid date
              // stands for "no date" and must not turn into a stored instant.
              t.setReminderOffsets({});
              t.setAssigneeID(std::nullopt);
              t.setEstimatedPomos(0);
              t.setDueDate(QDateTime());
          } },
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"rare.store"_s);
    QHash<QUuid, QList<std::pair<QString, QVariant>>> written;
    {
        auto container = openStore(path);
        ASSERT_TRUE(container);
        for (const auto &[name, set] : cases) {
            auto *task = container->mainContext().insert(new TaskItem(QString::fromLatin1(name)));
            set(*task);
            // Taken after the setter has run, so it holds the one changed field together with the
            // defaults of all the others.
            written.insert(task->id(), storedFields(*task));
        }
        ASSERT_TRUE(container->mainContext().save().isOk());
    }
    auto container = openStore(path);
    ASSERT_TRUE(container);
    const QList<TaskItem *> tasks = container->mainContext().fetch<TaskItem>().takeValue();
    // No case may be lost or merged, or the loop below would pass without having looked at it.
    ASSERT_EQ(tasks.size(), std::size(cases));
    for (TaskItem *task : tasks) {
        SCOPED_TRACE(task->title().toStdString());
        const auto fields = storedFields(*task);
        // Tasks are matched by id because nothing here fixes the order in which a fetch returns
        // them.
        const auto expected = written.value(task->id());
        ASSERT_EQ(fields.size(), expected.size());
        for (qsizetype i = 0; i < fields.size(); ++i)
            EXPECT_TRUE(fields[i].second == expected[i].second) << fields[i].first.toStdString();
        // Setting what a field already holds is no change, with or without the block.
        task->setReminderOffsets(task->reminderOffsets());
        task->setCreatorID(task->creatorID());
        // A setter that marked the task as changed without comparing would make it be saved again
        // for nothing.
        EXPECT_FALSE(task->hasChanges());
    }
    const auto defaults =
        std::find_if(tasks.cbegin(), tasks.cend(), [](const TaskItem *t) { return t->title() == u"defaults only"_s; });
    ASSERT_NE(defaults, tasks.cend());
    // The plain getters are asked as well, because the loop compared snapshots with each other and
    // would not notice if both sides were wrong in the same way.
    EXPECT_TRUE((*defaults)->reminderOffsets().isEmpty());
    EXPECT_FALSE((*defaults)->assigneeID().has_value());
    EXPECT_FALSE((*defaults)->durationMinutes().has_value());
    // An instant given but invalid is stored as none, and reads as none.
    EXPECT_FALSE((*defaults)->dueDate().has_value());
    const auto zeroMinutes = std::find_if(tasks.cbegin(), tasks.cend(),
                                          [](const TaskItem *t) { return t->title() == u"durationMinutes"_s; });
    ASSERT_NE(zeroMinutes, tasks.cend());
    // Compared with the absent duration above, this shows that 0 and none stay two different
    // values on disk.
    EXPECT_EQ((*zeroMinutes)->durationMinutes(), std::optional(0));
}

TEST_F(RecordStoreTest, DeletingAnAccountDeletesItsCalendarsAndTheirEvents)
{
    auto container = openStore(QString());
    ASSERT_TRUE(container);
    ModelContext &context = container->mainContext();
    // Makes an account with two calendars of three events each and gives the events the account's
    // name as title, so that survivors can be traced to their account. Calendars are linked from
    // the child's side and events from the parent's, so both ways of linking are covered.
    const auto accountWithCalendars = [&context](const QString &name) {
        auto *account = context.insert(new CalendarAccount(u"apple"_s, name, u"live"_s));
        for (int c = 0; c < 2; ++c) {
            auto *calendar = context.insert(new ExternalCalendar(name + QString::number(c), name));
            calendar->setAccount(account);
            for (int e = 0; e < 3; ++e)
                calendar->addEvent(context.insert(
                    new ExternalEvent(calendar->externalID() + QString::number(e), name, fixedNow, fixedNow, false)));
        }
        return account;
    };
    CalendarAccount *doomed = accountWithCalendars(u"doomed"_s);
    CalendarAccount *kept = accountWithCalendars(u"kept"_s);
    ASSERT_TRUE(context.save().isOk());
    // Two accounts with 2 calendars each and 3 events per calendar make 12 events.
    ASSERT_EQ(countOf<ExternalEvent>(context), 12);

    // Only the account is removed by name; its 2 calendars and their 6 events must follow through
    // the links. What is left is exactly half, and the titles show that it is the right half.
    context.remove(doomed);
    ASSERT_TRUE(context.save().isOk());
    EXPECT_EQ(countOf<CalendarAccount>(context), 1);
    EXPECT_EQ(countOf<ExternalCalendar>(context), 2);
    EXPECT_EQ(countOf<ExternalEvent>(context), 6);
    for (const ExternalEvent *event : context.fetch<ExternalEvent>().valueOr({}))
        EXPECT_EQ(event->title(), u"kept"_s);

    // Children go alone: deleting an event or a calendar leaves what holds it.
    ASSERT_FALSE(kept->calendars().isEmpty());
    ExternalCalendar *calendar = kept->calendars().constFirst();
    ASSERT_FALSE(calendar->events().isEmpty());
    context.remove(calendar->events().constFirst());
    // The calendar's list shrinks from 3 to 2 at once, before any save.
    EXPECT_EQ(calendar->events().size(), 2);
    EXPECT_FALSE(calendar->isDeleted());
    // This takes the calendar's 2 remaining events along, so of the 6 kept events 6 - 1 - 2 = 3
    // are left, all in the other calendar. The account stays, because deletion runs from parent to
    // child and not back.
    context.remove(calendar);
    ASSERT_TRUE(context.save().isOk());
    EXPECT_FALSE(kept->isDeleted());
    EXPECT_EQ(kept->calendars().size(), 1);
    EXPECT_EQ(countOf<ExternalEvent>(context), 3);
}

TEST_F(RecordStoreTest, ABusyBlockWithAKnownIdReplacesTheStoredOne)
{
    QTemporaryDir dir;
    // The replacement is tested with both kinds of store. Only the file can be opened again, so
    // the round in memory ends after the first block.
    for (const QString &path : { QString(), dir.filePath(u"default.store"_s) }) {
        SCOPED_TRACE(path.isEmpty() ? "in memory" : "in a file");
        const QUuid id = QUuid::createUuid();
        {
            auto container = openStore(path);
            ASSERT_TRUE(container);
            ModelContext &context = container->mainContext();
            context.insert(new SharedBusyBlock(id, fixedNow, true, 30, fixedNow));
            // A second block with another id shows that the replacement touches only the record
            // with the same id: the count has to stay 2, neither 3 nor 1.
            context.insert(new SharedBusyBlock(QUuid::createUuid(), fixedNow, true, 15, fixedNow));
            ASSERT_TRUE(context.save().isOk());

            // Every value but the id differs from the stored block, and the earlier one was saved
            // already, so this meets a row in the store and not merely an unsaved record.
            context.insert(new SharedBusyBlock(id, fixedNow.addDays(1), false, std::nullopt, fixedNow.addSecs(60)));
            ASSERT_TRUE(context.save().isOk());
            EXPECT_EQ(countOf<SharedBusyBlock>(context), 2);
            EXPECT_EQ(context.find<SharedBusyBlock>(id)->start(), fixedNow.addDays(1));
        }
        if (path.isEmpty())
            continue;
        auto container = openStore(path);
        ASSERT_TRUE(container);
        const ModelContext &context = container->mainContext();
        EXPECT_EQ(countOf<SharedBusyBlock>(context), 2);
        const SharedBusyBlock *block = context.find<SharedBusyBlock>(id);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->start(), fixedNow.addDays(1));
        EXPECT_FALSE(block->hasTime());
        // The first block had 30 minutes and the new one has none. Reading none proves that the
        // whole record was replaced, not just the values that are present.
        EXPECT_EQ(block->durationMinutes(), std::nullopt);
    }
}

// The contrast to busy blocks: what repeats here is the id of the task the entries are about, not
// their own. Merging them would lose a pending change or a conflict, so two equal inserts have to
// give two rows.
TEST_F(RecordStoreTest, OutboxEntriesAndConflictsForTheSameRecordAreSeparateRows)
{
    auto container = openStore(QString());
    ASSERT_TRUE(container);
    ModelContext &context = container->mainContext();
    const QUuid task = QUuid::createUuid();
    const auto *first = context.insert(new ChangeLogEntry(u"task"_s, task, u"upsert"_s, std::nullopt));
    const auto *second = context.insert(new ChangeLogEntry(u"task"_s, task, u"upsert"_s, std::nullopt));
    context.insert(new SyncConflict(u"task"_s, task, u"A"_s, u"localWon"_s, QString()));
    context.insert(new SyncConflict(u"task"_s, task, u"A"_s, u"localWon"_s, QString()));
    ASSERT_TRUE(context.save().isOk());
    EXPECT_NE(first->id(), second->id());
    EXPECT_EQ(countOf<ChangeLogEntry>(context), 2);
    EXPECT_EQ(countOf<SyncConflict>(context), 2);
}

TEST(RecordSchemaTest, StoredTablesAndColumnsStayThoseOfSchemaVersionOne)
{
    // Existing files open unchanged only while every table keeps its columns, kinds and order.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"default.store"_s);
    // The returned container is destroyed within this statement, so the tables have been created
    // and the file is closed again before it is opened directly.
    ASSERT_TRUE(openStore(path));
    auto opened = SqliteDatabase::open(path);
    ASSERT_TRUE(opened.isOk()) << opened.error().toStdString();
    const std::unique_ptr<SqliteDatabase> database = opened.takeValue();
    QString error;
    // Leaves out the store's own metadata table, and sorts by name so that the result doesn't
    // depend on the order in which tables were created.
    auto tables = database->prepare(u"SELECT name FROM sqlite_master WHERE type = 'table' AND name <> "
                                    u"'quorvale_metadata' ORDER BY name"_s,
                                    &error);
    ASSERT_TRUE(tables) << error.toStdString();
    QStringList actual;
    // next() returns false both at the end and on an error, so the loops can't tell the two apart;
    // the error text is checked once they are done.
    while (tables->next(&error)) {
        const QString table = tables->columnText(0);
        // The table name is joined into the SQL as it stands, which works because it was just read
        // from this same database. Sorting by cid gives the columns in their declared order, which
        // is part of what is compared.
        auto columns =
            database->prepare(u"SELECT name, type FROM pragma_table_info('"_s + table + u"') ORDER BY cid"_s, &error);
        ASSERT_TRUE(columns) << error.toStdString();
        QStringList described;
        while (columns->next(&error))
            described.append(columns->columnText(0) + u' ' + columns->columnText(1));
        // Each table becomes one line: its name, a colon, then every column with its declared
        // type, separated by commas. The expected file has to use exactly this form.
        actual.append(table + u": "_s + described.join(u", "_s));
    }
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    QFile expectedFile(QStringLiteral(STORED_COLUMNS_FILE));
    ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly | QIODevice::Text));
    // Skipping empty parts keeps the newline at the end of the file from counting as one more
    // table.
    const QStringList expected = QString::fromUtf8(expectedFile.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The lists are compared whole, so a table missing on either side fails as surely as a changed
    // column.
    EXPECT_EQ(actual, expected);
}
