/*
 * Checks what LocalCalendarStore::write does to a calendar file, down to the byte. The store tests
 * read a file, pick an occurrence by UID and start, write an edit and inspect the file afterwards.
 * The text is inspected through ICalendarText, whose component and line indexes the helpers pass
 * around, and the meaning by reading the file again through the store. The last test also asks
 * libical directly, so that a mistake shared by the store's reader and writer would still show. A
 * refused edit must leave the file's bytes as they were.
 */
#include "platform/calendar.h"
#include "platform/calendarstore/icalcomponentptr.h"
#include "platform/calendarstore/icalendartext.h"
#include "platform/calendarstore/localcalendarstore.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/printers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The year is fixed at 2026, which suits the window that the fixture's read() covers; the test
// with cases in other years has its own helper.
QDateTime utcAt(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
}

// The UID of a top-level event as written, or empty.
QByteArray writtenUid(const ICalendarText &text, qsizetype component)
{
    // A negative line means the component has no UID. It then counts as an empty one, which
    // matches none of the UIDs used in the cases.
    const qsizetype line = text.propertyLine(component, "UID");
    return line < 0 ? QByteArray() : text.contentLine(line).value;
}

// The indexes come in file order. A series and its overrides share one UID, so a position in this
// list is what tells them apart: in the planning series, 0 is the series itself and 1 its existing
// override.
QList<qsizetype> eventsWithUid(const ICalendarText &text, const QByteArray &uid)
{
    QList<qsizetype> events;
    for (qsizetype i = 0; i < text.components().size(); ++i) {
        if (text.components()[i].kind == "VEVENT" && writtenUid(text, i) == uid)
            events.append(i);
    }
    return events;
}

// The text without the components of this UID.
QByteArray withoutEventsOf(const ICalendarText &text, const QByteArray &uid)
{
    QByteArray rest = text.text();
    const QList<qsizetype> events = eventsWithUid(text, uid);
    // Removes from the back, because the offsets belong to the unchanged text. With events at
    // bytes 100 to 200 and 300 to 400, removing the first one first would move the second to 200
    // and the next removal would hit the wrong bytes.
    for (auto it = events.crbegin(); it != events.crend(); ++it) {
        const qsizetype begin = text.lines()[text.components()[*it].beginLine].begin;
        rest.remove(begin, text.bytesOf(*it).size());
    }
    return rest;
}

// Every line of a component as written, folds and line break included, but those named.
QList<QByteArray> linesWithout(const ICalendarText &text, qsizetype component, const QList<QByteArray> &names)
{
    QList<QByteArray> kept;
    const ICalendarText::Component &c = text.components()[component];
    // The end line is included, so the BEGIN and END lines are compared as well, along with
    // whatever is nested between them.
    for (qsizetype i = c.beginLine; i <= c.endLine; ++i) {
        const ICalendarText::Line &line = text.lines()[i];
        if (!names.contains(line.name))
            kept.append(text.text().sliced(line.begin, line.end - line.begin));
    }
    return kept;
}

// Complements linesWithout(): that one hides the properties an edit may change, this one shows
// whether they are there at all.
QList<QByteArray> namesOf(const ICalendarText &text, qsizetype component)
{
    QList<QByteArray> names;
    for (const qsizetype line : text.propertyLines(component))
        names.append(text.lines()[line].name);
    return names;
}

class WriteBackTest : public ::testing::Test {
protected:
    [[nodiscard]] QList<LocalOccurrence> read(const QString &file)
    {
        // Reads before and after an edit use this same window, from 1 March to the start of 30
        // April in Berlin, so their lists can be compared entry by entry.
        const LocalCalendarRead found = m_store.occurrences({ file }, m_berlin.startOfDay(QDate(2026, 3, 1)),
                                                            m_berlin.startOfDay(QDate(2026, 4, 30)), m_berlin);
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions need a function that returns
        // void.
        EXPECT_TRUE(found.unreadFiles.isEmpty());
        return found.occurrences;
    }

    const Calendar m_berlin { QTimeZone("Europe/Berlin") };
    CalendarFixtures m_files;
    LocalCalendarStore m_store;
};
} // namespace

