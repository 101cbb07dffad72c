#include "platform/calendarstore/icalendarwriteback.h"

#include "platform/calendar.h"
#include "platform/calendarstore/icalendartext.h"
#include "platform/calendarstore/occurrenceexpansion.h"

using namespace Qt::StringLiterals;

namespace {
// What makes a series repeat; an override of one occurrence holds none of it.
const QByteArray repetitionProperties[] = { "RRULE", "RDATE", "EXDATE", "EXRULE" };

// The top-level calendars' events with this UID, as component indexes in file order.
QList<qsizetype> writtenEventsOf(const ICalendarText &text, const QByteArray &uid)
{
    const QList<ICalendarText::Component> &components = text.components();
    QList<qsizetype> events;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const ICalendarText::Component &component = components[i];
        if (component.kind != "VEVENT" || component.parent < 0)
            continue;
        const ICalendarText::Component &calendar = components[component.parent];
        if (calendar.kind != "VCALENDAR" || calendar.parent >= 0)
            continue;
        const qsizetype uidLine = text.propertyLine(i, "UID");
        if (uidLine >= 0 && icalendarUnescapedText(text.contentLine(uidLine).value) == uid)
            events.append(i);
    }
    return events;
}

QByteArray timeText(const icaltimetype &time)
{
    const IcalTextPtr text(icaltime_as_ical_string_r(time));
    return QByteArray(text.get());
}

// The TZID parameter of the event's start as written, empty when it has none.
QByteArray startTzid(icalcomponent *event)
{
    icalproperty *start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    icalparameter *tzid = start ? icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER) : nullptr;
    return tzid ? QByteArray(icalparameter_get_tzid(tzid)) : QByteArray();
}

// Writes a date or date-time property, naming the zone as the event's start names it. A zone
// this computer does not know keeps its name: the time was read, and is written, as wall clock.
void setTime(ICalendarTextEdit &edit, qsizetype component, const QByteArray &name, const icaltimetype &time,
             const QByteArray &tzid)
{
    if (time.is_date)
        edit.setProperty(component, name, timeText(time), { { "VALUE", "DATE" } }, { "TZID" });
    else if (icaltime_is_utc(time) || tzid.isEmpty())
        edit.setProperty(component, name, timeText(time), {}, { "TZID", "VALUE" });
    else
        edit.setProperty(component, name, timeText(time), { { "TZID", icalendarParameterValue(tzid) } }, { "VALUE" });
}

// A DURATION value: whole days for an all-day event, hours, minutes and seconds otherwise, so a
// day of a timed event never turns into a calendar day.
QByteArray durationText(qint64 length, bool inDays)
{
    if (inDays)
        return "P" + QByteArray::number(length) + "D";
    QByteArray text = "PT";
    if (length >= 3600)
        text += QByteArray::number(length / 3600) + 'H';
    if (length % 3600 >= 60)
        text += QByteArray::number(length % 3600 / 60) + 'M';
    if (length % 60 || text == "PT")
        text += QByteArray::number(length % 60) + 'S';
    return text;
}

// Whether the instant, written the way `like` is, reads back as itself: a wall-clock time in the
// second pass of a repeated hour reads as the first.
bool namedByWallTime(const QDateTime &instant, const icaltimetype &like, const Calendar &calendar)
{
    return instantOf(timeLike(instant, like, calendar), calendar).toSecsSinceEpoch() == instant.toSecsSinceEpoch();
}

