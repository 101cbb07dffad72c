/*
 * Pins down the JSON form of a widget snapshot and the way it reaches disk. One fixed sample feeds
 * the tests: its encoded text is inspected key by key, read back for equality, and broken one rule
 * at a time to see whether the reader still accepts it. The last test sends it through the bridge
 * to a temporary folder and reads the file again. The tests share no state, since each builds its
 * own sample.
 */
#include "core/services/widget/widgetsnapshot.h"

#include "core/services/widget/widgetbridge.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Mixes full and sparse data: the first task has each optional filled, the second has none, and
// the second day has an empty item list. The time is in UTC and on a whole second because the
// written form has no fraction, so a stray millisecond would not survive the trip back.
WidgetSnapshot sampleSnapshot()
{
    WidgetSnapshot snapshot;
    snapshot.generatedAt = QDateTime(QDate(2026, 12, 11), QTime(9, 2, 38), Qt::UTC);
    snapshot.accentHex = u"4772FA"_s;
    const WidgetSnapshot::Task timed { QUuid(u"{6f1c2a9e-4b1d-4c3e-9a7b-2d5e8f0a1b2c}"_s),
                                       u"Call Zoë / Ann"_s,
                                       u"9:30 AM"_s,
                                       true,
                                       2,
                                       u"Home"_s,
                                       u"FF9500"_s };
    // The random id differs on each run, so tests can compare this task as a whole or by its keys,
    // but not against a fixed id.
    const WidgetSnapshot::Task plain { QUuid::createUuid(), u"Plain"_s,  std::nullopt, false, 0,
                                       std::nullopt,        std::nullopt };
    snapshot.todayTasks = { timed, plain };
    snapshot.overdueCount = 1;
    snapshot.todayCount = 2;
    snapshot.completedTodayCount = 3;
    snapshot.upcomingDays = { { u"2026-12-11"_s, u"Today"_s, { plain } }, { u"2026-12-12"_s, u"Tomorrow"_s, {} } };
    snapshot.habits = { { QUuid::createUuid(), u"Read"_s, u"book"_s, u"AF52DE"_s, 1, 2, 5 } };
    snapshot.focus = { 50, 2, 120, 4, 90 };
    return snapshot;
}

QJsonObject objectOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

TEST(WidgetSnapshotTest, EncodesTheDocumentCompactlyWithoutAbsentFields)
{
    const QByteArray json = sampleSnapshot().toJson();
    const QJsonObject document = objectOf(json);

    EXPECT_FALSE(json.contains('\n'));
    EXPECT_EQ(document.value(u"generatedAt"_s).toString(), u"2026-12-11T09:02:38Z"_s);
    const QJsonObject timed = document.value(u"todayTasks"_s).toArray().at(0).toObject();
    // The sample id was given in lower case with braces; the document holds it in upper case
    // without them.
    EXPECT_EQ(timed.value(u"id"_s).toString(), u"6F1C2A9E-4B1D-4C3E-9A7B-2D5E8F0A1B2C"_s);
    EXPECT_EQ(timed.value(u"title"_s).toString(), u"Call Zoë / Ann"_s);
    const QJsonObject plain = document.value(u"todayTasks"_s).toArray().at(1).toObject();
    // QJsonObject keeps its keys sorted, so the expected names are listed alphabetically, not in
    // the order of the struct.
    EXPECT_EQ(plain.keys(), (QStringList { u"id"_s, u"isOverdue"_s, u"priority"_s, u"title"_s }))
        << "absent optionals are left out, never null";
    const QJsonObject tomorrow = document.value(u"upcomingDays"_s).toArray().at(1).toObject();
    EXPECT_TRUE(tomorrow.value(u"items"_s).isArray());
    EXPECT_EQ(document.value(u"focus"_s).toObject().keys(),
              (QStringList { u"dailyGoalMinutes"_s, u"grovePoints"_s, u"minutesToday"_s, u"sessionsToday"_s,
                             u"streakDays"_s }));
}

TEST(WidgetSnapshotTest, ReadsBackWhatItWrote)
{
    const WidgetSnapshot snapshot = sampleSnapshot();
    EXPECT_EQ(WidgetSnapshot::fromJson(snapshot.toJson()), snapshot);
}

TEST(WidgetSnapshotTest, ABrokenRuleAnywhereMakesTheDocumentUnreadable)
{
    const QJsonObject valid = objectOf(sampleSnapshot().toJson());
    // Qt's JSON values are copies, so changing the task alone would leave the document as it was.
    // The edited task goes back into the array and the array back into the document, which is
    // itself a copy, so the valid one stays intact for the next case.
    const auto withTask = [&valid](const QString &key, const QJsonValue &value) {
        QJsonObject document = valid;
        QJsonArray tasks = document.value(u"todayTasks"_s).toArray();
        QJsonObject task = tasks.at(0).toObject();
        task.insert(key, value);
        tasks.replace(0, task);
        document.insert(u"todayTasks"_s, tasks);
        return document;
    };
    const auto with = [&valid](const QString &key, const QJsonValue &value) {
        QJsonObject document = valid;
        document.insert(key, value);
        return document;
    };
    const auto without = [&valid](const QString &key) {
        QJsonObject document = valid;
        document.remove(key);
        return document;
    };
    // Each row departs from the valid document in one place, so a failure points to one rule. The
    // accepted offset row names the same instant as the sample: 10:02:38+01:00 is 09:02:38Z.
    const struct {
        const char *name;
        QJsonObject document;
        bool readable;
    } cases[] = {
        { "a null list name is absent", withTask(u"listName"_s, QJsonValue::Null), true },
        { "unknown keys are ignored", with(u"widgetKind"_s, u"QuorvaleToday"_s), true },
        { "lower-case ids are read as ids", withTask(u"id"_s, u"6f1c2a9e-4b1d-4c3e-9a7b-2d5e8f0a1b2c"_s), true },
        { "a missing count", without(u"overdueCount"_s), false },
        { "a date written as a number", with(u"generatedAt"_s, 786000000.0), false },
        { "a date with a zone offset", with(u"generatedAt"_s, u"2026-12-11T10:02:38+01:00"_s), true },
        { "a date with fractions of a second", with(u"generatedAt"_s, u"2026-12-11T09:02:38.250Z"_s), false },
        { "a date without a zone", with(u"generatedAt"_s, u"2026-12-11T09:02:38"_s), false },
        { "a count written as text", with(u"todayCount"_s, u"2"_s), false },
        { "a list name of the wrong type", withTask(u"listName"_s, 7), false },
        { "an id that is no UUID", withTask(u"id"_s, u"task-1"_s), false },
        { "a missing focus object", without(u"focus"_s), false },
        { "habits that are no array", with(u"habits"_s, QJsonObject()), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetSnapshot::fromJson(QJsonDocument(c.document).toJson()).has_value(), c.readable);
    }
    EXPECT_FALSE(WidgetSnapshot::fromJson("{\"generatedAt\":").has_value());
}

TEST(WidgetBridgeTest, ReplacesTheFileWholeAndWritesNothingWithoutAPlace)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QString::fromLatin1(WidgetBridge::snapshotFileName));
    WidgetSnapshot snapshot = sampleSnapshot();
    WidgetBridge::write(snapshot, path);
    // The changed count tells the second write from the first: had the first file stayed, the read
    // below would give 1 and not 9.
    snapshot.overdueCount = 9;
    WidgetBridge::write(snapshot, path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(WidgetSnapshot::fromJson(file.readAll()), snapshot);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { u"widget-snapshot.json"_s })
        << "no scratch file is left behind";

    WidgetBridge::write(snapshot, QString());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}
} // namespace
