/*
 * Checks the preferences stores, one in memory and one in a JSON file: which kinds of value they
 * keep, when they signal and when they write. The file tests set values through one object and
 * read them through another on the same path, so that what they compare has been through the file.
 * Further cases cover a file that can't be read whole, which must be copied before it is replaced,
 * and a folder that can't be written, where a second file keeps the values until the next start.
 */
#include "platform/jsonfileuserdefaults.h"
#include "platform/memoryuserdefaults.h"
#include "tests/support/fakeclock.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// One value of each kind, picked to show losses: the integer is 2^53 + 1, which a double can't
// hold, and the bytes contain a zero and 0xFF, which is not valid UTF-8.
const QVariantMap everyKind {
    { u"bool"_s, QVariant(true) },
    { u"int"_s, QVariant(qint64(9007199254740993LL)) },
    { u"double"_s, QVariant(0.1) },
    { u"text"_s, QVariant(u"héllo"_s) },
    { u"bytes"_s, QVariant(QByteArray("\x00\xff\x10", 3)) },
    { u"date"_s, QVariant(QDateTime::fromMSecsSinceEpoch(1234567890123LL, QTimeZone::utc())) },
    { u"array"_s, QVariant(QVariantList { qint64(1), u"two"_s }) },
    { u"dictionary"_s, QVariant(QVariantMap { { u"list"_s, u"custom"_s } }) },
};
}

// A stored false must come back as a bool that is present, so callers can tell it from a key that
// was never set or was removed.
TEST(UserDefaultsTest, AbsentIsDistinctFromEveryValue)
{
    MemoryUserDefaults defaults;
    EXPECT_EQ(defaults.value(u"k"_s), std::nullopt);
    defaults.setValue(u"k"_s, false);
    ASSERT_TRUE(defaults.value(u"k"_s).has_value());
    EXPECT_EQ(defaults.value(u"k"_s)->typeId(), QMetaType::Bool);
    defaults.remove(u"k"_s);
    EXPECT_FALSE(defaults.contains(u"k"_s));
}

// The folder "sub" does not exist yet, so the store has to create it. The inner scope destroys the
// first object before the second one reads the file.
TEST(UserDefaultsTest, JsonFileKeepsEveryKindExactly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sub/defaults.json"_s);
    ManualTimers timers;
    {
        JsonFileUserDefaults defaults(path, timers);
        for (auto it = everyKind.cbegin(); it != everyKind.cend(); ++it)
            defaults.setValue(it.key(), it.value());
    }
    JsonFileUserDefaults reopened(path, timers);
    for (auto it = everyKind.cbegin(); it != everyKind.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const auto value = reopened.value(it.key());
        ASSERT_TRUE(value.has_value());
        // The kind is compared as well because QVariant treats equal numbers of different kinds as
        // equal, such as the integer 1 and 1.0.
        EXPECT_EQ(value->typeId(), it.value().typeId());
        EXPECT_EQ(*value, it.value());
    }
}

TEST(UserDefaultsTest, FileNotReadWholeIsCopiedAsideBeforeTheFirstRewrite)
{
    // Well-formed JSON, but nested deeper than Qt's parser accepts.
    const QByteArray deepNesting = QByteArray(2000, '[') + QByteArray(2000, ']');
    struct Case {
        const char *name;
        QByteArray contents;
        QStringList readableKeys;
    };
    // Only "wrong kind" parses as JSON, so its good entry "a" is read and just "b" is dropped. In
    // the other cases the parse fails and no key is read, not even an "a" that stands before the
    // fault.
    const Case cases[] = {
        { "truncated", R"({"a": {"int": "1"}, "b": {"str)", {} },
        { "wrong kind", R"({"a": {"int": "1"}, "b": {"bool": "yes"}})", { u"a"_s } },
        { "invalid UTF-8", "{\"a\": {\"string\": \"x\xff\"}}", {} },
        { "deep nesting", R"({"a": {"int": "1"}, "b": )" + deepNesting + "}", {} },
    };
    const FakeClock clock(QDateTime(QDate(2026, 3, 11), QTime(10, 0), QTimeZone::utc()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"defaults.json"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.contents);
        file.close();

        ManualTimers timers;
        JsonFileUserDefaults defaults(path, timers);
        EXPECT_EQ(defaults.keys(), c.readableKeys);
        defaults.setValue(u"new"_s, true);
        defaults.setValue(u"newer"_s, true);

        const QStringList copies = QDir(dir.path()).entryList({ u"defaults.unreadable-*.json"_s });
        // Two values were set but one copy exists: it is made before the first rewrite, while the
        // file still has its old bytes. A copy made later would hold the rewritten contents.
        ASSERT_EQ(copies.size(), 1);
        QFile copy(dir.filePath(copies.first()));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), c.contents);
        // The keys come back sorted, "a" before "new" before "newer", so the expected list is in
        // that order.
        EXPECT_EQ(JsonFileUserDefaults(path, timers).keys(), (c.readableKeys + QStringList { u"new"_s, u"newer"_s }));
    }
}

TEST(UserDefaultsTest, FileReadWholeIsRewrittenWithoutACopy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"defaults.json"_s);
    ManualTimers timers;
    // Each temporary ends with its statement, so the second one starts from the file that holds
    // "a" and must keep it when it adds "b".
    JsonFileUserDefaults(path, timers).setValue(u"a"_s, true);
    JsonFileUserDefaults(path, timers).setValue(u"b"_s, true);
    // The whole folder is listed, so a leftover helper file would fail this too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { u"defaults.json"_s });
    EXPECT_EQ(JsonFileUserDefaults(path, timers).keys(), (QStringList { u"a"_s, u"b"_s }));
}

