/*
 * Checks the JSON helpers for dates, typed keys and whole objects. The strict reader reports a bad
 * read through isOk() afterwards, so the tests read first and ask then.
 */
#include "platform/jsoncoding.h"

#include "tests/support/printers.h"

#include <QJsonArray>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(JsonCodingTest, DatesAreSecondsSince2001)
{
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    EXPECT_EQ(JsonCoding::toReferenceSeconds(reference), 0.0);
    EXPECT_EQ(JsonCoding::toReferenceSeconds(reference.addMSecs(1500)), 1.5);
    EXPECT_EQ(JsonCoding::fromReferenceSeconds(-0.25), reference.addMSecs(-250));
    // So many seconds exceed the 64-bit milliseconds of a QDateTime; the result must be invalid,
    // not wrapped round to some date.
    EXPECT_FALSE(JsonCoding::fromReferenceSeconds(1e300).isValid());
}

TEST(JsonCodingTest, StrictReaderFailsOnMissingOrMistypedRequiredKeys)
{
    const QJsonObject object {
        { u"name"_s, u"x"_s }, { u"count"_s, 2 }, { u"ratio"_s, 1.5 }, { u"flags"_s, QJsonArray { 1, 2 } }
    };
    {
        StrictJsonReader reader(object);
        EXPECT_EQ(reader.string(u"name"_s), u"x"_s);
        EXPECT_EQ(reader.integer(u"count"_s), 2);
        EXPECT_EQ(reader.integers(u"flags"_s), (QList<qint64> { 1, 2 }));
        EXPECT_EQ(reader.optionalInteger(u"missing"_s), std::nullopt);
        EXPECT_TRUE(reader.isOk());
    }
    // An optional key may be missing, as above, but one that is present with the wrong type still
    // fails.
    const std::function<void(StrictJsonReader &)> failing[] = {
        [](StrictJsonReader &r) { (void)r.string(u"missing"_s); },
        [](StrictJsonReader &r) { (void)r.string(u"count"_s); },
        [](StrictJsonReader &r) { (void)r.integer(u"ratio"_s); },
        [](StrictJsonReader &r) { (void)r.strings(u"flags"_s); },
        [](StrictJsonReader &r) { (void)r.optionalInteger(u"name"_s); },
    };
    for (const auto &read : failing) {
        // Each read gets a new reader, so one failure cannot be mistaken for the next.
        StrictJsonReader reader(object);
        read(reader);
        EXPECT_FALSE(reader.isOk());
    }
}

TEST(JsonCodingTest, ParseObjectRejectsNonObjects)
{
    EXPECT_TRUE(JsonCoding::parseObject("{\"a\":1}").has_value());
    EXPECT_FALSE(JsonCoding::parseObject("[1]").has_value());
    EXPECT_FALSE(JsonCoding::parseObject("{broken").has_value());
    // Empty input is no object either, unlike "{}".
    EXPECT_FALSE(JsonCoding::parseObject(QByteArray()).has_value());
}
