/*
 * Tests the byte form of stored lists in both directions: lists that are encoded must decode to
 * the same elements, and damaged bytes must decode to std::nullopt. The damaged cases are made by
 * putting a false count in front of some data or by cutting real data short.
 */
#include "platform/store/storedlist.h"

#include "tests/support/printers.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUuid>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Puts a four-byte big-endian count in front of rest, whatever rest holds. A count of 3 gives the
// bytes 00 00 00 03.
QByteArray declaredCount(quint32 count, QByteArray rest)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(count, bytes.data());
    return bytes + rest;
}
} // namespace

TEST(StoredListTest, EveryElementKindRoundTripsWithOrderAndDuplicates)
{
    // The value ends in 891 milliseconds, so a format that kept whole seconds would fail the
    // comparison.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1781234567891LL, QTimeZone::utc());
    const QUuid id = QUuid::createUuid();
    EXPECT_EQ(StoredList::decode<double>(StoredList::encode<double>({ 3.5, -0.0, 3.5 })),
              (QList<double> { 3.5, -0.0, 3.5 }));
    EXPECT_EQ(StoredList::decode<int>(StoredList::encode<int>({ 2, 1, 2 })), (QList<int> { 2, 1, 2 }));
    // 1LL << 60 doesn't fit in 32 bits, so a narrowed element would be noticed.
    EXPECT_EQ(StoredList::decode<qint64>(StoredList::encode<qint64>({ 1LL << 60 })), QList<qint64> { 1LL << 60 });
    EXPECT_EQ(StoredList::decode<QString>(StoredList::encode<QString>({ u"b"_s, u""_s, u"b"_s })),
              (QStringList { u"b"_s, u""_s, u"b"_s }));
    EXPECT_EQ(StoredList::decode<QUuid>(StoredList::encode<QUuid>({ id, id })), (QList<QUuid> { id, id }));
    EXPECT_EQ(StoredList::decode<QDateTime>(StoredList::encode<QDateTime>({ moment })), QList<QDateTime> { moment });
}

TEST(StoredListTest, DeclaredCountsBeyondTheRemainingBytesAreRefusedBeforeAllocating)
{
    const QByteArray twoStrings = StoredList::encode<QString>({ u"a"_s, u"b"_s });
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The third case drops the real count with mid(4) and declares 3 elements in front of the
    // bytes of two. The last case passes its length explicitly, because a plain literal would end
    // at its first zero byte.
    const Case cases[] = {
        { "huge count in six bytes", declaredCount(0x80000000u, "\x01\x02") },
        { "count just below the extended-size marker", declaredCount(0xFFFFFFFEu, QByteArray(8, '\0')) },
        { "count one more than the elements present", declaredCount(3, twoStrings.mid(4)) },
        { "last element cut short", twoStrings.chopped(1) },
        { "count cut short", QByteArray("\x00\x00", 2) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoredList::decode<QString>(c.bytes), std::nullopt);
        // The same bytes are read as doubles too, so the refusal isn't tied to elements of
        // variable length.
        EXPECT_EQ(StoredList::decode<double>(c.bytes), std::nullopt);
    }
}
