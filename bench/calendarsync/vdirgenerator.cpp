/*
 * Writes a folder of iCalendar files, one per item, with dates placed around the current day so
 * that a run on a later day gets the same spread. Two items in three hold a single event; the
 * third holds a repeating series with an exclusion and a moved occurrence. Each folder is built
 * once per item count and reused for the life of the process.
 */
#include "bench/calendarsync/vdirgenerator.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {
// Each file carries this block because its events name the zone by TZID.
const QByteArray berlinZone = "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\n"
                              "TZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
                              "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nBEGIN:STANDARD\r\n"
                              "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
                              "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

QByteArray stamp(const QDate &day, int hour)
{
    return day.toString(u"yyyyMMdd"_s).toLatin1() + 'T' + QByteArray::number(hour).rightJustified(2, '0') + "0000";
}

// `extra` goes in just before END:VEVENT, so it must be empty or whole lines ending in CRLF.
QByteArray event(int i, const QDate &day, int hour, const QByteArray &extra)
{
    return "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) + "-bench@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
        + "DTSTART;TZID=Europe/Berlin:" + stamp(day, hour) + "\r\nDTEND;TZID=Europe/Berlin:" + stamp(day, hour + 1)
        + "\r\nSUMMARY:Event " + QByteArray::number(i) + "\r\nLOCATION:Room " + QByteArray::number(i % 40)
        + "\r\nDESCRIPTION:Notes for event " + QByteArray::number(i) + "\\, with some text\r\n" + extra
        + "END:VEVENT\r\n";
}

QByteArray item(int i, const QDate &today)
{
    // Hours run from 8 to 17, so even a moved event, an hour later, ends by 19:00 the same day.
    const int hour = 8 + i % 10;
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n" + berlinZone;
    if (i % 3 != 0) {
        // Days run from 182 before today to 182 after: item 1 falls 181 days before.
        text += event(i, today.addDays(i % 365 - 182), hour, {});
    } else {
        static const QByteArray rules[] = { "RRULE:FREQ=WEEKLY\r\n", "RRULE:FREQ=DAILY;INTERVAL=2\r\n",
                                            "RRULE:FREQ=MONTHLY;COUNT=40\r\n" };
        const QDate first = today.addDays(-(i % 730));
        const QDate excluded = first.addDays(14);
        // Items 0, 3 and 6 take the three rules in turn, and item 9 starts over.
        text += event(i, first, hour, rules[i / 3 % 3] + "EXDATE;TZID=Europe/Berlin:" + stamp(excluded, hour) + "\r\n");
        const QDate moved = first.addDays(28);
        // The shared UID and the original start in RECURRENCE-ID tie this event to the series, as
        // a replacement one hour later.
        text += event(i, moved, hour + 1, "RECURRENCE-ID;TZID=Europe/Berlin:" + stamp(moved, hour) + "\r\n");
    }
    return text + "END:VCALENDAR\r\n";
}
} // namespace

QString VdirGenerator::generatedFolder(int itemCount)
{
    // Static, so the returned paths last until the process exits, when the folder is removed.
    static QTemporaryDir root;
    static QHash<int, QString> made;
    if (QString known = made.value(itemCount); !known.isEmpty())
        return known;
    QString folder = root.filePath(u"vdir-%1"_s.arg(itemCount));
    QDir().mkpath(folder);
    QFile(folder + u"/displayname"_s).open(QIODevice::WriteOnly);
    const QDate today = QDate::currentDate();
    for (int i = 0; i < itemCount; ++i) {
        QFile out(folder + u"/%1-bench.ics"_s.arg(i));
        if (out.open(QIODevice::WriteOnly))
            out.write(item(i, today));
    }
    made.insert(itemCount, folder);
    return folder;
}
