#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One calendar as its source reports it.
struct CalendarDTO {
    QString externalID;
    QString name;
    QString colorHex; // six hex digits, no "#"

    friend bool operator==(const CalendarDTO &, const CalendarDTO &) = default;
};

// One event, or one occurrence of a repeating event, as its source reports it.
struct EventDTO {
    QString externalID; // the source's id of the event, "::" and the occurrence start
    QString calendarExternalID;
    QString title;
    QDateTime startDate;
    QDateTime endDate;
    bool isAllDay = false;
    QString location;
    QString notes;
    QString recurrenceText; // such as "Repeats weekly"; empty for a single event
    QDateTime lastModified;

    friend bool operator==(const EventDTO &, const EventDTO &) = default;
};

// A file of a fetched calendar that the provider could not read, so its events are missing.
struct UnreadFileDTO {
    QString calendarExternalID;
    QString path;
    QString error; // for the user, naming the file and why

    friend bool operator==(const UnreadFileDTO &, const UnreadFileDTO &) = default;
};

// A file of a fetched calendar that the fetch gives cut: its series repeat more often than its
// share of a fetch reads, so some of their occurrences are missing, or its texts are longer than
// their bounds and are shown cut.
struct CutFileDTO {
    enum class What { Occurrences, Texts };
    QString calendarExternalID;
    QString path;
    What what = What::Occurrences;

    friend bool operator==(const CutFileDTO &, const CutFileDTO &) = default;
};

// What a fetch of events found, and the files of the fetched calendars it had to leave out or cut
// short.
struct FetchedEvents {
    QList<EventDTO> events;
    QList<UnreadFileDTO> unreadFiles;
    QList<CutFileDTO> cutFiles;

    friend bool operator==(const FetchedEvents &, const FetchedEvents &) = default;
};

// A span of time with both ends included.
struct DateInterval {
    QDateTime start;
    QDateTime end;

    [[nodiscard]] bool contains(const QDateTime &date) const { return start <= date && date <= end; }
    friend bool operator==(const DateInterval &, const DateInterval &) = default;
};

// How every imported event and occurrence is named: the source's id of the event, "::" and the
// occurrence start in whole seconds since 1970.
namespace CalendarOccurrence {
[[nodiscard]] QString externalID(const QString &base, const QDateTime &occurrence);
// The source's own id: the part before the first "::", or the whole id.
[[nodiscard]] QString baseID(const QString &externalID);
// The occurrence start the id carries after its first "::"; invalid when there is none.
[[nodiscard]] QDateTime occurrenceStart(const QString &externalID);
} // namespace CalendarOccurrence
