#include "platform/calendarstore/icalendarfile.h"

#include "platform/calendar.h"
#include "platform/calendarstore/occurrenceexpansion.h"

#include <QColor>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
struct CharBuffer {
    char *data;
    ~CharBuffer() { icalmemory_free_buffer(data); }
};

QString textOf(icalproperty *property)
{
    if (!property)
        return {};
    const icalvalue *value = icalproperty_get_value(property);
    if (!value)
        return {};
    switch (icalvalue_isa(value)) {
    case ICAL_TEXT_VALUE:
        return QString::fromUtf8(icalvalue_get_text(value));
    case ICAL_X_VALUE:
        return QString::fromUtf8(icalvalue_get_x(value));
    default:
        return QString::fromUtf8(icalproperty_get_value_as_string(property));
    }
}

QList<icalcomponent *> childrenOf(icalcomponent *component, icalcomponent_kind kind)
{
    QList<icalcomponent *> children;
    for (icalcomponent *c = icalcomponent_get_first_component(component, kind); c;
         c = icalcomponent_get_next_component(component, kind))
        children.append(c);
    return children;
}

QList<icalcomponent *> calendarsOf(icalcomponent *root)
{
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        return { root };
    return childrenOf(root, ICAL_VCALENDAR_COMPONENT);
}

QList<icalcomponent *> eventsOf(icalcomponent *root)
{
    QList<icalcomponent *> events;
    for (icalcomponent *calendar : calendarsOf(root))
        events += childrenOf(calendar, ICAL_VEVENT_COMPONENT);
    return events;
}

icalproperty *newTimeProperty(icalproperty_kind kind, const icaltimetype &time)
{
    switch (kind) {
    case ICAL_DTSTART_PROPERTY:
        return icalproperty_new_dtstart(time);
    case ICAL_DTEND_PROPERTY:
        return icalproperty_new_dtend(time);
    default:
        return icalproperty_new_recurrenceid(time);
    }
}

// The TZID parameter of the event's start as written, empty when it has none.
QByteArray startTzid(icalcomponent *event)
{
    icalproperty *start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    icalparameter *tzid = start ? icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER) : nullptr;
    return tzid ? QByteArray(icalparameter_get_tzid(tzid)) : QByteArray();
}

// Sets a date-time property in place, so its other parameters stay, naming the zone as the
// event's start names it.
void setTimeProperty(icalcomponent *event, icalproperty_kind kind, const icaltimetype &time, const QByteArray &tzid)
{
    icalproperty *property = icalcomponent_get_first_property(event, kind);
    if (property) {
        icalproperty_set_value(property, icalvalue_new_datetimedate(time));
        icalproperty_remove_parameter_by_kind(property, ICAL_TZID_PARAMETER);
    } else {
        property = newTimeProperty(kind, time);
        icalcomponent_add_property(event, property);
    }
    if (time.is_date)
        icalproperty_set_parameter(property, icalparameter_new_value(ICAL_VALUE_DATE));
    else
        icalproperty_remove_parameter_by_kind(property, ICAL_VALUE_PARAMETER);
    if (!time.is_date && time.zone && !icaltime_is_utc(time) && !tzid.isEmpty())
        icalproperty_add_parameter(property, icalparameter_new_tzid(tzid.constData()));
}

void removeProperties(icalcomponent *event, icalproperty_kind kind)
{
    while (icalproperty *property = icalcomponent_get_first_property(event, kind)) {
        icalcomponent_remove_property(event, property);
        icalproperty_free(property);
    }
}

bool isRecurring(icalcomponent *event)
{
    return icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)
        || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
}

} // namespace

ICalendarFile::ICalendarFile(IcalComponentPtr root)
    : m_root(std::move(root))
{
}

CalendarResult<ICalendarFile> ICalendarFile::parse(const QByteArray &data, const QString &fileName)
{
    const auto broken = [&fileName](const QString &why) {
        return CalendarResult<ICalendarFile>::failure(u"“%1” could not be read: %2"_s.arg(fileName, why));
    };
    IcalComponentPtr root(icalparser_parse_string(data.constData()));
    if (!root || calendarsOf(root.get()).isEmpty())
        return broken(u"it holds no iCalendar data."_s);
    for (icalcomponent *event : eventsOf(root.get())) {
        if (!icalcomponent_get_uid(event) || !*icalcomponent_get_uid(event))
            return broken(u"an event has no UID."_s);
        if (!timeProperty(event, ICAL_DTSTART_PROPERTY))
            return broken(u"the event “%1” has no valid start."_s.arg(QString::fromUtf8(icalcomponent_get_uid(event))));
    }
    return ICalendarFile(std::move(root));
}

