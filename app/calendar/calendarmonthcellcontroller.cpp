#include "app/calendar/calendarmonthcellcontroller.h"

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

CalendarMonthCellController::CalendarMonthCellController(QObject *parent)
    : QObject(parent)
{
}

CalendarMonthCellController::CalendarMonthCellController(ModelContext &context, QObject *parent)
    : QObject(parent)
    , m_context(&context)
{
}

void CalendarMonthCellController::classBegin()
{
    m_context = &ViewServices::of(this).context();
}

void CalendarMonthCellController::setDay(const QDateTime &day)
{
    if (day == m_day)
        return;
    m_day = day;
    Q_EMIT dayChanged();
    Q_EMIT itemsChanged();
}

void CalendarMonthCellController::setTasksByDay(const QVariant &map)
{
    m_tasksByDay = map;
    Q_EMIT itemsChanged();
}

void CalendarMonthCellController::setExternalByDay(const QVariant &map)
{
    m_externalByDay = map;
    Q_EMIT itemsChanged();
}

CalendarMonthCellController::DayContent CalendarMonthCellController::content() const
{
    DayContent content { m_tasksByDay.value<CalendarDayMaps::TasksByDay>().value(m_day),
                         m_externalByDay.value<CalendarDayMaps::ExternalByDay>().value(m_day),
                         {} };
    content.items = MonthGridGeometry::cellItems(content.tasks.size(), content.events.size());
    return content;
}

void CalendarMonthCellController::setAllTasks(const QVariantList &tasks)
{
    m_allTasks = tasks;
    Q_EMIT allTasksChanged();
}

QList<QObject *> CalendarMonthCellController::shownTasks() const
{
    const DayContent content = this->content();
    return { content.tasks.cbegin(), content.tasks.cbegin() + content.items.shownTasks };
}

QList<QObject *> CalendarMonthCellController::shownEvents() const
{
    const DayContent content = this->content();
    return { content.events.cbegin(), content.events.cbegin() + content.items.shownEvents };
}

int CalendarMonthCellController::overflowCount() const
{
    return content().items.overflow;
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
    const DayContent content = this->content();
    if (!content.tasks.isEmpty())
        parts.append(tr("%n task(s)", nullptr, int(content.tasks.size())));
    if (!content.events.isEmpty())
        parts.append(tr("%n event(s)", nullptr, int(content.events.size())));
    return parts.join(QStringLiteral(", "));
}

bool CalendarMonthCellController::drop(const QString &dragText)
{
    if (!m_context)
        return false;
    const QList<TaskItem *> dragged = TaskDragPayload::decode(dragText, *m_context);
    if (dragged.isEmpty())
        return false;
    TaskItem *task = dragged.first();
    if (std::none_of(m_allTasks.cbegin(), m_allTasks.cend(),
                     [task](const QVariant &shown) { return shown.value<QObject *>() == task; }))
        return false;
    CalendarScheduler::reschedule(*task, Calendar::current().dateOf(m_day), *m_context);
    return true;
}
