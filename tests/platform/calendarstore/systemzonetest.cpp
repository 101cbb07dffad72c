#include "platform/calendar.h"
#include "platform/calendarstore/localcalendarstore.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SystemZoneTest, AZoneTheSystemKnowsIsReadAsTheSystemKnowsIt)
{
    // New York's rules before 2007 (summer time from April): a copy a file still carries. By
    // them 20 March would be winter time, 14:00 UTC; it is summer time, 13:00 UTC.
    const QByteArray outdated =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvale tests//EN\r\nBEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
        "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nDTSTART:19700405T020000\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=1SU\r\nEND:DAYLIGHT\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\n"
        "TZOFFSETTO:-0500\r\nDTSTART:19701025T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
        "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:ny\r\nDTSTAMP:20260101T000000Z\r\n"
        "DTSTART;TZID=America/New_York:20260320T090000\r\nSUMMARY:Call\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // A zone of its own name is read by the file's definition.
    QByteArray own = outdated;
    own.replace("America/New_York", "Quorvale Test Time");

    const CalendarFixtures files;
    const Calendar berlin(QTimeZone("Europe/Berlin"));
    LocalCalendarStore store;
    for (const auto &[text, hour] : { std::pair { outdated, 13 }, std::pair { own, 14 } }) {
        const QString file = files.path(u"zone-%1.ics"_s.arg(hour));
        CalendarFixtures::write(file, text);
        const LocalCalendarRead read = store.occurrences({ file }, berlin.startOfDay(QDate(2026, 3, 1)),
                                                         berlin.startOfDay(QDate(2026, 4, 1)), berlin);
        ASSERT_EQ(read.occurrences.size(), 1);
        EXPECT_EQ(read.occurrences[0].start, QDateTime(QDate(2026, 3, 20), QTime(hour, 0), Qt::UTC));
    }
}