QString ICalendarFile::calendarName() const
{
    for (const char *name : { "X-WR-CALNAME", "NAME" }) {
        for (icalcomponent *calendar : calendarsOf(m_root.get())) {
            if (const QString text = textOf(propertyNamed(calendar, name)).trimmed(); !text.isEmpty())
                return text;
        }
    }
    return {};
}

QString ICalendarFile::calendarColor() const
{
    for (const char *name : { "X-APPLE-CALENDAR-COLOR", "COLOR" }) {
        for (icalcomponent *calendar : calendarsOf(m_root.get())) {
            if (const QString hex = calendarColorHex(textOf(propertyNamed(calendar, name))); !hex.isEmpty())
                return hex;
        }
    }
    return {};
}

QList<LocalOccurrence> ICalendarFile::occurrences(const QDateTime &from, const QDateTime &to, const Calendar &calendar,
                                                  const QString &calendarID, const QDateTime &fallbackModified,
                                                  ExpansionBudget &budget) const
{
    return expandOccurrences(eventsOf(m_root.get()), from, to, calendar, calendarID, fallbackModified, budget);
}

bool ICalendarFile::containsEvent(const QString &eventID) const
{
    const QByteArray uid = uidOfEventID(eventID);
    const QList<icalcomponent *> events = eventsOf(m_root.get());
    return std::any_of(events.cbegin(), events.cend(),
                       [&uid](icalcomponent *event) { return uid == icalcomponent_get_uid(event); });
}

CalendarStatus ICalendarFile::editOccurrence(const LocalOccurrenceEdit &edit, const QDateTime &now,
                                             const Calendar &calendar)
{
    const QByteArray uid = uidOfEventID(edit.eventID);
    const qint64 occurrence = edit.occurrenceStart.toSecsSinceEpoch();
    Series series;
    for (const auto &[key, candidate] : seriesOf(eventsOf(m_root.get()))) {
        if (key == uid)
            series = candidate;
    }
    icalcomponent *target = nullptr;
    for (icalcomponent *exception : series.overrides) {
        if (recurrenceIdOf(exception, series.master, calendar) == occurrence)
            target = exception;
    }
    if (!target && series.master && !isRecurring(series.master)) {
        target = series.master;
    } else if (!target && series.master) {
        const std::optional<icaltimetype> original = seriesStartAt(series.master, edit.occurrenceStart, calendar);
        if (!original)
            return CalendarStatus::failure(u"That occurrence of “%1” is no longer in the calendar."_s.arg(edit.title));
        target = icalcomponent_new_clone(series.master);
        for (const icalproperty_kind kind :
             { ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY, ICAL_EXRULE_PROPERTY })
            removeProperties(target, kind);
        setTimeProperty(target, ICAL_RECURRENCEID_PROPERTY, *original, startTzid(series.master));
        icalcomponent_add_component(icalcomponent_get_parent(series.master), target);
    }
    if (!target)
        return CalendarStatus::failure(u"The event “%1” is no longer in the calendar."_s.arg(edit.title));

    const icaltimetype like = *timeProperty(target, ICAL_DTSTART_PROPERTY);
    const QByteArray tzid = startTzid(target);
    icalcomponent_set_summary(target, edit.title.toUtf8().constData());
    setTimeProperty(target, ICAL_DTSTART_PROPERTY, timeLike(edit.start, like, calendar), tzid);
    removeProperties(target, ICAL_DURATION_PROPERTY);
    const QDateTime end = like.is_date ? calendar.startOfDay(calendar.addDays(edit.end, 1)) : edit.end;
    setTimeProperty(target, ICAL_DTEND_PROPERTY, timeLike(end, like, calendar), tzid);
    const icaltimetype stamp =
        icaltime_from_timet_with_zone(now.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
    removeProperties(target, ICAL_LASTMODIFIED_PROPERTY);
    icalcomponent_add_property(target, icalproperty_new_lastmodified(stamp));
    icalcomponent_set_dtstamp(target, stamp);
    return std::monostate {};
}

QByteArray ICalendarFile::serialize() const
{
    QByteArray data;
    for (icalcomponent *calendar : calendarsOf(m_root.get())) {
        const CharBuffer text { icalcomponent_as_ical_string_r(calendar) };
        data += text.data;
    }
    return data;
}

QString calendarColorHex(const QString &text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    static const QRegularExpression hex(u"^#?([0-9A-Fa-f]{6})([0-9A-Fa-f]{2})?$"_s);
    if (const QRegularExpressionMatch match = hex.match(trimmed); match.hasMatch())
        return match.captured(1).toUpper();
    const QColor named = QColor::fromString(trimmed);
    if (!named.isValid())
        return {};
    return named.name(QColor::HexRgb).mid(1).toUpper();
}

QString eventIDOfUid(const QByteArray &uid)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(uid), "@+=/"));
}

QByteArray uidOfEventID(const QString &eventID)
{
    return QByteArray::fromPercentEncoding(eventID.toLatin1());
}
