/*
 * Turns a typed title and a calendar slot into an Inbox task, and words the slot for display.
 * create checks its input before it touches the store, then gets the Inbox, inserts the task and
 * logs it.
 */
#include "core/services/calendar/calendarquickcreate.h"

#include "core/models/taskitem.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/tasks/taskservice.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>

namespace {
// dateLabel writes this length out as "1h" in its translated text, so the two have to change
// together.
constexpr int slotMinutes = 60;
}

TaskItem *CalendarQuickCreate::create(const QString &title, const QDateTime &date, bool hasTime, ModelContext &context,
                                      LocalAccount &localAccount)
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty() || !date.isValid())
        return nullptr;
    // Comes after the input checks, so a blank title doesn't seed the store.
    TaskList *inbox = TaskService::ensureSeedData(context, localAccount);
    if (!inbox)
        return nullptr;
    // An all-day task is due at the start of its day; only the hasTime flag tells it from a slot
    // at midnight.
    const QDateTime due = hasTime ? date : Calendar::current().startOfDay(date);
    auto *task = new TaskItem(trimmed, QString(), due, hasTime, 0, inbox, 0);
    if (hasTime)
        task->setDurationMinutes(slotMinutes);
    context.insert(task);
    // Comes last because logging also saves the task, which by now has its due date and duration.
    ActivityLogger::logTask(*task, ActivityLogger::Action::created, QString(), context);
    return task;
}

QString CalendarQuickCreate::dateLabel(const QDateTime &date, bool hasTime)
{
    const Calendar calendar = Calendar::current();
    const QLocale locale = calendar.locale();
    QString day = DateHelpers::mediumDate(calendar.dateOf(date), locale);
    if (!hasTime)
        return day;
    //: A new task's slot: its date, its time and its length of one hour.
    return QCoreApplication::translate("CalendarQuickCreate", "%1, %2 \u00B7 1h")
        .arg(day, DateHelpers::shortTime(calendar.timeOf(date), locale));
}