TEST_F(WriteBackTest, AnEditRewritesOnlyWhatItChangesAndEveryOtherByteStays)
{
    struct Case {
        const char *name;
        QByteArray uid;
        QDateTime occurrenceStart; // of the occurrence edited
        QString title;
        // Start and end are shifted separately. Equal values move the occurrence; 1800 and 2700
        // move it by half an hour and make it a quarter of an hour longer.
        qint64 moveStart; // seconds
        qint64 moveEnd;
        // The edited component's properties that change; every other line stays.
        QList<QByteArray> changed;
        // Which of the UID's components the edit rewrites, or copies into a new override.
        qsizetype component;
        // When true, the UID must gain exactly one component, and the series it was taken from
        // must stay untouched.
        bool addsOverride;
    };
    // 84 characters, two of them longer than one byte in UTF-8, and a comma: the SUMMARY line
    // needs both escaping and folding.
    const QString longTitle = u"Planning, with a title much longer than one line of seventy-five octets — über alles"_s;
    // Occurrence starts are given in UTC, so 09:00 on 16 March is 10:00 in Berlin. The all-day
    // case can move by 86400 seconds and land on midnight again because Berlin's clocks do not
    // change between 10 and 11 March.
    const Case cases[] = {
        { "a new override of a series' occurrence",
          "planning@example.org",
          utcAt(3, 16, 9),
          longTitle,
          1800,
          2700,
          { "SUMMARY", "DTSTART", "DTEND", "RECURRENCE-ID", "DTSTAMP", "LAST-MODIFIED", "RRULE" },
          0,
          true },
        { "the title of an existing override",
          "planning@example.org",
          utcAt(3, 9, 9),
          u"Planning (moved)"_s,
          0,
          0,
          { "SUMMARY", "DTSTAMP", "LAST-MODIFIED" },
          1,
          false },
        { "a single event moved, its folded lines kept",
          "dentist@example.org",
          utcAt(3, 12, 14),
          u"Dentist"_s,
          3600,
          3600,
          { "DTSTART", "DTEND", "DTSTAMP", "LAST-MODIFIED" },
          0,
          false },
        { "a moved event keeps its DURATION and untrimmed title",
          "call@example.org",
          utcAt(3, 13, 8),
          u"Call with Ana"_s,
          1800,
          1800,
          { "DTSTART", "DTSTAMP", "LAST-MODIFIED" },
          0,
          false },
        { "a longer event gets a new DURATION",
          "call@example.org",
          utcAt(3, 13, 8),
          u"Call with Ana"_s,
          0,
          900,
          { "DURATION", "DTSTAMP", "LAST-MODIFIED" },
          0,
          false },
        { "an all-day series' occurrence moved a day",
          "gym@example.org",
          m_berlin.startOfDay(QDate(2026, 3, 10)),
          u"Gym day"_s,
          86400,
          86400,
          { "DTSTART", "RECURRENCE-ID", "DTSTAMP", "LAST-MODIFIED", "RRULE" },
          0,
          true },
    };
    // Handed to write() as the present time, so the lastModified expected after the edit is a
    // fixed value.
    const QDateTime now = utcAt(3, 11, 10);
    const QByteArray crlfText = CalendarFixtures::contentsOf(m_files.copy(u"writeback/shapes.ics"_s));
    // Runs every case on both kinds of line break, since an edit has to write its new lines with
    // the break the file already uses.
    for (const bool crlf : { true, false }) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (crlf ? " (CRLF)" : " (LF)"));
            QByteArray original = crlfText;
            if (!crlf)
                original.replace("\r\n", "\n");
            const QString file = m_files.path(u"shapes.ics"_s);
            // The same path is overwritten for each case, so no case sees the edit of the one
            // before. The store lives on through the whole loop and has to notice that the
            // contents changed.
            CalendarFixtures::write(file, original);
            const QList<LocalOccurrence> before = read(file);
            const auto target = std::find_if(before.cbegin(), before.cend(), [&c](const LocalOccurrence &o) {
                return o.eventID == QString::fromUtf8(c.uid) && o.occurrenceStart == c.occurrenceStart;
            });
            // The iterator is dereferenced from here on, so a missing occurrence must end the
            // test.
            ASSERT_NE(target, before.cend());
            const LocalOccurrenceEdit edit { file,
                                             target->eventID,
                                             target->occurrenceStart,
                                             c.title,
                                             target->start.addSecs(c.moveStart),
                                             target->end.addSecs(c.moveEnd) };
            const CalendarStatus written = m_store.write(edit, now, m_berlin);
            ASSERT_TRUE(written.isOk()) << written.error().toStdString();

            const QByteArray after = CalendarFixtures::contentsOf(file);
            // libical adds X-LIC-ERROR properties to a component when it meets something it cannot
            // parse; none may end up in the file.
            EXPECT_FALSE(after.contains("X-LIC-ERROR"));
            // In the CRLF run every line feed must belong to a pair; in the LF run there may be no
            // pair at all. The next check rules out a carriage return standing alone, so the two
            // together exclude mixed line breaks.
            EXPECT_EQ(after.count("\r\n"), crlf ? after.count('\n') : 0) << after.toStdString();
            EXPECT_EQ(after.count('\r'), after.count("\r\n"));

            // Everything outside this UID's events stays byte for byte, the other events too.
            const ICalendarText was(original);
            const ICalendarText is(after);
            ASSERT_TRUE(is.isWellFormed());
            EXPECT_EQ(withoutEventsOf(is, c.uid), withoutEventsOf(was, c.uid));
            // Components are paired by their position within the UID and not by their index in the
            // file, because an added override shifts the index of whatever follows it.
            const QList<qsizetype> wasEvents = eventsWithUid(was, c.uid);
            const QList<qsizetype> isEvents = eventsWithUid(is, c.uid);
            ASSERT_EQ(isEvents.size(), wasEvents.size() + (c.addsOverride ? 1 : 0));
            const qsizetype edited = c.component;
            for (qsizetype i = 0; i < wasEvents.size(); ++i) {
                // An edit in place exempts just the component it rewrites. A new override exempts
                // none of the old ones, so the series it was copied from is compared too.
                if (i != edited || c.addsOverride) {
                    EXPECT_EQ(is.bytesOf(isEvents[i]), was.bytesOf(wasEvents[i])) << "event " << i;
                }
            }
            // A new override is expected after the UID's existing components, which also keeps
            // their positions valid for the loop above.
            const qsizetype rewritten = c.addsOverride ? isEvents.last() : isEvents[edited];
            // For a new override the counterpart is the series: any line not listed as changed,
            // folds included, must have been carried over from it.
            EXPECT_EQ(linesWithout(is, rewritten, c.changed), linesWithout(was, wasEvents[edited], c.changed));
            // The comparison above ignores the listed properties, so an edit that dropped one of
            // them would pass it. Here each must still be present.
            for (const QByteArray &name : c.changed) {
                // RRULE is listed just to keep the series' rule out of the line comparison. An
                // override stands for a single occurrence, so the rule is not required there.
                if (name != "RRULE") {
                    EXPECT_TRUE(namesOf(is, rewritten).contains(name)) << name.toStdString();
                }
            }

            // Read again: the same occurrences, the edited one as the edit said.
            const QList<LocalOccurrence> again = read(file);
            ASSERT_EQ(again.size(), before.size());
            for (qsizetype i = 0; i < again.size(); ++i) {
                SCOPED_TRACE(i);
                // The UID alone is not enough, since all occurrences of a series share it.
                // Comparing by index also requires that the edit leaves the order of the list as
                // it was.
                if (before[i].eventID != target->eventID || before[i].occurrenceStart != target->occurrenceStart) {
                    EXPECT_EQ(again[i], before[i]);
                    continue;
                }
                LocalOccurrence expected = *target;
                // A title equal to the stored one without its outer spaces counts as no change, so
                // the stored spelling comes back. That is why the cases for the call do not list
                // SUMMARY as changed.
                expected.title = c.title == target->title.trimmed() ? target->title : c.title;
                expected.start = edit.start;
                expected.end = edit.end;
                expected.lastModified = now;
                // A single event is identified by its own start, so the identity moves along: the
                // dentist's 14:00 UTC becomes 15:00. An occurrence of a series keeps the start its
                // rule gave it, even when the override lies elsewhere.
                if (target->repeat == LocalRepeat::None)
                    expected.occurrenceStart = edit.start;
                EXPECT_EQ(again[i], expected);
            }
        }
    }
}

