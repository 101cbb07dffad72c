/*
 * Supplies the hour gutter's labels and works out scroll positions for the day grid, without
 * keeping any state. The scroll methods only return a position for the caller to apply, and each
 * holds it between 0 and the day's height less the viewport's.
 */
#include "app/calendar/calendartimelinecontroller.h"

#include "app/calendar/calendardaycontroller.h"
#include "core/services/calendar/calendarscheduler.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <algorithm>

using namespace Qt::StringLiterals;

CalendarTimelineController::CalendarTimelineController(QObject *parent)
    : QObject(parent)
{
}

QStringList CalendarTimelineController::hourLabels()
{
    const Calendar calendar = Calendar::current();
    const QLocale locale = calendar.locale();
    // The locale's own hour: "3 PM" where the clock has twelve hours, "15" where it has 24.
    const bool twelveHours = locale.timeFormat(QLocale::ShortFormat).contains(u"a"_s, Qt::CaseInsensitive);
    const QDate today = calendar.dateOf(Clock::now());
    // Midnight's empty label comes first, so each label's index is its hour: index 15 holds "3 PM"
    // or "15".
    QStringList labels { QString() };
    for (int hour = 1; hour < 24; ++hour) {
        const QTime time = calendar.timeOf(CalendarScheduler::place(today, hour, 0));
        labels.append(locale.toString(time, twelveHours ? u"h AP"_s : u"HH"_s));
    }
    return labels;
}

double CalendarTimelineController::hourHeight()
{
    return CalendarDayController::hourHeight;
}

double CalendarTimelineController::initialScrollY(qint64 dayStartHour, double viewportHeight)
{
    const double top = double(std::clamp<qint64>(dayStartHour, 0, 23)) * CalendarDayController::hourHeight;
    // A viewport higher than the day makes the difference negative; the outer max then gives 0.
    return std::max(0.0, std::min(top, CalendarDayController::dayHeight - viewportHeight));
}

double CalendarTimelineController::pagedScrollY(double scrollY, double viewportHeight, int pages)
{
    // At least one hour, so paging still moves a low viewport: one 1.5 hours high scrolls a whole
    // hour, not half.
    const double page = std::max(CalendarDayController::hourHeight, viewportHeight - CalendarDayController::hourHeight);
    return std::clamp(scrollY + pages * page, 0.0, std::max(0.0, CalendarDayController::dayHeight - viewportHeight));
}

double CalendarTimelineController::revealedScrollY(double scrollY, double viewportHeight, double y, double height)
{
    // Capping the height keeps the lower bound below from passing y, as std::clamp requires. With
    // a viewport of 400 and a block at 600 that is 100 high, the bounds are 300 and 600: 0 becomes
    // 300, 450 stays, 700 becomes 600.
    const double shown = std::min(height, viewportHeight);
    const double wanted = std::clamp(scrollY, y + shown - viewportHeight, y);
    return std::clamp(wanted, 0.0, std::max(0.0, CalendarDayController::dayHeight - viewportHeight));
}
