/*
 * Tests LocalCalendarStore on copies of iCalendar fixtures: reading occurrences in a fixed period,
 * listing calendars from files and folders, and writing an edited occurrence back. A write needs
 * an earlier read of the same file by the same store and is refused once the file has changed
 * since, so the editing tests read first. Expected times are in UTC, while the Calendar passed
 * along supplies the user's zone, which decides where days begin and what floating times mean.
 */
#include "platform/calendarstore/localcalendarstore.h"

#include "platform/calendar.h"
#include "platform/calendarstore/icalendarfile.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/printers.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QDateTime utc(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
}

class LocalCalendarStoreTest : public ::testing::Test {
protected:
    // Reads from the start of 1 March to the start of 30 April in the calendar's own zone, and
    // expects no file to be unreadable. It is also what prepares m_store for a later write() to
    // the same files.
    [[nodiscard]] QList<LocalOccurrence> read(const QStringList &calendarIDs, const Calendar &calendar)
    {
        LocalCalendarRead result = m_store.occurrences(calendarIDs, calendar.startOfDay(QDate(2026, 3, 1)),
                                                       calendar.startOfDay(QDate(2026, 4, 30)), calendar);
        EXPECT_TRUE(result.unreadFiles.isEmpty());
        return result.occurrences;
    }

    const Calendar m_berlin { QTimeZone("Europe/Berlin") };
    const Calendar m_newYork { QTimeZone("America/New_York") };
    CalendarFixtures m_files;
    LocalCalendarStore m_store;
};
} // namespace

TEST_F(LocalCalendarStoreTest, WeeklySeriesSkipsTheCancelledDateAndMovesTheOverriddenOne)
{
    const QString file = m_files.copy(u"weekly-series.ics"_s);
    const QList<LocalOccurrence> found = read({ file }, m_berlin);

    // occurrenceStart is the date the series itself gives, and it stays when an occurrence is
    // moved: the second one starts on 10 March at 13:00 but still belongs to 9 March at 08:00. Six
    // weekly dates from 2 March run to 6 April; without the cancelled 16 March, five are left.
    struct Expected {
        QString title;
        QDateTime start;
        QDateTime occurrenceStart;
    };
    // 09:00 in Berlin is 08:00 UTC in winter and 07:00 UTC after the clocks change on 29 March.
    const QList<Expected> expected {
        { u"Team sync"_s, utc(3, 2, 8), utc(3, 2, 8) },   { u"Team sync (moved)"_s, utc(3, 10, 13), utc(3, 9, 8) },
        { u"Team sync"_s, utc(3, 23, 8), utc(3, 23, 8) }, { u"Team sync"_s, utc(3, 30, 7), utc(3, 30, 7) },
        { u"Team sync"_s, utc(4, 6, 7), utc(4, 6, 7) },
    };
    ASSERT_EQ(found.size(), expected.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].title, expected[i].title);
        EXPECT_EQ(found[i].start, expected[i].start);
        EXPECT_EQ(found[i].end, expected[i].start.addSecs(3600));
        EXPECT_EQ(found[i].occurrenceStart, expected[i].occurrenceStart);
        EXPECT_EQ(found[i].eventID, u"standup-42@example.org"_s);
        EXPECT_EQ(found[i].calendarID, file);
        EXPECT_EQ(found[i].repeat, LocalRepeat::Weekly);
        EXPECT_EQ(found[i].location, u"Room 4"_s);
    }
    EXPECT_EQ(found[0].notes, u"Weekly round"_s);
    EXPECT_EQ(found[0].lastModified, utc(2, 1, 12));
    // The override has a modification time of its own, 5 February, while the series has 1
    // February.
    EXPECT_EQ(found[1].lastModified, utc(2, 5, 12));
}