TEST_F(WriteBackTest, NewLinesAreFoldedWithoutSplittingCharactersAndReadBackWhole)
{
    // Chosen so that a fold by plain byte count would go wrong. The name and parameter with their
    // separators take 20 octets, 27 of the two-byte letters bring the line to 74, and the 28th
    // would occupy octets 75 and 76. The rest of the value holds the characters that need
    // escaping.
    const ICalendarContentLine line { "SUMMARY",
                                      { "LANGUAGE=de" },
                                      icalendarEscapedText(QString(40, u'ü').toUtf8() + ", ok; \\ done\nnext") };
    const QByteArray folded = line.folded("\r\n");
    // Splitting at the line feed leaves the carriage return on every piece but the last, hence the
    // limit of 76 below.
    for (const QByteArray &physical : folded.split('\n')) {
        EXPECT_LE(physical.size(), 76); // 75 octets and the CR
        // Each piece is whole characters: none is cut in two.
        EXPECT_FALSE(QString::fromUtf8(physical).contains(QChar::ReplacementCharacter)) << physical.toStdString();
    }
    const ICalendarText text("BEGIN:VEVENT\r\n" + folded + "\r\nEND:VEVENT\r\n");
    const ICalendarContentLine readBack = text.contentLine(1);
    EXPECT_EQ(readBack, line);
    EXPECT_EQ(icalendarUnescapedText(readBack.value), QString(40, u'ü').toUtf8() + ", ok; \\ done\nnext");
    // Inside quotes a colon or semicolon belongs to the parameter. The value starts after the
    // first colon outside them, and the later colon in it is plain text.
    EXPECT_EQ(ICalendarContentLine::parse("X-NOTE;X-LABEL=\"a:b;c\";Y=1:kept: as is").parameters,
              (QList<QByteArray> { "X-LABEL=\"a:b;c\"", "Y=1" }));
}

