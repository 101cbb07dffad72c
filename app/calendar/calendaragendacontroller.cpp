#include "app/calendar/calendaragendacontroller.h"

#include "app/calendar/agendahorizon.h"
#include "app/tasks/taskspokentext.h"
#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/services/calendar/calendardaymaps.h"
#include "core/services/calendar/calendarexternal.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/weekdaynames.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
QString agendaSectionOf(const QDateTime &day)
{
    return Calendar::current().dateOf(day).toString(Qt::ISODate);
}

QDateTime agendaDayOf(const QString &section)
{
    return Calendar::current().startOfDay(QDate::fromString(section, Qt::ISODate));
}

// When an item starts; none for a task without a due date (the distant past, so it comes first).
QDateTime agendaStartOf(const PersistentModel *item)
{
    if (const auto *task = qobject_cast<const TaskItem *>(item))
        return task->dueDate().value_or(QDateTime());
    if (const auto *event = qobject_cast<const ExternalEvent *>(item))
        return event->startDate();
    if (const auto *block = qobject_cast<const SharedBusyBlock *>(item))
        return block->start();
    return {};
}
} // namespace

CalendarAgendaController::CalendarAgendaController(QObject *parent)
    : QObject(parent)
    , m_rows(this)
    , m_horizonDays(AgendaHorizon::initialDays)
{
    m_rows.addRole<PersistentModel>("timeLabel", [](const PersistentModel &item) {
        const QDateTime start = agendaStartOf(&item);
        if (!start.isValid())
            return QString();
        const Calendar calendar = Calendar::current();
        return DateHelpers::shortTime(calendar.timeOf(start), calendar.locale());
    });
}

void CalendarAgendaController::setAnchor(const QDateTime &anchor)
{
    if (anchor == m_anchor)
        return;
    const bool first = !m_anchor.isValid();
    m_anchor = anchor;
    Q_EMIT anchorChanged();
    if (!first)
        setHorizon(AgendaHorizon::initialDays);
    rebuild();
}

void CalendarAgendaController::setTasksByDay(const QVariant &map)
{
    m_tasksByDay = map;
    Q_EMIT mapsChanged();
    rebuild();
}

void CalendarAgendaController::setExternalByDay(const QVariant &map)
{
    m_externalByDay = map;
    Q_EMIT mapsChanged();
    rebuild();
}

void CalendarAgendaController::setBusyByDay(const QVariant &map)
{
    m_busyByDay = map;
    Q_EMIT mapsChanged();
    rebuild();
}

void CalendarAgendaController::setMaxHorizon(int days)
{
    if (days == m_maxHorizon)
        return;
    m_maxHorizon = days;
    Q_EMIT horizonChanged();
    rebuild();
}

QString CalendarAgendaController::emptyMessage() const
{
    return tr("Tasks and calendar events from %1 onward will appear here.")
        .arg(DateHelpers::taskDueLabel(m_anchor, false).toLower());
}

void CalendarAgendaController::loadMore()
{
    setHorizon(AgendaHorizon::grown(m_horizonDays, m_maxHorizon));
    rebuild();
}

CalendarAgendaController::ItemKind CalendarAgendaController::kindOf(const QObject *item)
{
    if (qobject_cast<const TaskItem *>(item))
        return ItemKind::Task;
    if (qobject_cast<const ExternalEvent *>(item))
        return ItemKind::Event;
    if (qobject_cast<const SharedBusyBlock *>(item))
        return ItemKind::Busy;
    return ItemKind::None;
}

QList<QObject *> CalendarAgendaController::allDayItems(const QString &section) const
{
    const QList<PersistentModel *> records = allDayRecords(agendaDayOf(section));
    return { records.cbegin(), records.cend() };
}

QString CalendarAgendaController::weekdayLabel(const QString &section) const
{
    const Calendar calendar = Calendar::current();
    const QDate day = QDate::fromString(section, Qt::ISODate);
    const QDate today = calendar.dateOf(Clock::now());
    if (day == today)
        return tr("Today");
    if (day == today.addDays(1))
        return tr("Tomorrow");
    return WeekdayNames::name(calendar, Calendar::weekday(day), QLocale::LongFormat);
}

QString CalendarAgendaController::dateLabel(const QString &section) const
{
    const Calendar calendar = Calendar::current();
    const QDate day = QDate::fromString(section, Qt::ISODate);
    if (day.year() == calendar.dateOf(Clock::now()).year())
        return calendar.locale().toString(day, u"MMM d"_s);
    return DateHelpers::mediumDate(day, calendar.locale());
}