TEST_F(LocalCalendarStoreTest, TimesFollowTheirZoneFloatingTimesTheUsersZone)
{
    struct Case {
        const char *fixture;
        const Calendar *calendar;
        QDateTime start;
        QDateTime end;
        bool isAllDay;
    };
    // On 12 March Berlin is an hour ahead of UTC, so 08:30 there is 07:30 UTC. New York has been
    // on summer time since 8 March, four hours behind, which makes it 12:30 UTC. The all-day event
    // begins at midnight of the 13th in Berlin, 23:00 UTC on the 12th, and ends at 22:59:59 UTC on
    // the 15th.
    const Case cases[] = {
        // floating: 08:30 wherever the user is
        { "floating.ics", &m_berlin, utc(3, 12, 7, 30), utc(3, 12, 8, 30), false },
        { "floating.ics", &m_newYork, utc(3, 12, 12, 30), utc(3, 12, 13, 30), false },
        // a zone named by TZID without VTIMEZONE, and a DURATION instead of DTEND
        { "new-york.ics", &m_berlin, utc(3, 12, 13), utc(3, 12, 13, 30), false },
        // all-day from the 13th to the 15th: it ends at 23:59:59 of its last day
        { "all-day.ics", &m_berlin, utc(3, 12, 23), utc(3, 15, 22, 59).addSecs(59), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        const QList<LocalOccurrence> found = read({ m_files.copy(QString::fromLatin1(c.fixture)) }, *c.calendar);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].start, c.start);
        EXPECT_EQ(found[0].end, c.end);
        EXPECT_EQ(found[0].isAllDay, c.isAllDay);
        EXPECT_EQ(found[0].repeat, LocalRepeat::None);
        EXPECT_FALSE(found[0].eventID.contains(u"::"_s)) << found[0].eventID.toStdString();
    }
}

TEST_F(LocalCalendarStoreTest, EventIDsNeverHoldTheOccurrenceSeparatorAndLeadBackToTheUid)
{
    // A file may hold any bytes in a UID, valid UTF-8 or not; its event must still be found.
    const QByteArray uids[] = {
        "ny-call::with-colons", "standup@example.org", "caf\xc3\xa9 100%", "exampl\x95.org", "\xff\xfe", "a/b+c=d e"
    };
    for (const QByteArray &uid : uids) {
        // Traced as hex because some of these UIDs aren't valid UTF-8 and wouldn't print as they
        // are.
        SCOPED_TRACE(uid.toHex().toStdString());
        const QString eventID = eventIDOfUid(uid);
        EXPECT_FALSE(eventID.contains(u"::"_s));
        // Compared as bytes: an ID made by plainly decoding the UID as UTF-8 would turn the
        // invalid ones into replacement characters, and they couldn't be recovered.
        EXPECT_EQ(uidOfEventID(eventID), uid);
    }
    // Identifiers already handed out for valid UIDs stay as they were.
    EXPECT_EQ(eventIDOfUid("caf\xc3\xa9 100%"), u"caf%C3%A9%20100%25"_s);
    // Slash, plus, equals and at sign stay as they are. In the ID above, the two bytes of the
    // accented letter, the space and the percent sign are escaped; escaping the percent sign
    // itself is what keeps decoding unambiguous.
    EXPECT_EQ(eventIDOfUid("a/b+c=d@e"), u"a/b+c=d@e"_s);
}

TEST_F(LocalCalendarStoreTest, SourcesGiveCalendarsWithNamesAndColours)
{
    const QString work = m_files.collection(u"cals/work"_s, { u"floating.ics"_s }, u"Work stuff"_s, u"#35C759"_s);
    // Made without a name or colour, so it is expected under its folder's name and with the same
    // colour as plain.ics, which has none of its own either.
    const QString home = m_files.collection(u"cals/home"_s, { u"all-day.ics"_s });
    const QString single = m_files.copy(u"weekly-series.ics"_s);
    // The capital in the expected "Holidays" shows that the name comes from inside the file;
    // plain.ics has none and goes by its file name without the suffix.
    const QString named = m_files.copy(u"all-day.ics"_s, u"holidays.ics"_s);
    const QString plain = m_files.copy(u"floating.ics"_s, u"plain.ics"_s);

    // A folder of collections gives each of them; a missing source gives nothing.
    const QList<LocalCalendar> calendars =
        m_store.calendars({ m_files.path(u"cals"_s), single, named, plain, m_files.path(u"missing"_s) });
    // The collections in the folder come by name, home before work although it was made later; the
    // other sources follow in the order given. The colour loses its leading "#".
    const QList<LocalCalendar> expected {
        { home, u"home"_s, u"5AC8FA"_s },   { work, u"Work stuff"_s, u"35C759"_s },
        { single, u"Team"_s, u"FF9500"_s }, { named, u"Holidays"_s, u"40E0D0"_s },
        { plain, u"plain"_s, u"5AC8FA"_s },
    };
    ASSERT_EQ(calendars.size(), expected.size());
    for (qsizetype i = 0; i < calendars.size(); ++i) {
        SCOPED_TRACE(calendars[i].id.toStdString());
        EXPECT_EQ(calendars[i], expected[i]);
    }
    // A collection given directly is the same calendar, with the same ID, as when it is found
    // through the folder above it.
    EXPECT_EQ(m_store.calendars({ work }), QList<LocalCalendar> { expected[1] });
    EXPECT_TRUE(LocalCalendarStore::isReadable(work));
    EXPECT_FALSE(LocalCalendarStore::isReadable(m_files.path(u"missing"_s)));
}

