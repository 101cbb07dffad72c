/*
 * Keeps one iCalendar file in two forms: a libical tree, which the queries read, and the text as
 * given, which edits change and serialize() returns. parse() builds both and refuses an event
 * without a UID or start, which the other methods rely on. editOccurrence() finds its event in the
 * tree, has ICalendarWriteBack change the text, and parses the result as a new file. Only when
 * that file shows the occurrence as asked does it replace tree and text together; on failure both
 * stay as they were.
 */
#include "platform/calendarstore/icalendarfile.h"

#include "platform/calendar.h"
#include "platform/calendarstore/icalendarcontentline.h"
#include "platform/calendarstore/icalendarwriteback.h"
#include "platform/calendarstore/occurrenceexpansion.h"
#include "platform/textbounds.h"

#include <QColor>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
// A missing property or value gives an empty string, so callers pass the result of a lookup
// unchecked. The typed getters return the text itself, where the general one in the default case
// would return it with its iCalendar escapes.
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

// Collects the children before anyone works on them, because libical keeps the iteration state
// inside the component: useSystemZones() can then remove children while it loops. The pointers
// still belong to the tree.
QList<icalcomponent *> childrenOf(icalcomponent *component, icalcomponent_kind kind)
{
    QList<icalcomponent *> children;
    for (icalcomponent *c = icalcomponent_get_first_component(component, kind); c;
         c = icalcomponent_get_next_component(component, kind))
        children.append(c);
    return children;
}

// The root is the calendar itself, or a wrapper around several when the text holds more than one.
QList<icalcomponent *> calendarsOf(icalcomponent *root)
{
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        return { root };
    return childrenOf(root, ICAL_VCALENDAR_COMPONENT);
}

// Events come in tree order, calendar after calendar; the index that editOccurrence() passes on
// counts in this order.
QList<icalcomponent *> eventsOf(icalcomponent *root)
{
    QList<icalcomponent *> events;
    for (icalcomponent *calendar : calendarsOf(root))
        events += childrenOf(calendar, ICAL_VEVENT_COMPONENT);
    return events;
}

// An RDATE alone is enough, so an edit of such an event goes to one occurrence and not to the
// whole event.
bool isRecurring(icalcomponent *event)
{
    return icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)
        || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
}

// Reads a VTIMEZONE that names a zone of the system's database as that zone. The database knows
// the zone's history where a file's copy often holds only today's rule, and libical works out
// each file's copy afresh, which made reading a folder of one-event files slow.
void useSystemZones(icalcomponent *root)
{
    // Only the tree loses these zones. The text keeps its VTIMEZONEs, so an edited file is still
    // written with them.
    for (icalcomponent *calendar : calendarsOf(root)) {
        for (icalcomponent *zone : childrenOf(calendar, ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty *tzid = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
            if (tzid && icaltimezone_get_builtin_timezone(icalproperty_get_tzid(tzid))) {
                // Removing only detaches the component from its parent, so it has to be freed
                // separately.
                icalcomponent_remove_component(calendar, zone);
                icalcomponent_free(zone);
            }
        }
    }
}

// The text parsed as libical reads it, long lines folded first, zones the system knows its own.
IcalComponentPtr parsedTree(const QByteArray &data)
{
    IcalComponentPtr root(icalparser_parse_string(icalendarWithShortLines(data).constData()));
    if (root)
        useSystemZones(root.get());
    return root;
}
// What the edit asks one occurrence to read as; an all-day event is compared by its days.
struct AskedOccurrence {
    // Held by reference, as is the calendar, so both must outlive this object.
    const LocalOccurrenceEdit &edit;
    // The start the read gives the occurrence: a single event's new start, or the start its
    // series gives it.
    QDateTime occurrenceStart;
    bool allDay = false;
    const Calendar &calendar;

    // Timed events are compared in whole seconds, the precision of iCalendar times; milliseconds
    // in the edit would otherwise make a correct result look wrong.
    [[nodiscard]] bool same(const QDateTime &read, const QDateTime &asked) const
    {
        return allDay ? calendar.dateOf(read) == calendar.dateOf(asked)
                      : read.toSecsSinceEpoch() == asked.toSecsSinceEpoch();
    }
    // Matches by the start the series gives, not by the start shown, so an occurrence that was
    // moved is still found.
    [[nodiscard]] bool isOccurrence(const LocalOccurrence &read) const
    {
        return read.eventID == edit.eventID && same(read.occurrenceStart, occurrenceStart);
    }
    [[nodiscard]] bool readsAsAsked(const LocalOccurrence &read) const
    {
        // A title the view shows trimmed is left as written.
        const bool sameTitle = read.title == edit.title || read.title.trimmed() == edit.title;
        return sameTitle && same(read.start, edit.start) && same(read.end, edit.end);
    }
};

// The edited text read again as a file of its own: refused unless every event still reads and
// the occurrence asked for is there once, as asked.
CalendarResult<ICalendarFile> readAsEdited(const QByteArray &text, const AskedOccurrence &asked, const QDateTime &now)
{
    const LocalOccurrenceEdit &edit = asked.edit;
    const auto refused = [&edit] {
        return CalendarResult<ICalendarFile>::failure(
            u"The edit of “%1” was not written, so the file stays as it was: the edited file would not read back as the edit asked."_s
                .arg(edit.title));
    };
    // A parse error's own message is dropped: the user hears that the edit was not written, not
    // that a file is broken.
    CalendarResult<ICalendarFile> parsed = ICalendarFile::parse(text, edit.calendarID);
    if (!parsed.isOk())
        return refused();
    // The window covers both the place the occurrence has in its series and the place it moves to,
    // with a day on each side. An occurrence of 3 May moved to 20 May is looked for from 2 May to
    // 21 May.
    const QDateTime from = std::min(edit.start, asked.occurrenceStart).addDays(-1);
    const QDateTime to = std::max(edit.end, asked.occurrenceStart).addDays(1);
    // A fresh budget, so the check does not depend on what other reads have spent.
    ExpansionBudget budget;
    const QList<LocalOccurrence> read =
        parsed.value().occurrences(from, to, asked.calendar, edit.calendarID, now, budget);
    const auto isAsked = [&asked](const LocalOccurrence &o) { return asked.isOccurrence(o); };
    const auto found = std::find_if(read.cbegin(), read.cend(), isAsked);
    // Counting starts at the first match, so a result other than 1 means that a second entry has
    // the same UID and occurrence start, which is refused too.
    if (found == read.cend() || std::count_if(found, read.cend(), isAsked) != 1 || !asked.readsAsAsked(*found))
        return refused();
    return parsed;
}
} // namespace

