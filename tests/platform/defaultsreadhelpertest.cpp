/*
 * Stores one value at a time in an in-memory UserDefaults and checks what each DefaultsReadHelper
 * read makes of it. The reads differ in how much they convert: the Boolean read is lenient, the
 * exact reads take only numbers that survive unchanged, the text read also writes out numbers, and
 * the dictionary read wants texts throughout. Rows pass through the fixture's storing(), which
 * replaces whatever the row before left under the one key the tests share.
 */
#include "platform/defaultsreadhelper.h"

#include "platform/memoryuserdefaults.h"
#include "tests/support/printers.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
const QString key = u"some.key"_s;

// A stored value, or none for a missing key.
struct Stored {
    const char *label;
    std::optional<QVariant> value;
};

class DefaultsReadHelperTest : public ::testing::Test {
protected:
    // Returns the fixture's own store, not a copy, so the next call also changes what an earlier
    // reference shows. Read the result before storing again.
    const UserDefaults &storing(const std::optional<QVariant> &value)
    {
        // Without this, a row for a missing key would still see the value of the row before it.
        m_defaults.remove(key);
        if (value)
            m_defaults.setValue(key, *value);
        return m_defaults;
    }

private:
    // GoogleTest builds a new fixture for each test, so values never carry over from one test to
    // another.
    MemoryUserDefaults m_defaults;
};

// NaN is not equal even to itself, so EXPECT_EQ cannot check for it as a result. It serves as
// input here, and the test that reads it back uses std::isnan.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST_F(DefaultsReadHelperTest, BooleanReadAcceptsNumbersAndAffirmativeTexts)
{
    // Any number but zero counts as true, even 0.5, which cutting to an integer would turn into 0;
    // NaN counts as false. Texts are read without regard to case or surrounding spaces. The type
    // matters as well as the content: the text "2" is true, but the bytes "1" are not.
    const struct {
        Stored stored;
        bool expected;
    } cases[] = {
        { { "missing", std::nullopt }, false },
        { { "true", QVariant(true) }, true },
        { { "false", QVariant(false) }, false },
        { { "integer 1", QVariant(qint64(1)) }, true },
        { { "integer -3", QVariant(qint64(-3)) }, true },
        { { "integer 0", QVariant(qint64(0)) }, false },
        { { "double 0.5", QVariant(0.5) }, true },
        { { "double 0", QVariant(0.0) }, false },
        { { "double NaN", QVariant(notANumber) }, false },
        { { "text YES", QVariant(u" YES "_s) }, true },
        { { "text true", QVariant(u"True"_s) }, true },
        { { "text 2", QVariant(u"2"_s) }, true },
        { { "text 0", QVariant(u"0"_s) }, false },
        { { "text no", QVariant(u"no"_s) }, false },
        { { "text empty", QVariant(QString()) }, false },
        { { "bytes", QVariant(QByteArray("1")) }, false },
        { { "date", QVariant(QDateTime::fromSecsSinceEpoch(1)) }, false },
        { { "list", QVariant(QVariantList { true }) }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.label);
        // The result is a plain bool, so a missing key, a stored false and an unusable value all
        // look the same to the caller. exactBool() keeps them apart.
        EXPECT_EQ(DefaultsReadHelper::boolean(storing(c.stored.value), key), c.expected);
    }
}

TEST_F(DefaultsReadHelperTest, ExactReadsTakeOnlyNumbersThatConvertWithoutLoss)
{
    // Only 0 and 1 pass as Booleans, so 30 is an integer but no Boolean. A double holds whole
    // numbers exactly up to 2^53; 2^53+1 would round, so it is refused as a double yet kept as an
    // integer. The limits of qint64 are uneven: -2^63 still fits, while 2^63 is one more than the
    // maximum. Texts are refused even when they spell a number.
    const struct {
        Stored stored;
        std::optional<bool> asBool;
        std::optional<qint64> asInteger;
        std::optional<double> asDouble;
    } cases[] = {
        { { "missing", std::nullopt }, std::nullopt, std::nullopt, std::nullopt },
        { { "true", QVariant(true) }, true, 1, 1.0 },
        { { "false", QVariant(false) }, false, 0, 0.0 },
        { { "integer 0", QVariant(qint64(0)) }, false, 0, 0.0 },
        { { "integer 1", QVariant(qint64(1)) }, true, 1, 1.0 },
        { { "integer 30", QVariant(qint64(30)) }, std::nullopt, 30, 30.0 },
        { { "integer -1", QVariant(qint64(-1)) }, std::nullopt, -1, -1.0 },
        { { "integer 2^53", QVariant(qint64(1) << 53) }, std::nullopt, qint64(1) << 53, 9007199254740992.0 },
        { { "integer 2^53+1", QVariant((qint64(1) << 53) + 1) }, std::nullopt, (qint64(1) << 53) + 1, std::nullopt },
        { { "integer max", QVariant(std::numeric_limits<qint64>::max()) },
          std::nullopt,
          std::numeric_limits<qint64>::max(),
          std::nullopt },
        { { "double 1.0", QVariant(1.0) }, true, 1, 1.0 },
        { { "double 30.0", QVariant(30.0) }, std::nullopt, 30, 30.0 },
        { { "double 0.42", QVariant(0.42) }, std::nullopt, std::nullopt, 0.42 },
        { { "double -2^63", QVariant(-9223372036854775808.0) },
          std::nullopt,
          std::numeric_limits<qint64>::min(),
          -9223372036854775808.0 },
        { { "double 2^63", QVariant(9223372036854775808.0) }, std::nullopt, std::nullopt, 9223372036854775808.0 },
        { { "double infinity", QVariant(std::numeric_limits<double>::infinity()) },
          std::nullopt,
          std::nullopt,
          std::numeric_limits<double>::infinity() },
        { { "text 1", QVariant(u"1"_s) }, std::nullopt, std::nullopt, std::nullopt },
        { { "text true", QVariant(u"true"_s) }, std::nullopt, std::nullopt, std::nullopt },
        { { "bytes", QVariant(QByteArray("\x01")) }, std::nullopt, std::nullopt, std::nullopt },
        { { "date", QVariant(QDateTime::fromSecsSinceEpoch(1)) }, std::nullopt, std::nullopt, std::nullopt },
        { { "map", QVariant(QVariantMap { { u"a"_s, qint64(1) } }) }, std::nullopt, std::nullopt, std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.label);
        const UserDefaults &defaults = storing(c.stored.value);
        // An empty optional differs from one holding false or 0, so a refused value cannot pass
        // for a stored zero.
        EXPECT_EQ(DefaultsReadHelper::exactBool(defaults, key), c.asBool);
        EXPECT_EQ(DefaultsReadHelper::exactInteger(defaults, key), c.asInteger);
        EXPECT_EQ(DefaultsReadHelper::exactDouble(defaults, key), c.asDouble);
    }
}