TEST(UserDefaultsTest, RefusesUnsupportedKindsAndSignalsChanges)
{
    MemoryUserDefaults defaults;
    QSignalSpy spy(&defaults, &UserDefaults::valueChanged);
    defaults.setValue(u"point"_s, QVariant::fromValue(QPoint(1, 2)));
    EXPECT_FALSE(defaults.contains(u"point"_s));
    defaults.setValue(u"a"_s, u"x"_s);
    defaults.setValue(u"b"_s, u"y"_s);
    defaults.removeAll();
    EXPECT_TRUE(defaults.keys().isEmpty());
    // Two values set and two removed by removeAll(), which signals once for each key. The refused
    // point adds nothing.
    EXPECT_EQ(spy.count(), 4);
}

// A value set again as it is stored is no change: the file is not written and no one is told. The
// same number or list in another kind is a change, kept in its new kind.
TEST(UserDefaultsTest, SettingTheStoredValueAgainWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"defaults.json"_s);
    ManualTimers timers;
    JsonFileUserDefaults defaults(path, timers);
    for (auto it = everyKind.cbegin(); it != everyKind.cend(); ++it)
        defaults.setValue(it.key(), it.value());
    // The spies start after the first round, so they see just the repeated values.
    QSignalSpy saved(&defaults, &UserDefaults::saved);
    QSignalSpy changed(&defaults, &UserDefaults::valueChanged);
    for (auto it = everyKind.cbegin(); it != everyKind.cend(); ++it)
        defaults.setValue(it.key(), it.value());
    EXPECT_EQ(saved.size(), 0);
    EXPECT_EQ(changed.size(), 0);

    // Under QVariant's own comparison the list with 1.0 equals the stored one with the integer 1,
    // so finding these changes takes a look at the kinds, inside lists too.
    const struct {
        const char *key;
        QVariant other;
    } otherKinds[] = {
        { "int", QVariant(double(9007199254740993LL)) },
        { "double", QVariant(u"0.1"_s) },
        { "array", QVariant(QVariantList { 1.0, u"two"_s }) },
        { "dictionary", QVariant(QVariantMap { { u"list"_s, QByteArray("custom") } }) },
    };
    for (const auto &[key, other] : otherKinds) {
        SCOPED_TRACE(key);
        saved.clear();
        changed.clear();
        defaults.setValue(QString::fromLatin1(key), other);
        EXPECT_EQ(saved.size(), 1);
        EXPECT_EQ(changed.size(), 1);
        // A fresh object reads the file, so the kind is checked as it was written, not as it is
        // held in memory.
        const auto reread = JsonFileUserDefaults(path, timers).value(QString::fromLatin1(key));
        ASSERT_TRUE(reread.has_value());
        EXPECT_EQ(reread->typeId(), other.typeId());
    }
}

// What a quit can't write to the preferences' folder is kept in the data folder: each start puts
// it back, and it goes once the preferences' file holds it. A kept file this version can't read
// is left as it is.
TEST(UserDefaultsTest, PreferencesAQuitCouldNotWriteComeBackUntilTheirFileHoldsThem)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(u"config"_s);
    const QString path = config + u"/defaults.json"_s;
    const QString kept = dir.filePath(u"data/kept.json"_s);
    ManualTimers timers;
    // A file where the preferences' folder belongs: not even root writes into it.
    QFile blocker(config);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        JsonFileUserDefaults quitting(path, kept, timers);
        quitting.setValue(u"theme"_s, u"dark"_s);
        // The write after setValue() failed on the blocked folder, so the change is still pending.
        ASSERT_TRUE(quitting.hasUnsavedChanges());
        QSignalSpy saved(&quitting, &UserDefaults::saved);
        EXPECT_EQ(quitting.saveForExit(), QString());
        // Writing the kept file counts as a save: it signals once and clears the pending change.
        EXPECT_EQ(saved.size(), 1);
        EXPECT_FALSE(quitting.hasUnsavedChanges());
    }
    {
        const JsonFileUserDefaults stillBlocked(path, kept, timers);
        EXPECT_EQ(stillBlocked.value(u"theme"_s), QVariant(u"dark"_s));
        // The folder is still blocked, so the kept file is the one place that holds the value and
        // must outlive this start.
        EXPECT_TRUE(QFile::exists(kept));
    }
    ASSERT_TRUE(QFile::remove(config));
    {
        // Nothing is set here: opening alone has to move the value into the preferences' file and
        // then remove the kept one.
        const JsonFileUserDefaults writable(path, kept, timers);
        EXPECT_EQ(writable.value(u"theme"_s), QVariant(u"dark"_s));
        EXPECT_FALSE(writable.hasUnsavedChanges());
        EXPECT_FALSE(QFile::exists(kept));
    }
    // Opened without the kept path, so the value can only come from the preferences' file.
    EXPECT_EQ(JsonFileUserDefaults(path, timers).value(u"theme"_s), QVariant(u"dark"_s));

    QFile unreadable(kept);
    ASSERT_TRUE(unreadable.open(QIODevice::WriteOnly));
    unreadable.write("{ not json");
    unreadable.close();
    {
        const JsonFileUserDefaults ignoring(path, kept, timers);
        EXPECT_EQ(ignoring.value(u"theme"_s), QVariant(u"dark"_s));
    }
    EXPECT_TRUE(QFile::exists(kept));
}
