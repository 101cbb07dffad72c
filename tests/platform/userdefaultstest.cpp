#include "jsonfileuserdefaults.h"
#include "memoryuserdefaults.h"
#include "printers.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QPoint>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
const QVariantMap everyKind{
    {u"bool"_s, QVariant(true)},
    {u"int"_s, QVariant(qint64(9007199254740993LL))},
    {u"double"_s, QVariant(0.1)},
    {u"text"_s, QVariant(u"héllo"_s)},
    {u"bytes"_s, QVariant(QByteArray("\x00\xff\x10", 3))},
    {u"date"_s, QVariant(QDateTime::fromMSecsSinceEpoch(1234567890123LL, QTimeZone::utc()))},
    {u"array"_s, QVariant(QVariantList{qint64(1), u"two"_s})},
    {u"dictionary"_s, QVariant(QVariantMap{{u"list"_s, u"custom"_s}})},
};
}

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

TEST(UserDefaultsTest, JsonFileKeepsEveryKindExactly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sub/defaults.json"_s);
    {
        JsonFileUserDefaults defaults(path);
        for (auto it = everyKind.cbegin(); it != everyKind.cend(); ++it)
            defaults.setValue(it.key(), it.value());
    }
    JsonFileUserDefaults reopened(path);
    for (auto it = everyKind.cbegin(); it != everyKind.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const auto value = reopened.value(it.key());
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->typeId(), it.value().typeId());
        EXPECT_EQ(*value, it.value());
    }
}

TEST(UserDefaultsTest, DamagedFileReadsAsEmptyAndIsReplacedOnWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"defaults.json"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();

    JsonFileUserDefaults defaults(path);
    EXPECT_TRUE(defaults.keys().isEmpty());
    defaults.setValue(u"a"_s, qint64(1));
    EXPECT_EQ(JsonFileUserDefaults(path).value(u"a"_s), QVariant(qint64(1)));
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
    EXPECT_EQ(spy.count(), 4);
}
