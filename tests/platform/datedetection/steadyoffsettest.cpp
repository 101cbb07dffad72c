#include "platform/datedetection/steadyoffset.h"

#include "platform/datedetection/wallclocktime.h"
#include "tests/support/printers.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {
// Wherever the arithmetic answers it must give the very instant and day the zone gives: around
// references on both sides of clock changes, in zones whose changes are half an hour or a whole
// day, and in zones without any.
TEST(SteadyOffsetTest, AgreesWithTheZoneWhereverItAnswers)
{
    const QTime times[] = { QTime(0, 0), QTime(1, 30), QTime(2, 30), QTime(3, 0), QTime(12, 0), QTime(23, 59) };
    for (const char *zone :
         { "Europe/Berlin", "America/Sao_Paulo", "Australia/Lord_Howe", "Pacific/Apia", "Asia/Tokyo", "UTC" }) {
        SCOPED_TRACE(zone);
        const Calendar calendar { QTimeZone(zone) };
        const QDateTime start = QDateTime(QDate(2011, 1, 1), QTime(0, 0), QTimeZone::utc());
        // A reference every 61 hours over two years, each with the days around it.
        for (qint64 hours = 0; hours < 2 * 365 * 24; hours += 61) {
            const QDateTime reference = start.addSecs(hours * 3600);
            SCOPED_TRACE(reference.toString(Qt::ISODate).toStdString());
            const SteadyOffset steady = SteadyOffset::around(calendar, reference);
            ASSERT_EQ(steady.dateOf(reference), calendar.dateOf(reference));
            const QDate today = calendar.dateOf(reference);
            for (qint64 days = -8; days <= 8; ++days) {
                for (const QTime time : times) {
                    const QDate day = today.addDays(days);
                    const std::optional<QDateTime> instant = steady.firstInstant(day, time);
                    if (!instant)
                        continue;
                    ASSERT_EQ(*instant, WallClockTime::firstInstant(calendar, day, time))
                        << day.toString(Qt::ISODate).toStdString() << ' ' << time.toString().toStdString();
                    ASSERT_EQ(instant->timeSpec(), Qt::UTC);
                }
            }
        }
    }
}

TEST(SteadyOffsetTest, AnswersAwayFromClockChangesAndLeavesTheRestToTheZone)
{
    const Calendar berlin { QTimeZone("Europe/Berlin") };
    // Clocks go forward on 30 March 2025 and back on 26 October.
    const QDateTime reference = berlin.instant(QDate(2025, 3, 12), QTime(10, 0));
    const SteadyOffset steady = SteadyOffset::around(berlin, reference);
    EXPECT_EQ(steady.firstInstant(QDate(2025, 3, 13), QTime(17, 0)),
              QDateTime(QDate(2025, 3, 13), QTime(16, 0), Qt::UTC));
    EXPECT_EQ(steady.firstInstant(QDate(2025, 3, 12), QTime(0, 0)), berlin.startOfDay(QDate(2025, 3, 12)));
    EXPECT_EQ(steady.firstInstant(QDate(2025, 3, 30), QTime(2, 30)), std::nullopt);
    EXPECT_EQ(steady.firstInstant(QDate(2025, 4, 2), QTime(9, 0)), std::nullopt);
    EXPECT_EQ(steady.firstInstant(QDate(2025, 3, 13), QTime()), std::nullopt);
    EXPECT_EQ(steady.firstInstant(QDate(), QTime(9, 0)), std::nullopt);
    EXPECT_EQ(steady.dateOf(berlin.instant(QDate(2025, 4, 2), QTime(9, 0))), std::nullopt);
    EXPECT_EQ(steady.dateOf(QDateTime()), std::nullopt);

    // The stretch kept for a zone is not handed out for another zone or a later reference.
    const Calendar newYork { QTimeZone("America/New_York") };
    EXPECT_EQ(SteadyOffset::around(newYork, reference).firstInstant(QDate(2025, 3, 13), QTime(17, 0)),
              QDateTime(QDate(2025, 3, 13), QTime(21, 0), Qt::UTC));
    const QDateTime summer = berlin.instant(QDate(2025, 7, 1), QTime(10, 0));
    EXPECT_EQ(SteadyOffset::around(berlin, summer).firstInstant(QDate(2025, 7, 2), QTime(17, 0)),
              QDateTime(QDate(2025, 7, 2), QTime(15, 0), Qt::UTC));

    // A zone without clock changes answers for any day near our era, and for none beyond it.
    const Calendar utc { QTimeZone::utc() };
    const SteadyOffset always = SteadyOffset::around(utc, reference);
    EXPECT_EQ(always.firstInstant(QDate(9999, 12, 31), QTime(23, 0)),
              QDateTime(QDate(9999, 12, 31), QTime(23, 0), Qt::UTC));
    EXPECT_EQ(always.firstInstant(QDate(200'000'000, 1, 1), QTime(0, 0)), std::nullopt);
}
} // namespace