icaltimetype utcTime(const QDateTime &instant)
{
    return icaltime_from_timet_with_zone(instant.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

qint64 lengthOf(const QDateTime &start, const QDateTime &end, bool inDays, const Calendar &calendar)
{
    if (inDays)
        return calendar.dateOf(start).daysTo(calendar.dateOf(end));
    return std::max<qint64>(0, start.secsTo(end));
}

// Writes title, start and end into one component, each only when the edit changes it.
void rewrite(ICalendarTextEdit &edit, qsizetype component, const OccurrenceEditTarget &target,
             const LocalOccurrenceEdit &change, const QDateTime &now, const Calendar &calendar)
{
    icalcomponent *event = target.eventsOfUid[target.index];
    // A title the view shows trimmed is still the title as written.
    const QString summary = QString::fromUtf8(icalcomponent_get_summary(event));
    if (change.title != summary && change.title != summary.trimmed())
        edit.setProperty(component, "SUMMARY", icalendarEscapedText(change.title.toUtf8()));

    const bool isNew = target.newOverrideOf.has_value();
    if (isNew || change.start != target.currentStart || change.end != target.currentEnd) {
        const QByteArray tzid = startTzid(event);
        // An all-day event's end is the day after its last, as DTEND writes it.
        const QDateTime end = target.start.is_date ? calendar.startOfDay(calendar.addDays(change.end, 1)) : change.end;
        // Start and end both in UTC when either can't be named by its wall-clock time, so a
        // floating start never pairs with a UTC end.
        const bool inUtc = !target.start.is_date
            && !(namedByWallTime(change.start, target.start, calendar) && namedByWallTime(end, target.start, calendar));
        const icaltimetype like = inUtc ? utcTime(change.start) : target.start;
        setTime(edit, component, "DTSTART", timeLike(change.start, like, calendar), tzid);
        const bool inDays = like.is_date;
        const qint64 length = lengthOf(change.start, end, inDays, calendar);
        const bool lengthChanged = lengthOf(change.start, change.end, inDays, calendar)
            != lengthOf(target.currentStart, target.currentEnd, inDays, calendar);
        const ICalendarText &text = edit.text();
        const bool hasEnd = text.propertyLine(component, "DTEND") >= 0;
        const bool hasDuration = text.propertyLine(component, "DURATION") >= 0;
        if (hasEnd || (lengthChanged && !hasDuration))
            setTime(edit, component, "DTEND", timeLike(end, like, calendar), tzid);
        else if (lengthChanged)
            edit.setProperty(component, "DURATION", durationText(length, inDays));
    }

    const QByteArray stamp = timeText(utcTime(now));
    for (const char *name : { "LAST-MODIFIED", "DTSTAMP" })
        edit.setProperty(component, name, stamp, {}, { "TZID", "VALUE" });
}
} // namespace

CalendarResult<QByteArray> ICalendarWriteBack::editedText(const QByteArray &text, const OccurrenceEditTarget &target,
                                                          const LocalOccurrenceEdit &edit, const QDateTime &now,
                                                          const Calendar &calendar)
{
    const auto refused = [&edit](const QString &why) {
        return CalendarResult<QByteArray>::failure(
            u"The edit of “%1” was not written, so the file stays as it was: %2"_s.arg(edit.title, why));
    };
    const ICalendarText written(text);
    if (!written.isWellFormed())
        return refused(u"its BEGIN and END lines do not pair up."_s);
    const QByteArray uid(icalcomponent_get_uid(target.eventsOfUid[target.index]));
    const QList<qsizetype> events = writtenEventsOf(written, uid);
    if (events.size() != target.eventsOfUid.size())
        return refused(u"its events with this UID could not be told apart."_s);
    const qsizetype component = events[target.index];

    ICalendarTextEdit fileEdit(written);
    if (!target.newOverrideOf) {
        rewrite(fileEdit, component, target, edit, now, calendar);
        return fileEdit.result();
    }
    const ICalendarText series(written.bytesOf(component).toByteArray());
    ICalendarTextEdit overrideEdit(series);
    for (const QByteArray &name : repetitionProperties)
        overrideEdit.removeProperties(0, name);
    setTime(overrideEdit, 0, "RECURRENCE-ID", *target.newOverrideOf, startTzid(target.eventsOfUid[target.index]));
    rewrite(overrideEdit, 0, target, edit, now, calendar);
    // After the series' last component in its calendar, so the series stays together.
    const qsizetype calendarOfSeries = written.components()[component].parent;
    qsizetype last = component;
    for (const qsizetype event : events) {
        if (written.components()[event].parent == calendarOfSeries)
            last = std::max(last, event);
    }
    fileEdit.insertAfter(last, overrideEdit.result());
    return fileEdit.result();
}
