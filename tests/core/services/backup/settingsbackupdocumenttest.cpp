/*
 * Checks the rules of the backup document's reader and writer without a store. The first test
 * takes a small document that can be read, changes it in one place at a time and asks whether
 * decode() still accepts it. The other two go through encode(), one to check the written text and
 * read it back, the other to see it refuse a number. The helpers build plain JSON objects instead
 * of the document's own types, so they can hold what those types can't, such as text in place of a
 * number.
 */
#include "core/services/backup/settingsbackupdocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// A document of one task as the writer puts it, for readers to take apart.
QJsonObject minimalBackupDocument()
{
    // Optional keys such as dueDate, listID and wontDo are absent; the writing test relies on that
    // when it expects no value for listID and wontDo.
    const QJsonObject task { { u"id"_s, u"8C1E9A52-4D4A-4B6E-9E2B-6C1F0A3D5E71"_s },
                             { u"title"_s, u"Pay rent"_s },
                             { u"notes"_s, QString() },
                             { u"isCompleted"_s, false },
                             { u"createdAt"_s, u"2026-03-11T09:00:00Z"_s },
                             { u"modifiedAt"_s, u"2026-03-11T09:30:00Z"_s },
                             { u"hasDueTime"_s, false },
                             { u"priority"_s, 2 },
                             { u"isInTrash"_s, false },
                             { u"isPinned"_s, false },
                             { u"sortOrder"_s, 1.5 },
                             { u"reminderOffsets"_s, QJsonArray() },
                             { u"isShared"_s, false },
                             { u"attachmentPaths"_s, QJsonArray() },
                             { u"dependencyIDs"_s, QJsonArray() },
                             { u"tagIDs"_s, QJsonArray() } };
    return { { u"format"_s, u"zelto.backup"_s },
             { u"version"_s, 1 },
             { u"exportedAt"_s, u"2026-03-11T10:00:00Z"_s },
             { u"groups"_s, QJsonArray() },
             { u"lists"_s, QJsonArray() },
             { u"tags"_s, QJsonArray() },
             { u"tasks"_s, QJsonArray { task } },
             { u"habits"_s, QJsonArray() },
             { u"filters"_s, QJsonArray() },
             { u"templates"_s, QJsonArray() } };
}

// Qt's JSON classes hand out copies, so the task is taken out, changed and put back in a new
// array; changing the copy alone would leave the document as it was. An undefined value removes
// the key, while a null is stored as a JSON null, and the cases need both.
QJsonObject documentWithTaskKey(const QString &key, const QJsonValue &value)
{
    QJsonObject document = minimalBackupDocument();
    QJsonObject task = document[u"tasks"_s].toArray().first().toObject();
    if (value.isUndefined())
        task.remove(key);
    else
        task.insert(key, value);
    document.insert(u"tasks"_s, QJsonArray { task });
    return document;
}

// Works on the top level, so a value given for tasks replaces the whole array and not a member of
// the task.
QJsonObject documentWithKey(const QString &key, const QJsonValue &value)
{
    QJsonObject document = minimalBackupDocument();
    if (value.isUndefined())
        document.remove(key);
    else
        document.insert(key, value);
    return document;
}

QByteArray backupBytesOf(const QJsonObject &object)
{
    return QJsonDocument(object).toJson();
}
} // namespace