TEST_F(LocalCalendarStoreTest, EditingOneOccurrenceAddsAnOverrideAndKeepsTheRest)
{
    const QString file = m_files.copy(u"weekly-series.ics"_s);
    const QList<LocalOccurrence> before = read({ file }, m_berlin);
    ASSERT_EQ(before.size(), 5);
    const LocalOccurrence &third = before[2]; // 23 March
    const QByteArray original = CalendarFixtures::contentsOf(file);

    // The edit finds its occurrence by event ID and series date, followed by the new title, start
    // and end. The time passed after it, 11 March at 10:00 UTC, comes back as lastModified.
    const CalendarStatus written = m_store.write(
        { file, third.eventID, third.occurrenceStart, u"Team sync, longer"_s, utc(3, 23, 9), utc(3, 23, 11) },
        utc(3, 11, 10), m_berlin);
    ASSERT_TRUE(written.isOk()) << written.error().toStdString();

    const QList<LocalOccurrence> after = read({ file }, m_berlin);
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 2) {
            EXPECT_EQ(after[i].title, u"Team sync, longer"_s);
            EXPECT_EQ(after[i].start, utc(3, 23, 9));
            EXPECT_EQ(after[i].end, utc(3, 23, 11));
            EXPECT_EQ(after[i].occurrenceStart, third.occurrenceStart);
            EXPECT_EQ(after[i].location, third.location);
            EXPECT_EQ(after[i].lastModified, utc(3, 11, 10));
        } else {
            // Compared as a whole, lastModified included, so the edit must not put a new
            // modification time on the series.
            EXPECT_EQ(after[i], before[i]);
        }
    }
    // The series' own lines have to survive beside the new override. Its RECURRENCE-ID keeps the
    // old 09:00 in Berlin, which is 08:00 UTC, and its DTSTART has the new 10:00, which is 09:00
    // UTC.
    const QByteArray rewritten = CalendarFixtures::contentsOf(file);
    for (const QByteArray &line :
         { QByteArray("X-QUORVALE-TEST:kept as it is"), QByteArray("X-WR-CALNAME:Team"),
           QByteArray("RRULE:FREQ=WEEKLY;COUNT=6"), QByteArray("RECURRENCE-ID;TZID=Europe/Berlin:20260323T090000"),
           QByteArray("DTSTART;TZID=Europe/Berlin:20260323T100000") })
        EXPECT_TRUE(rewritten.contains(line)) << line.toStdString() << "\n" << rewritten.toStdString();
    EXPECT_NE(rewritten, original);
}

