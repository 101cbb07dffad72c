#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One calendar kept on this computer: a vdir folder of iCalendar files or a single .ics file,
// named by its absolute path.
struct LocalCalendar {
    QString id;
    QString name;
    QString colorHex; // six hex digits, no "#"

    friend bool operator==(const LocalCalendar &, const LocalCalendar &) = default;
};

// How a series repeats, as its first RRULE says.
enum class LocalRepeat { None, Daily, Weekly, Monthly, Yearly, Other };

// One occurrence of a local event inside a read window.
struct LocalOccurrence {
    QString eventID; // the event's UID, percent-encoded so that it never holds "::"
    QDateTime occurrenceStart; // the start the series gives this occurrence (its RECURRENCE-ID)
    QString calendarID;
    QString title;
    QDateTime start;
    QDateTime end; // an all-day event ends at 23:59:59 of its last day
    bool isAllDay = false;
    QString location;
    QString notes;
    LocalRepeat repeat = LocalRepeat::None;
    int repeatInterval = 1;
    QDateTime lastModified;

    friend bool operator==(const LocalOccurrence &, const LocalOccurrence &) = default;
};

// A file that a read of its calendar had to leave out.
struct UnreadCalendarFile {
    QString calendarID;
    QString file; // its absolute path
    QString error; // for the user, naming the file and why

    friend bool operator==(const UnreadCalendarFile &, const UnreadCalendarFile &) = default;
};

// A file that a read gives cut: its series repeat more often than its share of a read expands,
// so some occurrences are missing, or its texts are longer than their bounds and are shown cut.
struct CutCalendarFile {
    enum class What { Occurrences, Texts };
    QString calendarID;
    QString file; // its absolute path
    What what = What::Occurrences;

    friend bool operator==(const CutCalendarFile &, const CutCalendarFile &) = default;
};

// What a read of calendars found, and the files it left out or cut short.
struct LocalCalendarRead {
    QList<LocalOccurrence> occurrences;
    QList<UnreadCalendarFile> unreadFiles;
    QList<CutCalendarFile> cutFiles;
};

// An edit of one occurrence's title and times, to be written into the file it came from.
struct LocalOccurrenceEdit {
    QString calendarID;
    QString eventID;
    QDateTime occurrenceStart;
    QString title;
    QDateTime start;
    QDateTime end;
};
