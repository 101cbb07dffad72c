/*
 * Serves calendar data from calendar sources on this computer, or a fixed demo calendar when none
 * of the chosen sources is readable. The chosen sources are the state guarded by the mutex; each
 * fetch or push asks hasAccess() afresh, so a change of sources takes effect on the next call.
 * Fetches turn the store's calendars and occurrences into DTOs, and push() takes an event's id
 * apart again to tell the store which occurrence to write.
 */
#include "core/services/calendar/applecalendarprovider.h"

#include "core/services/calendar/democalendarevent.h"
#include "core/services/calendar/democalendarproviders.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace {

// Shared by the demo calendar, its events and sampleCalendarIDs(): demo events are picked by
// calendar id, so all of them must use the same one.
const QString demoCalendarID = u"apple-demo-personal"_s;
} // namespace

QStringList AppleCalendarProvider::sources() const
{
    const QMutexLocker lock(&m_mutex);
    // The copy is made before the lock is released, so callers can go through the list without
    // holding the mutex.
    return m_sources;
}

void AppleCalendarProvider::setSources(const QStringList &sources)
{
    const QMutexLocker lock(&m_mutex);
    m_sources = sources;
}

bool AppleCalendarProvider::hasAccess() const
{
    const QStringList chosen = sources();
    // One readable source is enough. With no sources chosen this is false, which selects the demo
    // data.
    return std::any_of(chosen.cbegin(), chosen.cend(), &LocalCalendarStore::isReadable);
}

QString AppleCalendarProvider::mode() const
{
    return hasAccess() ? u"live"_s : u"demo"_s;
}

QStringList AppleCalendarProvider::sampleCalendarIDs() const
{
    return { demoCalendarID };
}

CalendarResult<QList<CalendarDTO>> AppleCalendarProvider::fetchCalendars()
{
    if (!hasAccess())
        return demoCalendars();
    QList<CalendarDTO> calendars;
    for (const LocalCalendar &calendar : m_store.calendars(sources()))
        calendars.append({ calendar.id, calendar.name, calendar.colorHex });
    return calendars;
}

CalendarResult<FetchedEvents> AppleCalendarProvider::fetchEvents(const QStringList &calendarExternalIDs,
                                                                 const DateInterval &window)
{
    if (!hasAccess())
        return FetchedEvents { eventsOfCalendars(demoEvents(window), calendarExternalIDs), {}, {} };
    // Only calendars of the chosen sources are read, whatever ids the caller names.
    QStringList kept;
    // Going through the store's ids rather than the caller's drops requested ids that are in no
    // chosen source.
    for (const QString &id : LocalCalendarStore::calendarIDs(sources())) {
        if (calendarExternalIDs.contains(id))
            kept.append(id);
    }
    if (kept.isEmpty())
        return FetchedEvents {};
    // A series cut short keeps the occurrences nearest today, where the calendar opens.
    const Calendar calendar = Calendar::current();
    // The window bounds what is read; the start of today is passed as the point to stay near when
    // a series is cut.
    const LocalCalendarRead read =
        m_store.occurrences(kept, window.start, window.end, calendar, calendar.startOfDay(Clock::now()));
    FetchedEvents fetched;
    fetched.events.reserve(read.occurrences.size());
    for (const LocalOccurrence &occurrence : read.occurrences)
        fetched.events.append(dtoOf(occurrence));
    for (const UnreadCalendarFile &file : read.unreadFiles)
        fetched.unreadFiles.append({ file.calendarID, file.file, file.error });
    // Whatever is not a cut of texts is reported as a cut of occurrences, so a further kind in the
    // store's enum needs its own case here.
    for (const CutCalendarFile &file : read.cutFiles)
        fetched.cutFiles.append(
            { file.calendarID, file.file,
              file.what == CutCalendarFile::What::Texts ? CutFileDTO::What::Texts : CutFileDTO::What::Occurrences });
    return fetched;
}

CalendarStatus AppleCalendarProvider::push(const EventDTO &event)
{
    // Demo events have no store behind them, so an edit fails with a message instead of seeming
    // saved.
    if (!hasAccess())
        return CalendarStatus::failure(QCoreApplication::translate(
            "AppleCalendarProvider", "No calendar on this computer is connected; the edit was not saved there."));
    // The id must carry the occurrence's start, as dtoOf() builds it; without a valid one there is
    // no occurrence to write to.
    const QDateTime occurrence = CalendarOccurrence::occurrenceStart(event.externalID);
    if (!occurrence.isValid())
        return CalendarStatus::failure(
            QCoreApplication::translate("AppleCalendarProvider", "The event “%1” is no longer in the calendar.")
                .arg(event.title));
    // The occurrence is found by the start inside its id, not by event.startDate, which may
    // already hold the edited time.
    return m_store.write({ event.calendarExternalID, CalendarOccurrence::baseID(event.externalID), occurrence,
                           event.title, event.startDate, event.endDate },
                         Clock::now(), Calendar::current());
}

QList<CalendarDTO> AppleCalendarProvider::demoCalendars()
{
    return { { demoCalendarID, u"Personal"_s, u"FF2D55"_s } };
}

QList<EventDTO> AppleCalendarProvider::demoEvents(const DateInterval &window)
{
    // Built once, on the first call; only the expansion depends on the window.
    static const QList<DemoCalendarEvent> templates {
        { u"apple-demo-dentist"_s,
          demoCalendarID,
          u"Dentist appointment"_s,
          {},
          600,
          45,
          false,
          u"Smile Dental"_s,
          {},
          {},
          1 },
        { u"apple-demo-yoga"_s,
          demoCalendarID,
          u"Yoga class"_s,
          7,
          540,
          60,
          false,
          {},
          {},
          u"Repeats weekly on Sat"_s,
          {} },
    };
    return DemoCalendarEvent::expand(templates, window);
}

QString AppleCalendarProvider::recurrenceText(LocalRepeat repeat, int interval)
{
    struct Words {
        LocalRepeat repeat;
        QString single;
        QString unit;
    };
    static const Words words[] = {
        { LocalRepeat::Daily, u"Repeats daily"_s, u"days"_s },
        { LocalRepeat::Weekly, u"Repeats weekly"_s, u"weeks"_s },
        { LocalRepeat::Monthly, u"Repeats monthly"_s, u"months"_s },
        { LocalRepeat::Yearly, u"Repeats yearly"_s, u"years"_s },
    };
    // Must come before the loop: a kind missing from the table ends at the plain "Repeats", which
    // would be wrong for an event that doesn't repeat.
    if (repeat == LocalRepeat::None)
        return {};
    for (const Words &w : words) {
        // Weekly with interval 2 gives "Repeats every 2 weeks"; an interval of 1, 0 or less gives
        // "Repeats weekly".
        if (w.repeat == repeat)
            return interval < 2 ? w.single : u"Repeats every %1 %2"_s.arg(QString::number(interval), w.unit);
    }
    return u"Repeats"_s;
}

EventDTO AppleCalendarProvider::dtoOf(const LocalOccurrence &occurrence)
{
    // The id joins the event's id and the occurrence's start, so each occurrence of a series can
    // be told apart and push() can recover both parts.
    return { CalendarOccurrence::externalID(occurrence.eventID, occurrence.occurrenceStart),
             occurrence.calendarID,
             occurrence.title.isEmpty() ? u"(No title)"_s : occurrence.title,
             occurrence.start,
             occurrence.end,
             occurrence.isAllDay,
             occurrence.location,
             occurrence.notes,
             recurrenceText(occurrence.repeat, occurrence.repeatInterval),
             occurrence.lastModified };
}