TEST_F(LocalCalendarStoreTest, EditingASingleOrOverriddenEventChangesOnlyTitleAndTimes)
{
    struct Case {
        const char *fixture;
        qsizetype index;
        const Calendar *calendar;
        // The new start, 09:00 UTC, in the form the event already had: 10:00 without a zone for
        // the floating event, read in the user's Berlin; 05:00 with New York's TZID; 10:00 with
        // Berlin's.
        QByteArray expectedStartLine;
        bool isSingle; // a single event's occurrence is its start; an override keeps its series date
    };
    const Case cases[] = {
        { "floating.ics", 0, &m_berlin, "DTSTART:20260312T100000", true },
        { "new-york.ics", 0, &m_berlin, "DTSTART;TZID=America/New_York:20260312T050000", true },
        { "weekly-series.ics", 1, &m_berlin, "DTSTART;TZID=Europe/Berlin:20260312T100000", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        const QString file = m_files.copy(QString::fromLatin1(c.fixture));
        const QList<LocalOccurrence> before = read({ file }, *c.calendar);
        ASSERT_GT(before.size(), c.index);
        const LocalOccurrence &target = before[c.index];
        ASSERT_TRUE(
            m_store
                .write({ file, target.eventID, target.occurrenceStart, u"Renamed"_s, utc(3, 12, 9), utc(3, 12, 9, 45) },
                       utc(3, 11, 10), *c.calendar)
                .isOk());
        const QList<LocalOccurrence> after = read({ file }, *c.calendar);
        ASSERT_EQ(after.size(), before.size());
        // Begins as the occurrence that was read, so every field not set below has to come back
        // unchanged.
        LocalOccurrence expected = target;
        expected.title = u"Renamed"_s;
        expected.start = utc(3, 12, 9);
        expected.end = utc(3, 12, 9, 45);
        expected.lastModified = utc(3, 11, 10);
        if (c.isSingle)
            expected.occurrenceStart = expected.start;
        EXPECT_EQ(after[c.index], expected);
        EXPECT_TRUE(CalendarFixtures::contentsOf(file).contains(c.expectedStartLine));
    }
}

TEST_F(LocalCalendarStoreTest, WriteRefusesAFileChangedSinceItWasReadAndAMissingEvent)
{
    const QString file = m_files.copy(u"floating.ics"_s);
    ASSERT_FALSE(read({ file }, m_berlin).isEmpty());
    // The edit is built from a current read, so without the change made below the store would have
    // no reason to refuse it.
    const LocalOccurrence event = read({ file }, m_berlin).constFirst();
    const LocalOccurrenceEdit edit { file, event.eventID, event.occurrenceStart, u"Mine"_s, event.start, event.end };

    // Changed by another program after the read: refused, and their change stays.
    QByteArray theirs = CalendarFixtures::contentsOf(file);
    theirs.replace("Breakfast wherever I am", "Their breakfast");
    CalendarFixtures::write(file, theirs);
    const CalendarStatus refused = m_store.write(edit, utc(3, 11, 10), m_berlin);
    EXPECT_FALSE(refused.isOk());
    EXPECT_TRUE(refused.error().contains(u"changed"_s)) << refused.error().toStdString();
    EXPECT_EQ(CalendarFixtures::contentsOf(file), theirs);

    // Never read by this store: also refused, as it can't know what changed.
    LocalCalendarStore fresh;
    // The edit and the file are the same as before; only the store differs, as what has been read
    // is known to each store separately.
    EXPECT_FALSE(fresh.write(edit, utc(3, 11, 10), m_berlin).isOk());

    // Read again, the event gone: a clear failure, the file untouched.
    (void)read({ file }, m_berlin);
    // The read just above makes the changed file the known state, so this write gets past the
    // check for changes and fails for the missing event alone.
    LocalOccurrenceEdit gone = edit;
    gone.eventID = u"deleted-meanwhile"_s;
    const CalendarStatus missing = m_store.write(gone, utc(3, 11, 10), m_berlin);
    EXPECT_FALSE(missing.isOk());
    EXPECT_TRUE(missing.error().contains(u"no longer"_s)) << missing.error().toStdString();
    EXPECT_EQ(CalendarFixtures::contentsOf(file), theirs);

    // An occurrence the series never had.
    const QString series = m_files.copy(u"weekly-series.ics"_s);
    ASSERT_FALSE(read({ series }, m_berlin).isEmpty());
    const LocalOccurrence first = read({ series }, m_berlin).constFirst();
    // 16 March at 08:00 UTC fits the weekly rhythm, but it is the cancelled date, so there is no
    // occurrence to edit. The file was read just before, so the refusal isn't about a change.
    EXPECT_FALSE(m_store
                     .write({ series, first.eventID, utc(3, 16, 8), u"x"_s, utc(3, 16, 8), utc(3, 16, 9) },
                            utc(3, 11, 10), m_berlin)
                     .isOk());
}