TEST_F(DefaultsReadHelperTest, ExactDoubleReadKeepsNaN)
{
    // NaN is already a double, so reading it as one loses nothing and it must come through.
    const std::optional<double> read = DefaultsReadHelper::exactDouble(storing(QVariant(notANumber)), key);

    // Reading an empty optional with * is undefined, so the test has to stop here if there is no
    // value.
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(std::isnan(*read));
    // No integer stands for NaN, and casting it to one is undefined in C++, so the read has to
    // give none.
    EXPECT_EQ(DefaultsReadHelper::exactInteger(storing(QVariant(notANumber)), key), std::nullopt);
}

TEST_F(DefaultsReadHelperTest, TextReadGivesTextsAndNumbersAsText)
{
    // Texts come back with their spaces, and Booleans as "1" and "0" rather than as words. An
    // empty text is still a value, so it must not turn into none as a missing key does. Bytes are
    // refused even if they hold plain letters.
    const struct {
        Stored stored;
        std::optional<QString> expected;
    } cases[] = {
        { { "missing", std::nullopt }, std::nullopt },
        { { "text", QVariant(u" rain "_s) }, u" rain "_s },
        { { "empty text", QVariant(QString()) }, QString() },
        { { "integer", QVariant(qint64(-7)) }, u"-7"_s },
        { { "double", QVariant(0.25) }, u"0.25"_s },
        { { "true", QVariant(true) }, u"1"_s },
        { { "false", QVariant(false) }, u"0"_s },
        { { "bytes", QVariant(QByteArray("rain")) }, std::nullopt },
        { { "date", QVariant(QDateTime::fromSecsSinceEpoch(1)) }, std::nullopt },
        { { "list", QVariant(QVariantList { u"rain"_s }) }, std::nullopt },
        { { "map", QVariant(QVariantMap { { u"a"_s, u"b"_s } }) }, std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.label);
        // QString treats null and empty texts as equal, so the "empty text" row shows only that a
        // value is present and has no characters.
        EXPECT_EQ(DefaultsReadHelper::text(storing(c.stored.value), key), c.expected);
    }
}

TEST_F(DefaultsReadHelperTest, DictionaryReadIsAllOrNothing)
{
    const QMap<QString, QString> texts { { u"smart-today"_s, u"date"_s }, { u"smart-all"_s, u"title"_s } };
    // One unsuitable value empties the whole result: in "one number" the valid "smart-today" entry
    // is dropped along with the number. The number is not written out as text here, unlike in the
    // text read.
    const struct {
        Stored stored;
        QMap<QString, QString> expected;
    } cases[] = {
        { { "missing", std::nullopt }, {} },
        { { "all texts", QVariant(QVariantMap { { u"smart-today"_s, u"date"_s }, { u"smart-all"_s, u"title"_s } }) },
          texts },
        { { "empty map", QVariant(QVariantMap()) }, {} },
        { { "one number", QVariant(QVariantMap { { u"smart-today"_s, u"date"_s }, { u"smart-all"_s, qint64(2) } }) },
          {} },
        { { "one Boolean", QVariant(QVariantMap { { u"smart-today"_s, true } }) }, {} },
        { { "nested map", QVariant(QVariantMap { { u"smart-today"_s, QVariantMap {} } }) }, {} },
        { { "list", QVariant(QVariantList { u"date"_s }) }, {} },
        { { "text", QVariant(u"date"_s) }, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.label);
        // Missing, empty and refused dictionaries all give an empty map, so the caller cannot tell
        // them apart.
        EXPECT_EQ(DefaultsReadHelper::textDictionary(storing(c.stored.value), key), c.expected);
    }
}
