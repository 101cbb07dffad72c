/*
 * Works out what one day cell shows from the day, the two day maps and the room the view measured.
 * readItems looks the day up in the maps, MonthGridGeometry splits the found items into shown ones
 * and a rest, and showItems puts the shown ones into the two models. A new room takes a shorter
 * way: it splits the lists already held again, without reading the maps. In both cases the models
 * are refilled only when the outcome differs, and itemsChanged follows.
 */
#include "app/calendar/calendarmonthcellcontroller.h"

#include "app/calendar/calendarrecords.h"
#include "app/calendar/monthgridgeometry.h"
#include "app/viewservices.h"
#include "core/models/externalevent.h"
#include "core/models/taskitem.h"
#include "core/services/calendar/calendardaymaps.h"
#include "core/services/calendar/calendarscheduler.h"
#include "core/services/tasks/taskdragpayload.h"
#include "platform/calendar.h"

#include <QStringList>
#include <algorithm>

// Leaves both service pointers null until classBegin; drop() refuses to work without them.
CalendarMonthCellController::CalendarMonthCellController(QObject *parent)
    : QObject(parent)
{
}

CalendarMonthCellController::CalendarMonthCellController(ModelContext &context, const CalendarRecords &records,
                                                         QObject *parent)
    : QObject(parent)
    , m_context(&context)
    , m_records(&records)
{
}

// The QML engine calls this before it assigns the object's properties, so the services are in
// place by the time bindings run.
void CalendarMonthCellController::classBegin()
{
    ViewServices &services = ViewServices::of(this);
    m_context = &services.context();
    m_records = &services.calendarRecords();
}

// itemsChanged goes out once either way: readItems emits it when the new day's items differ, and
// this method does when they do not, as when moving between two empty days. isCurrent compares
// both days, so it is announced here and in setCurrentDay.
void CalendarMonthCellController::setDay(const QDateTime &day)
{
    if (day == m_day)
        return;
    m_day = day;
    Q_EMIT dayChanged();
    Q_EMIT isCurrentChanged();
    // The spoken label names the day: it changes whatever the items do.
    if (!readItems())
        Q_EMIT itemsChanged();
}

void CalendarMonthCellController::setCurrentDay(const QDateTime &day)
{
    if (day == m_currentDay)
        return;
    m_currentDay = day;
    Q_EMIT currentDayChanged();
    Q_EMIT isCurrentChanged();
}

void CalendarMonthCellController::setTasksByDay(const QVariant &map)
{
    if (CalendarDayMaps::isHeld<CalendarDayMaps::TasksByDay>(m_tasksByDay, map))
        return;
    m_tasksByDay = map;
    Q_EMIT mapsChanged();
    readItems();
}

void CalendarMonthCellController::setExternalByDay(const QVariant &map)
{
    if (CalendarDayMaps::isHeld<CalendarDayMaps::ExternalByDay>(m_externalByDay, map))
        return;
    m_externalByDay = map;
    Q_EMIT mapsChanged();
    readItems();
}

// Each of the two setters passes the other number on unchanged, so that setRoom compares and
// stores the room as a whole.
void CalendarMonthCellController::setChipRoom(int chips)
{
    setRoom({ .chips = chips, .chipsBesideCount = m_room.chipsBesideCount });
}

void CalendarMonthCellController::setChipRoomBesideCount(int chips)
{
    setRoom({ .chips = m_room.chips, .chipsBesideCount = chips });
}

void CalendarMonthCellController::setRoom(MonthGridGeometry::CellRoom room)
{
    if (m_room == room)
        return;
    m_room = room;
    Q_EMIT roomChanged();
    const MonthGridGeometry::CellItems items =
        MonthGridGeometry::cellItems(m_content.tasks.size(), m_content.events.size(), m_room);
    // A changed room that gives the same split leaves the models, and with them the chips, alone.
    if (items == m_content.items)
        return;
    m_content.items = items;
    showItems();
}

// The lists are compared by pointer and order: a reordered day counts as changed, an edit inside a
// task does not. A day absent from a map, or a variant that holds no such map, gives an empty
// list. The day has to equal the map's key exactly.
bool CalendarMonthCellController::readItems()
{
    QList<TaskItem *> tasks = m_tasksByDay.value<CalendarDayMaps::TasksByDay>().value(m_day);
    QList<ExternalEvent *> events = m_externalByDay.value<CalendarDayMaps::ExternalByDay>().value(m_day);
    if (tasks == m_content.tasks && events == m_content.events)
        return false;
    // The sizes are read before the moves below empty the local lists.
    m_content.items = MonthGridGeometry::cellItems(tasks.size(), events.size(), m_room);
    m_content.tasks = std::move(tasks);
    m_content.events = std::move(events);
    showItems();
    return true;
}

void CalendarMonthCellController::showItems()
{
    // first() needs a count no larger than the list. That holds because the split is always
    // computed from the sizes of these same lists, so lists and split must be updated together
    // before this call.
    m_shownTasks.setRows(ListRow::ofEach(m_content.tasks.first(m_content.items.shownTasks)));
    m_shownEvents.setRows(ListRow::ofEach(m_content.events.first(m_content.items.shownEvents)));
    Q_EMIT itemsChanged();
}

int CalendarMonthCellController::overflowCount() const
{
    return m_content.items.overflow;
}

QString CalendarMonthCellController::overflowText() const
{
    return tr("+%1 more").arg(overflowCount());
}

bool CalendarMonthCellController::isToday() const
{
    return m_day.isValid() && Calendar::current().isInToday(m_day);
}

bool CalendarMonthCellController::isFirstOfMonth() const
{
    return Calendar::current().dateOf(m_day).day() == 1;
}

// In English, 1 April reads "April", but "1" while it is today; 14 April reads "14". Today's
// number is written by the calendar's locale.
QString CalendarMonthCellController::dayLabel() const
{
    const Calendar calendar = Calendar::current();
    const QDate date = calendar.dateOf(m_day);
    if (isFirstOfMonth() && !isToday())
        return calendar.locale().standaloneMonthName(date.month(), QLocale::LongFormat);
    return isToday() ? calendar.locale().toString(date.day()) : QString::number(date.day());
}

QString CalendarMonthCellController::spokenLabel() const
{
    if (!m_day.isValid())
        return {};
    const Calendar calendar = Calendar::current();
    const QString date = calendar.locale().toString(calendar.dateOf(m_day), QLocale::LongFormat);
    QStringList parts { isToday() ? tr("Today, %1").arg(date) : date };
    // Counts the day's whole list, not the chips: with five tasks of which three are shown, the
    // label says five. A kind with no items is left out.
    if (const int tasks = int(m_content.tasks.size()); tasks > 0)
        parts.append(tr("%n task(s)", nullptr, tasks));
    if (const int events = int(m_content.events.size()); events > 0)
        parts.append(tr("%n event(s)", nullptr, events));
    return parts.join(QStringLiteral(", "));
}

bool CalendarMonthCellController::drop(const QString &dragText)
{
    if (!m_context || !m_records)
        return false;
    const QList<TaskItem *> dragged = TaskDragPayload::decode(dragText, *m_context);
    if (dragged.isEmpty())
        return false;
    TaskItem *task = dragged.first();
    // The text may name a task that exists in the model context but is not among the calendar's
    // records; such a drop is refused.
    if (!m_records->tasks().contains(task))
        return false;
    // The cell's own lists are not touched here; they change when new maps are set.
    CalendarScheduler::reschedule(*task, Calendar::current().dateOf(m_day), *m_context);
    return true;
}