bool CalendarAgendaController::isToday(const QString &section) const
{
    return QDate::fromString(section, Qt::ISODate) == Calendar::current().dateOf(Clock::now());
}

QString CalendarAgendaController::eventDetailLine(const QObject *item)
{
    const auto *event = qobject_cast<const ExternalEvent *>(item);
    if (!event)
        return {};
    const QString calendar = CalendarExternal::calendarName(*event);
    return event->location().isEmpty() ? calendar : tr("%1 \u00B7 %2").arg(calendar, event->location());
}

QString CalendarAgendaController::spokenNameOf(const QObject *item)
{
    if (const auto *task = qobject_cast<const TaskItem *>(item))
        return task->title().isEmpty() ? tr("Untitled") : task->title();
    if (const auto *event = qobject_cast<const ExternalEvent *>(item))
        return event->title();
    return kindOf(item) == ItemKind::Busy ? tr("Busy, details private") : QString();
}

QString CalendarAgendaController::spokenDescriptionOf(const QObject *item)
{
    if (const auto *task = qobject_cast<const TaskItem *>(item))
        return TaskSpokenText::description(*task, true);
    return eventDetailLine(item);
}

bool CalendarAgendaController::hasItems(const QDateTime &day) const
{
    return !m_tasksByDay.value<CalendarDayMaps::TasksByDay>().value(day).isEmpty()
        || !m_externalByDay.value<CalendarDayMaps::ExternalByDay>().value(day).isEmpty()
        || !m_busyByDay.value<CalendarDayMaps::BusyByDay>().value(day).isEmpty();
}

QList<PersistentModel *> CalendarAgendaController::allDayRecords(const QDateTime &day) const
{
    QList<PersistentModel *> items;
    for (TaskItem *task : m_tasksByDay.value<CalendarDayMaps::TasksByDay>().value(day))
        if (!task->hasDueTime())
            items.append(task);
    for (ExternalEvent *event : m_externalByDay.value<CalendarDayMaps::ExternalByDay>().value(day))
        if (event->isAllDay())
            items.append(event);
    for (SharedBusyBlock *block : m_busyByDay.value<CalendarDayMaps::BusyByDay>().value(day))
        if (!block->hasTime())
            items.append(block);
    return items;
}

QList<PersistentModel *> CalendarAgendaController::timedItems(const QDateTime &day) const
{
    QList<PersistentModel *> items;
    for (TaskItem *task : m_tasksByDay.value<CalendarDayMaps::TasksByDay>().value(day))
        if (task->hasDueTime())
            items.append(task);
    for (ExternalEvent *event : m_externalByDay.value<CalendarDayMaps::ExternalByDay>().value(day))
        if (!event->isAllDay())
            items.append(event);
    for (SharedBusyBlock *block : m_busyByDay.value<CalendarDayMaps::BusyByDay>().value(day))
        if (block->hasTime())
            items.append(block);
    // Items starting together keep their kinds' order: tasks, events, busy blocks. Each start is
    // read once, as a crowded day holds many thousands; one without a start comes first.
    QList<std::pair<qint64, PersistentModel *>> byStart;
    byStart.reserve(items.size());
    for (PersistentModel *item : std::as_const(items)) {
        const QDateTime start = agendaStartOf(item);
        byStart.append({ start.isValid() ? start.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(), item });
    }
    std::stable_sort(byStart.begin(), byStart.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < byStart.size(); ++i)
        items[i] = byStart[i].second;
    return items;
}

void CalendarAgendaController::setHorizon(int days)
{
    if (days == m_horizonDays)
        return;
    m_horizonDays = days;
    Q_EMIT horizonChanged();
}

void CalendarAgendaController::rebuild()
{
    if (!m_anchor.isValid())
        return;
    const auto hasItems = [this](const QDateTime &day) { return this->hasItems(day); };
    setHorizon(AgendaHorizon::reachingFirstItem(m_anchor, m_horizonDays, m_maxHorizon, hasItems));
    QList<ListRow> rows;
    for (const QDateTime &day : AgendaHorizon::populatedDays(m_anchor, m_horizonDays, hasItems)) {
        const QString section = agendaSectionOf(day);
        rows.append(ListRow::header(section, {}, {}, int(allDayRecords(day).size()), false));
        for (PersistentModel *item : timedItems(day))
            rows.append(ListRow::of(item, section));
    }
    const bool wasEmpty = isEmpty();
    m_rows.setRows(rows);
    ++m_revision;
    Q_EMIT revisionChanged();
    if (wasEmpty != isEmpty())
        Q_EMIT emptyChanged();
}