ICalendarFile::ICalendarFile(IcalComponentPtr root, QByteArray text)
    : m_root(std::move(root))
    , m_text(std::move(text))
{
}

CalendarResult<ICalendarFile> ICalendarFile::parse(const QByteArray &data, const QString &fileName)
{
    const auto broken = [&fileName](const QString &why) {
        return CalendarResult<ICalendarFile>::failure(u"“%1” could not be read: %2"_s.arg(fileName, why));
    };
    IcalComponentPtr root = parsedTree(data);
    if (!root || calendarsOf(root.get()).isEmpty())
        return broken(u"it holds no iCalendar data."_s);
    for (icalcomponent *event : eventsOf(root.get())) {
        if (!icalcomponent_get_uid(event) || !*icalcomponent_get_uid(event))
            return broken(u"an event has no UID."_s);
        // editOccurrence() dereferences this start without a check, so an event without one must
        // not get past here.
        if (!timeProperty(event, ICAL_DTSTART_PROPERTY))
            return broken(u"the event “%1” has no valid start."_s.arg(QString::fromUtf8(icalcomponent_get_uid(event))));
    }
    // Keeps the data as given, not the copy whose long lines were folded for the parser.
    return ICalendarFile(std::move(root), data);
}

QString ICalendarFile::calendarName() const
{
    // The property name is the outer loop: an X-WR-CALNAME in the second calendar wins over a NAME
    // in the first. A blank name counts as missing.
    for (const char *name : { "X-WR-CALNAME", "NAME" }) {
        for (icalcomponent *calendar : calendarsOf(m_root.get())) {
            if (QString text = textOf(propertyNamed(calendar, name)).trimmed(); !text.isEmpty())
                return text;
        }
    }
    return {};
}

