#include "widgets/todaywidgetcontroller.h"

#include "core/support/theme/prioritypalette.h"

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
    // Only the counts tell how many tasks there are: the rest of the list is simply left out.
    const bool medium = isMedium();
    QList<TodayTaskRow> rows;
    for (const WidgetSnapshot::Task &task : snapshot().todayTasks.mid(0, medium ? 5 : 3)) {
        rows.append({ task.title, medium ? task.timeLabel.value_or(QString()) : QString(), task.isOverdue,
                      priorityColor(task.priority) });
    }
    return rows;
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
