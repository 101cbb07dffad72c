/*
 * Derives what the Today widget shows from the current snapshot, computing it anew at each call
 * and keeping no copy. The widget's size decides the number of rows and whether they carry a time.
 */
#include "widgets/todaywidgetcontroller.h"

#include "core/support/theme/prioritypalette.h"

#include <algorithm>

using namespace Qt::StringLiterals;

TodayWidgetController::TodayWidgetController(LinkOpener openLink, QObject *parent)
    : WidgetViewController(WidgetKind::Today, std::move(openLink), parent)
{
}

QString TodayWidgetController::lateNote() const
{
    return overdueCount() >= 1 ? tr("%1 late").arg(overdueCount()) : QString();
}

QList<TodayTaskRow> TodayWidgetController::taskRows() const
{
    const bool medium = isMedium();
    QList<TodayTaskRow> rows;
    for (const WidgetSnapshot::Task &task : snapshot().todayTasks.mid(0, rowLimit())) {
        rows.append({ task.title, medium ? task.timeLabel.value_or(QString()) : QString(), task.isOverdue,
                      priorityColor(task.priority) });
    }
    return rows;
}

QString TodayWidgetController::moreText() const
{
    // The snapshot lists the first few of the day's tasks; its counts tell how many there are.
    const WidgetSnapshot &shown = snapshot();
    // The larger figure wins, so counts lower than the list can't make the rest negative. With 5
    // tasks listed, 7 due today and 2 overdue, this is 9; a small widget shows 3 and says "+6
    // more".
    const qint64 all = std::max<qint64>(shown.todayTasks.size(), shown.todayCount + shown.overdueCount);
    const qint64 left = all - std::min<qint64>(shown.todayTasks.size(), rowLimit());
    return left > 0 ? tr("+%1 more").arg(left) : QString();
}

QVariantList TodayWidgetController::rows() const
{
    QVariantList rows;
    for (const TodayTaskRow &row : taskRows())
        rows.append(QVariant::fromValue(row));
    return rows;
}

QColor TodayWidgetController::priorityColor(qint64 priority)
{
    return PriorityPalette::color(priority);
}
