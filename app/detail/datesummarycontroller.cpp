/*
 * Turns the shown task's stored dates into the texts of the date button, its tooltips and the
 * footer. Nothing is kept between calls: each getter reads task() anew, and those that word
 * relative days or overdue also take the current calendar. Without a task they fall back to an
 * empty result, false or, for the button's name, the bare label. The getters build on one another,
 * so rewording summaryText() also changes buttonName(), and rewording startTooltip() changes the
 * footer.
 */
#include "app/detail/datesummarycontroller.h"

#include "core/models/taskitem.h"
#include "core/services/tasks/taskactions.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"

DateSummaryController::DateSummaryController(ModelContext &context, QObject *parent)
    : TaskSection(context, parent)
{
}

QString DateSummaryController::summaryText() const
{
    if (!task())
        return {};
    const Calendar calendar = Calendar::current();
    if (task()->dueDate())
        return DateHelpers::taskDueLabel(*task()->dueDate(), task()->hasDueTime(), calendar);
    // Reached only without a due date, so a task with both dates shows the due one here.
    if (task()->startDate())
        return tr("Starts %1").arg(DateHelpers::taskDueLabel(*task()->startDate(), false, calendar));
    return tr("Set date");
}

QString DateSummaryController::buttonName() const
{
    if (!task())
        return tr("Date and reminders");
    //: The date button's name for a screen reader: "Date and reminders: Tomorrow, 5 PM".
    return tr("Date and reminders: %1").arg(summaryText());
}

bool DateSummaryController::overdue() const
{
    return task() && task()->isOverdue(Calendar::current());
}

QString DateSummaryController::startTooltip() const
{
    if (!task() || !task()->startDate())
        return {};
    return tr("Starts %1").arg(DateHelpers::taskDueLabel(*task()->startDate(), false, Calendar::current()));
}

QString DateSummaryController::durationTooltip() const
{
    // An unset duration counts as 0, so the dereference below always finds a value.
    if (!task() || task()->durationMinutes().value_or(0) <= 0)
        return {};
    return tr("Duration %1").arg(TaskActions::durationLabel(*task()->durationMinutes()));
}

QStringList DateSummaryController::footerLines() const
{
    if (!task())
        return {};
    QStringList lines { tr("Created %1").arg(DateHelpers::mediumDateTime(task()->createdAt())) };
    if (const QString start = startTooltip(); !start.isEmpty())
        lines.append(start);
    if (task()->isCompleted() && task()->completedAt()) {
        const QString done = DateHelpers::mediumDateTime(*task()->completedAt());
        lines.append(task()->wontDo() ? tr("Marked won't do %1").arg(done) : tr("Completed %1").arg(done));
    }
    return lines;
}
