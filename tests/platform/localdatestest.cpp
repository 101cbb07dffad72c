#include "platform/localdates.h"

#include "tests/support/printers.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {
// The remembered offset periods must give the very dates the calendar gives, on both sides of
// every clock change, whatever order the instants come in.
TEST(LocalDatesTest, AgreesWithTheCalendarAcrossClockChanges)
{
    for (const char *zone : { "Europe/Berlin", "America/Sao_Paulo", "Australia/Lord_Howe", "Pacific/Apia", "UTC" }) {
        SCOPED_TRACE(zone);
        const Calendar calendar { QTimeZone(zone) };
        const LocalDates dates(calendar);
        const QDateTime start = QDateTime(QDate(2010, 1, 1), QTime(0, 0), QTimeZone::utc());
        // Every 37 minutes over fifteen years, walked from both ends towards the middle.
        const qint64 steps = 15LL * 365 * 24 * 60 / 37;
        for (qint64 step = 0; step <= steps; ++step) {
            const qint64 index = step % 2 == 0 ? step / 2 : steps - step / 2;
            const QDateTime instant = start.addSecs(index * 37 * 60);
            ASSERT_EQ(dates.dateOf(instant), calendar.dateOf(instant)) << instant.toString(Qt::ISODate).toStdString();
        }
    }
    EXPECT_FALSE(LocalDates(Calendar()).dateOf(QDateTime()).isValid());
}
} // namespace
