/*
 * Feeds LocalCalendarStore files it cannot read and checks that the damage stays contained. The
 * fixture class holds one Berlin calendar, the folder of test files and the store; each test puts
 * files there, reads March 2026 through read(), and compares both halves of the result: the
 * occurrences found and the list of unread files. Two tests then ask calendars() whether the
 * damaged source is still listed. The last is the counterpart, a huge but permitted line that must
 * read without an error.
 */
#include "platform/calendar.h"
#include "platform/calendarstore/localcalendarstore.h"
#include "platform/textbounds.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// A file with one event whose title is one line of this many bytes.
QByteArray eventWithTitleOf(qsizetype bytes)
{
    // The size counts the title's bytes alone, so the file is a little larger. The event starts on
    // 12 March 2026, inside the month that read() asks for.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvale tests//EN\r\nBEGIN:VEVENT\r\nUID:long-title\r\n"
           "DTSTAMP:20260101T000000Z\r\nDTSTART:20260312T100000Z\r\nSUMMARY:"
        + QByteArray(bytes, 'x') + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

class UnreadableFileTest : public ::testing::Test {
protected:
    [[nodiscard]] LocalCalendarRead read(const QString &calendarID)
    {
        return m_store.occurrences({ calendarID }, m_berlin.startOfDay(QDate(2026, 3, 1)),
                                   m_berlin.startOfDay(QDate(2026, 4, 1)), m_berlin);
    }

    const Calendar m_berlin { QTimeZone("Europe/Berlin") };
    CalendarFixtures m_files;
    LocalCalendarStore m_store;
};
} // namespace

TEST_F(UnreadableFileTest, OneBadFileIsLeftOutNamedAndTheRestOfTheCalendarReads)
{
    struct Case {
        const char *name;
        QString file;
        QByteArray contents; // empty: the fixture of that name as it is
        QString why;
    };
    // 9 MiB for the title alone is already past the 8 MB named in the expected error, whatever the
    // lines around it add.
    const QByteArray tooLarge = eventWithTitleOf(9 * 1024 * 1024);
    const Case cases[] = {
        { "no iCalendar data", u"broken.ics"_s, {}, u"no iCalendar data"_s },
        { "empty", u"empty.ics"_s, {}, u"no iCalendar data"_s },
        { "an event without UID", u"no-uid.ics"_s, {}, u"no UID"_s },
        { "an event without start", u"no-start.ics"_s, {}, u"no valid start"_s },
        { "larger than a calendar file may be", u"huge.ics"_s, tooLarge, u"larger than the 8 MB"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, named after the bad file. In a shared folder the bad
        // files of earlier cases would pile up and the count of one below would fail.
        const QString folder = m_files.collection(u"damaged-"_s + c.file, { u"floating.ics"_s, u"all-day.ics"_s });
        const QString bad = QDir(folder).filePath(c.file);
        CalendarFixtures::write(bad,
                                c.contents.isEmpty() ? CalendarFixtures::contentsOf(m_files.copy(c.file)) : c.contents);

        // The folder's path is the calendar ID here, so a single read covers the good files and
        // the bad one together.
        const LocalCalendarRead found = read(folder);
        QStringList titles;
        for (const LocalOccurrence &occurrence : found.occurrences)
            titles.append(occurrence.title);
        // The comparison includes the order, and leaves no room for an occurrence taken from the
        // bad file.
        EXPECT_EQ(titles, (QStringList { u"Ski trip"_s, u"Breakfast wherever I am"_s }));
        // Stops the test when the list is empty, because the next lines index its first entry.
        ASSERT_EQ(found.unreadFiles.size(), 1);
        EXPECT_EQ(found.unreadFiles[0].calendarID, folder);
        EXPECT_EQ(found.unreadFiles[0].file, bad);
        EXPECT_TRUE(found.unreadFiles[0].error.contains(bad)) << found.unreadFiles[0].error.toStdString();
        EXPECT_TRUE(found.unreadFiles[0].error.contains(c.why)) << found.unreadFiles[0].error.toStdString();
        // The collection is still offered, so the account keeps its calendar.
        EXPECT_EQ(m_store.calendars({ folder }).size(), 1);
    }
}

TEST_F(UnreadableFileTest, ACalendarInOneBadFileReadsAsEmptyAndNamesIt)
{
    // The copy gets a new name, so the calendar name expected below can come from the path and not
    // from the fixture's own name.
    const QString file = m_files.copy(u"no-uid.ics"_s, u"whole-calendar.ics"_s);
    const LocalCalendarRead found = read(file);
    EXPECT_TRUE(found.occurrences.isEmpty());
    ASSERT_EQ(found.unreadFiles.size(), 1);
    EXPECT_EQ(found.unreadFiles[0].file, file);
    // Still a calendar, named after its file, so the account keeps it and can show the problem.
    const QList<LocalCalendar> calendars = m_store.calendars({ file });
    ASSERT_EQ(calendars.size(), 1);
    EXPECT_EQ(calendars[0].name, u"whole-calendar"_s);
}

TEST_F(UnreadableFileTest, AVeryLongLineJustUnderTheBoundReadsWhole)
{
    // Unfolded, as careless writers leave it: read in one piece, its title cut to the bound of a name.
    const qsizetype length = 3 * 1024 * 1024;
    const QString file = m_files.path(u"long-title.ics"_s);
    // 3,145,728 bytes of title: far beyond a name's length but below the file limit, so the title
    // is shortened while the file still counts as read.
    CalendarFixtures::write(file, eventWithTitleOf(length));
    const LocalCalendarRead found = read(file);
    EXPECT_TRUE(found.unreadFiles.isEmpty());
    ASSERT_EQ(found.occurrences.size(), 1);
    EXPECT_EQ(found.occurrences[0].title, QString(TextBounds::nameLength, u'x'));
}