TEST_F(WriteBackTest, TextItCannotTellApartIsRefusedAndTheFileStays)
{
    const QString file = m_files.copy(u"floating.ics"_s);
    ASSERT_FALSE(read(file).isEmpty());
    const LocalOccurrence event = read(file).constFirst();
    // An END without its BEGIN: libical reads past it, but the text can't be edited safely.
    QByteArray damaged = CalendarFixtures::contentsOf(file);
    damaged.replace("SUMMARY:", "END:VALARM\nSUMMARY:");
    // The event was read before the damage. The read after this line drops its result, but the
    // store has then met the changed contents before it is asked to write.
    CalendarFixtures::write(file, damaged);
    (void)read(file);
    const CalendarStatus written = m_store.write(
        { file, event.eventID, event.occurrenceStart, u"Mine"_s, event.start, event.end }, utcAt(3, 11, 10), m_berlin);
    EXPECT_FALSE(written.isOk());
    EXPECT_TRUE(written.error().contains(u"stays as it was"_s)) << written.error().toStdString();
    // Compared with the damaged text and not with the fixture: a refusal must not repair anything
    // either.
    EXPECT_EQ(CalendarFixtures::contentsOf(file), damaged);
}

namespace {
// The event's start as libical alone reads it: UTC as written, a wall-clock time in the zone
// named here (the zone the file means, found without the app's reader).
QDateTime independentStart(const QByteArray &text, const QByteArray &uid, const QByteArray &recurrenceId,
                           const char *zone)
{
    // The pointer owns the whole tree. The events and properties below are borrowed from it and
    // end with it, so the function returns a plain value. The text is read as a C string, up to
    // its first NUL.
    const IcalComponentPtr root(icalparser_parse_string(text.constData()));
    if (!root)
        return {};
    for (icalcomponent *event = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT)) {
        // An event without RECURRENCE-ID yields an empty text, so an empty argument selects the
        // series or single event, and a filled one the override for that occurrence.
        icalproperty *id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
        const QByteArray writtenId = id ? QByteArray(icalproperty_get_value_as_string(id)) : QByteArray();
        if (uid != icalcomponent_get_uid(event) || writtenId != recurrenceId)
            continue;
        // Counts the errors libical recorded while parsing this event, so a file that reads only
        // with complaints fails even if the start is right.
        EXPECT_EQ(icalcomponent_count_errors(event), 0);
        icalproperty *start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
        if (!start)
            return {};
        icaltimetype time = icalproperty_get_dtstart(start);
        // A time in UTC is converted directly. Any other takes the zone from the argument,
        // whatever TZID the line carries: 01:30 on 26 October 2025 in Berlin is still summer time
        // and gives 23:30 UTC on the 25th.
        const time_t seconds = icaltime_is_utc(time)
            ? icaltime_as_timet(time)
            : icaltime_as_timet_with_zone(time, icaltimezone_get_builtin_timezone(zone));
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    }
    return {};
}