QString ICalendarFile::calendarColor() const
{
    // A color that does not read is passed over like a missing one, so COLOR still gets its turn.
    for (const char *name : { "X-APPLE-CALENDAR-COLOR", "COLOR" }) {
        for (icalcomponent *calendar : calendarsOf(m_root.get())) {
            if (QString hex = calendarColorHex(textOf(propertyNamed(calendar, name))); !hex.isEmpty())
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

bool ICalendarFile::hasTextsPastBounds() const
{
    // UTF-8 has at least as many bytes as UTF-16 has units, so only a long one is converted.
    const auto past = [](const char *text, qsizetype bound) {
        const qsizetype bytes = text ? qsizetype(qstrlen(text)) : 0;
        // With a bound of 100, a text of 60 "ä" has 120 bytes and is converted, but its 60 units
        // are within the bound.
        return bytes > bound && QString::fromUtf8(text, bytes).size() > bound;
    };
    const QList<icalcomponent *> events = eventsOf(m_root.get());
    return std::any_of(events.cbegin(), events.cend(), [&past](icalcomponent *event) {
        return past(icalcomponent_get_summary(event), TextBounds::nameLength)
            || past(icalcomponent_get_location(event), TextBounds::nameLength)
            || past(icalcomponent_get_description(event), TextBounds::noteLength);
    });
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
    OccurrenceEditTarget target;
    icalcomponent *event = nullptr;
    // An override that already exists for this occurrence is edited itself, so no second one is
    // added. If several match, the last is taken.
    for (icalcomponent *exception : series.overrides) {
        if (recurrenceIdOf(exception, series.master, calendar) == occurrence)
            event = exception;
    }
    // A single event has just one occurrence, so it is edited without comparing the edit's
    // occurrence start.
    if (!event && series.master && !isRecurring(series.master)) {
        event = series.master;
    } else if (!event && series.master) {
        // The series must still have an occurrence at this start; otherwise a new override would
        // refer to nothing.
        const std::optional<icaltimetype> original = seriesStartAt(series.master, edit.occurrenceStart, calendar);
        if (!original)
            return CalendarStatus::failure(u"That occurrence of “%1” is no longer in the calendar."_s.arg(edit.title));
        event = series.master;
        target.newOverrideOf = original;
        // The current times are those of this occurrence, not of the master: for a weekly series
        // from 1 May, editing 15 May works with the times of 15 May.
        const OccurrenceSpan span = occurrenceSpan(series.master, series.master, *original, calendar);
        target.currentStart = span.start;
        target.currentEnd = span.end;
    }
    if (!event)
        return CalendarStatus::failure(u"The event “%1” is no longer in the calendar."_s.arg(edit.title));

    // The index counts only events with this UID, and is read before the event is appended. With
    // events A, B and an override of A, the override gets index 1.
    for (icalcomponent *candidate : eventsOf(m_root.get())) {
        if (uid == icalcomponent_get_uid(candidate)) {
            if (candidate == event)
                target.index = target.eventsOfUid.size();
            target.eventsOfUid.append(candidate);
        }
    }
    target.start = *timeProperty(event, ICAL_DTSTART_PROPERTY);
    if (!target.newOverrideOf) {
        const OccurrenceSpan span = occurrenceSpan(event, series.master, target.start, calendar);
        target.currentStart = span.start;
        target.currentEnd = span.end;
    }
    CalendarResult<QByteArray> edited = ICalendarWriteBack::editedText(m_text, target, edit, now, calendar);
    if (!edited.isOk())
        return CalendarStatus::failure(edited.error());
    // A single event takes its occurrence start along when it moves, the others keep theirs. Moved
    // from 9:00 to 14:00, a single event is looked for at 14:00, an occurrence of a series still
    // at 9:00.
    const bool isSingle = event == series.master && !isRecurring(event);
    const AskedOccurrence asked { edit, isSingle ? edit.start : edit.occurrenceStart, bool(target.start.is_date),
                                  calendar };
    // Taking over the parsed file frees the old tree, and event, series and target point into it,
    // so they must not be used after that.
    CalendarResult<ICalendarFile> readBack = readAsEdited(edited.value(), asked, now);
    if (!readBack.isOk())
        return CalendarStatus::failure(readBack.error());
    *this = readBack.takeValue();
    return std::monostate {};
}

QByteArray ICalendarFile::serialize() const
{
    return m_text;
}

QString calendarColorHex(const QString &text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Tried before QColor, which reads eight digits with alpha first. Here the last two digits are
    // alpha and are dropped: "#1e90ffcc" gives "1E90FF".
    static const QRegularExpression hex(u"^#?([0-9A-Fa-f]{6})([0-9A-Fa-f]{2})?$"_s);
    if (const QRegularExpressionMatch match = hex.match(trimmed); match.hasMatch())
        return match.captured(1).toUpper();
    // Names end up here, and so do short forms that QColor knows: "#f00" gives "FF0000".
    const QColor named = QColor::fromString(trimmed);
    if (!named.isValid())
        return {};
    return named.name(QColor::HexRgb).mid(1).toUpper();
}

// A colon is not among the characters left alone, so "a::b@x" becomes "a%3A%3Ab@x" and the id
// cannot hold "::". A percent sign is encoded as well, which makes the way back exact.
QString eventIDOfUid(const QByteArray &uid)
{
    // The bytes as they stand: a UID that is not valid UTF-8 must still lead back to itself.
    return QString::fromLatin1(uid.toPercentEncoding("@+=/"));
}

QByteArray uidOfEventID(const QString &eventID)
{
    // Latin-1 loses nothing here, as an id made by eventIDOfUid() is plain ASCII.
    return QByteArray::fromPercentEncoding(eventID.toLatin1());
}
