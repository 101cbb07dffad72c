#pragma once

#include "platform/calendarstore/calendarresult.h"
#include "platform/calendarstore/expansionbudget.h"
#include "platform/calendarstore/localcalendar.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringList>

class Calendar;

// The calendars kept on this computer as iCalendar files, as the user chose them: a vdir folder
// (one .ics file per event, with "displayname" and "color" files), a folder of such folders, or
// a single .ics file. Reads and writes may run on several threads at once.
//
// A write goes only into the file the event came from, atomically, and only while that file is
// as it was when last read here, so an edit made elsewhere in the meantime is never overwritten.
class LocalCalendarStore {
public:
    // Whether the source exists and can be read.
    [[nodiscard]] static bool isReadable(const QString &source);
    // Every calendar of the sources, in their order; unreadable sources give none.
    [[nodiscard]] QList<LocalCalendar> calendars(const QStringList &sources) const;
    // Their ids only, found without reading a calendar's name out of its file.
    [[nodiscard]] static QStringList calendarIDs(const QStringList &sources);
    // The occurrences of these calendars (ids as calendars() gives them) that overlap [from, to].
    // A file that can't be read (no valid iCalendar data, an event without UID or start, larger
    // than a calendar file may be) is left out and named; the rest of its calendar still reads.
    // One budget bounds the whole read, each series with its share; a series cut at its share
    // keeps the occurrences nearest the focus (the window's start without one), and its file is
    // named.
    [[nodiscard]] LocalCalendarRead occurrences(const QStringList &calendarIDs, const QDateTime &from,
                                                const QDateTime &to, const Calendar &calendar,
                                                const QDateTime &focus = {});
    [[nodiscard]] CalendarStatus write(const LocalOccurrenceEdit &edit, const QDateTime &now, const Calendar &calendar);

private:
    // One file of a read, what it gave, and its series that were cut.
    struct FileRead {
        QString calendarID;
        QString file;
        QList<LocalOccurrence> occurrences;
        QList<ExpansionBudget::CutSeries> cut;
        bool textsCut = false;
    };
    // Reads and expands the file, or its cut series only when it has any.
    void expand(FileRead &file, const QDateTime &from, const QDateTime &to, const Calendar &calendar,
                ExpansionBudget &budget, QList<UnreadCalendarFile> &unreadFiles);
    // Remembers what a file held when read, and which events it holds.
    void remember(const QString &file, const QByteArray &data, const QString &calendarID,
                  const QList<LocalOccurrence> &occurrences);
    [[nodiscard]] QString fileOf(const QString &calendarID, const QString &eventID) const;

    mutable QMutex m_mutex;
    QHash<QString, QByteArray> m_digests;
    QHash<QString, QHash<QString, QString>> m_eventFiles; // calendar id -> event id -> file
};