// The reader takes the whole document or nothing: one break of the format anywhere spoils it,
// while the header's values, and members and kinds a document from before them leaves out, are
// not held against it.
TEST(SettingsBackupDocumentTest, ReadsWholeDocumentsOrNothing)
{
    struct Case {
        const char *what;
        QJsonObject document;
        bool readable;
    };
    // Each row after the first differs from the readable document in one place, so a refusal can
    // only come from there. The two nulls show the line between keys: title must have a value and
    // is refused, dueDate may be without one and is accepted.
    const Case cases[] = {
        { "as written", minimalBackupDocument(), true },
        { "another format mark", documentWithKey(u"format"_s, u"other"_s), true },
        { "version 2", documentWithKey(u"version"_s, 2), true },
        { "no version", documentWithKey(u"version"_s, QJsonValue::Undefined), false },
        { "version as text", documentWithKey(u"version"_s, u"1"_s), false },
        { "no templates", documentWithKey(u"templates"_s, QJsonValue::Undefined), true },
        { "tasks not an array", documentWithKey(u"tasks"_s, QJsonObject()), false },
        { "a task without tagIDs", documentWithTaskKey(u"tagIDs"_s, QJsonValue::Undefined), true },
        { "a task without its id", documentWithTaskKey(u"id"_s, QJsonValue::Undefined), false },
        { "a null title", documentWithTaskKey(u"title"_s, QJsonValue::Null), false },
        { "a null optional", documentWithTaskKey(u"dueDate"_s, QJsonValue::Null), true },
        { "a date with a zone offset", documentWithTaskKey(u"dueDate"_s, u"2026-03-11T09:00:00+01:00"_s), false },
        { "a date with a fraction", documentWithTaskKey(u"createdAt"_s, u"2026-03-11T09:00:00.5Z"_s), false },
        { "an id that is no UUID", documentWithTaskKey(u"id"_s, u"task-1"_s), false },
        { "a priority with a fraction", documentWithTaskKey(u"priority"_s, 1.5), false },
        { "a blob that is no Base64", documentWithTaskKey(u"recurrenceData"_s, u"%%%"_s), false },
        { "a title that is a number", documentWithTaskKey(u"title"_s, 7), false },
        { "a tag id that is a number", documentWithTaskKey(u"tagIDs"_s, QJsonArray { 7 }), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SettingsBackupDocument::decode(backupBytesOf(c.document)).has_value(), c.readable);
    }
    // One input that doesn't parse at all and one that parses but has an array at the top where an
    // object belongs.
    EXPECT_FALSE(SettingsBackupDocument::decode("not json").has_value());
    EXPECT_FALSE(SettingsBackupDocument::decode("[]").has_value());
}

// Missing optional keys read as no value; the writer leaves absent values out, never null, sorts
// every object's keys and writes dates in UTC with whole seconds.
TEST(SettingsBackupDocumentTest, WritesWhatItReadsBackWithWholeSeconds)
{
    const auto read = SettingsBackupDocument::decode(backupBytesOf(minimalBackupDocument()));
    ASSERT_TRUE(read);
    // Calling first() on an empty list is undefined, so the test has to stop here if no task was
    // read.
    ASSERT_FALSE(read->tasks.isEmpty());
    const RecordDTO::Task &task = read->tasks.first();
    EXPECT_FALSE(task.wontDo.has_value());
    EXPECT_FALSE(task.listID.has_value());
    EXPECT_FALSE(task.durationMinutes.has_value());

    SettingsBackupDocument document = *read;
    ASSERT_FALSE(document.tasks.isEmpty());
    // The 750 milliseconds tell cutting from rounding: cut, the time is written as 08:15:30, while
    // rounding would give 08:15:31.
    document.tasks.first().dueDate = QDateTime(QDate(2026, 3, 12), QTime(8, 15, 30, 750), Qt::UTC);
    const auto bytes = document.encode();
    ASSERT_TRUE(bytes);
    // A plain search is enough, because no text in this document contains the word itself.
    EXPECT_FALSE(bytes->contains("null"));
    EXPECT_TRUE(bytes->contains("\"dueDate\": \"2026-03-12T08:15:30Z\""));
    // The document has a single task and no other record with these keys, so their positions show
    // the order within one object.
    EXPECT_LT(bytes->indexOf("\"createdAt\""), bytes->indexOf("\"dueDate\""));
    EXPECT_FALSE(bytes->contains("\"listID\""));

    const auto again = SettingsBackupDocument::decode(*bytes);
    ASSERT_TRUE(again);
    ASSERT_FALSE(again->tasks.isEmpty());
    // What comes back is the whole second, not the value set above: a round trip loses the
    // fraction.
    EXPECT_EQ(again->tasks.first().dueDate, QDateTime(QDate(2026, 3, 12), QTime(8, 15, 30), Qt::UTC));
}

// JSON has no form for infinity, so a single such sort order makes encode() return nothing at all
// instead of a document without the group. The same document is written once the number is 1,
// which shows that nothing else stood in the way.
TEST(SettingsBackupDocumentTest, ANumberJsonCantHoldSpoilsTheDocument)
{
    SettingsBackupDocument document;
    document.exportedAt = QDateTime(QDate(2026, 3, 11), QTime(10, 0), Qt::UTC);
    document.groups.append({ QUuid::createUuid(), u"Home"_s, std::numeric_limits<double>::infinity(), true });
    EXPECT_FALSE(document.encode().has_value());
    ASSERT_FALSE(document.groups.isEmpty());
    document.groups.first().sortOrder = 1;
    EXPECT_TRUE(document.encode().has_value());
}