// The start line of the event's last component with this UID, as written.
QByteArray writtenStartLine(const QByteArray &text, const QByteArray &uid)
{
    // The last component is the override if the edit added one, and otherwise the single event
    // itself. Unfolding lets the cases state the line in one piece.
    const ICalendarText parsed(text);
    const QList<qsizetype> events = eventsWithUid(parsed, uid);
    if (events.isEmpty())
        return {};
    return parsed.contentLine(parsed.propertyLine(events.last(), "DTSTART")).unfolded();
}
} // namespace

TEST_F(WriteBackTest, AnEditReadsBackAsTheOccurrenceAskedForOrIsRefused)
{
    struct Case {
        const char *name;
        QByteArray uid;
        QDateTime occurrenceStart;
        QString title;
        qint64 move; // seconds, start and end alike
        // The edited start as written; empty when the edit is refused.
        QByteArray startLine;
        // For an override, its RECURRENCE-ID as written.
        QByteArray recurrenceId;
        // The zone the written wall-clock time means.
        const char *zone;
    };
    // Takes the year as well, since the cases reach from 2014 to 2026.
    const auto utc = [](int year, int month, int day, int hour, int minute) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
    };
    // A NUL ends a C string, so libical would never see what follows it in the file. A title
    // holding one is the case that must be refused.
    const QString nul(QChar(0));
    // Berlin goes back from 03:00 to 02:00 on 26 October 2025 at 01:00 UTC. The occurrence at
    // 00:30 UTC is the first 02:30; an hour later is 01:30 UTC, the second 02:30. Written as local
    // time that would mean the first one, so the line must be in UTC. An hour earlier is 01:30,
    // which occurs once, and the zone can stay.
    const Case cases[] = {
        { "into the second pass of a repeated hour, in UTC", "nightly@example.org", utc(2025, 10, 26, 0, 30),
          u"Night shift"_s, 3600, "DTSTART:20251026T013000Z", "20251026T023000", "Europe/Berlin" },
        { "within the first pass, in the series' zone", "nightly@example.org", utc(2025, 10, 26, 0, 30),
          u"Night shift"_s, -3600, "DTSTART;TZID=Europe/Berlin:20251026T013000", "20251026T023000", "Europe/Berlin" },
        { "a floating time into the second pass, in UTC",
          "floating@example.org",
          utc(2025, 10, 25, 22, 30),
          u"Floating reminder"_s,
          3 * 3600,
          "DTSTART:20251026T013000Z",
          {},
          "Europe/Berlin" },
        { "a floating time stays floating where it can",
          "floating@example.org",
          utc(2025, 10, 25, 22, 30),
          u"Floating reminder"_s,
          3600,
          "DTSTART:20251026T013000",
          {},
          "Europe/Berlin" },
        { "an empty parameter is dropped",
          "empty-parameter@example.org",
          utc(2014, 4, 9, 7, 30),
          u"Odd writer"_s,
          3600,
          "DTSTART:20140409T103000",
          {},
          "Europe/Berlin" },
        { "a vendor's zone path is read and kept",
          "vendor-zone@example.org",
          utc(2026, 3, 10, 13, 0),
          u"Standup in New York"_s,
          3600,
          "DTSTART;TZID=/mozilla.org/20070129_1/America/New_York:20260310T100000",
          {},
          "America/New_York" },
        // 02:30 on the day the clocks spring forward is skipped: the occurrence starts at 03:30.
        { "a new title at a time the clocks skip, in the series' zone", "gap-berlin@example.org",
          utc(2025, 3, 30, 1, 30), u"Night shift, short"_s, 0, "DTSTART;TZID=Europe/Berlin:20250330T033000",
          "20250330T023000", "Europe/Berlin" },
        { "a move from a time the clocks skip, in another zone", "gap-new-york@example.org", utc(2025, 3, 9, 7, 30),
          u"Night shift in New York"_s, 3600, "DTSTART;TZID=America/New_York:20250309T043000", "20250309T023000",
          "America/New_York" },
        { "a floating time the clocks skip where it is read", "gap-floating@example.org", utc(2025, 3, 30, 1, 30),
          u"Floating night shift, short"_s, 0, "DTSTART:20250330T033000", "20250330T023000", "Europe/Berlin" },
        { "a title that would cut the file short is refused",
          "vendor-zone@example.org",
          utc(2026, 3, 10, 13, 0),
          u"Standup"_s + nul + u"cut"_s,
          0,
          {},
          {},
          "America/New_York" },
    };
    const QDateTime now = utcAt(3, 11, 10);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Copied anew for each case, so an edit never builds on an earlier one.
        const QString file = m_files.copy(u"writeback/read-back.ics"_s);
        const QByteArray original = CalendarFixtures::contentsOf(file);
        const auto readAll = [&] {
            // Wider than the fixture's read(), because this file's occurrences lie in several
            // years.
            const LocalCalendarRead found =
                m_store.occurrences({ file }, utc(2014, 1, 1, 0, 0), utc(2027, 1, 1, 0, 0), m_berlin);
            EXPECT_TRUE(found.unreadFiles.isEmpty());
            return found.occurrences;
        };
        const QList<LocalOccurrence> before = readAll();
        const auto target = std::find_if(before.cbegin(), before.cend(), [&c](const LocalOccurrence &o) {
            return o.eventID == QString::fromUtf8(c.uid) && o.occurrenceStart == c.occurrenceStart;
        });
        ASSERT_NE(target, before.cend());
        const LocalOccurrenceEdit edit { file,
                                         target->eventID,
                                         target->occurrenceStart,
                                         c.title,
                                         target->start.addSecs(c.move),
                                         target->end.addSecs(c.move) };
        const CalendarStatus written = m_store.write(edit, now, m_berlin);
        const QByteArray after = CalendarFixtures::contentsOf(file);
        // An empty start line marks the refused case. It needs the error and the unchanged bytes,
        // and skips the checks that assume a successful write.
        if (c.startLine.isEmpty()) {
            ASSERT_FALSE(written.isOk());
            EXPECT_TRUE(written.error().contains(u"stays as it was"_s)) << written.error().toStdString();
            EXPECT_EQ(after, original);
            continue;
        }
        ASSERT_TRUE(written.isOk()) << written.error().toStdString();
        // In a skipped hour the written start differs from the RECURRENCE-ID. In Berlin on 30
        // March 2025, 02:30 does not exist and the occurrence begins at 03:30, which is 01:30 UTC.
        // The override states 03:30 as its start but still names 02:30, the time the rule gives.
        EXPECT_EQ(writtenStartLine(after, c.uid), c.startLine) << after.toStdString();

        // The app's reader: the occurrence edited, once, as asked; every other one as it was.
        const QList<LocalOccurrence> again = readAll();
        // An equal count shows that an override replaced its occurrence and did not appear beside
        // it.
        ASSERT_EQ(again.size(), before.size());
        for (qsizetype i = 0; i < again.size(); ++i) {
            SCOPED_TRACE(i);
            // The old list decides which entry was edited, so this too relies on the order staying
            // the same.
            if (before[i] == *target) {
                EXPECT_EQ(again[i].title, c.title);
                EXPECT_EQ(again[i].start, edit.start);
                EXPECT_EQ(again[i].end, edit.end);
            } else {
                EXPECT_EQ(again[i], before[i]);
            }
        }
        // libical alone reads the same start.
        EXPECT_EQ(independentStart(after, c.uid, c.recurrenceId, c.zone), edit.start);
    }
}
