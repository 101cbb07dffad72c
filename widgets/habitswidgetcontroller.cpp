/*
 * Counts the snapshot's completed habits and shapes them for display. The overall progress and
 * both count texts go through done(), which applies isComplete(), the same test that gives a row
 * its checkmark, so totals and rows agree. Nothing is cached: each call works from the current
 * snapshot.
 */
#include "widgets/habitswidgetcontroller.h"

#include "core/support/colorhex.h"

#include <algorithm>

using namespace Qt::StringLiterals;

HabitsWidgetController::HabitsWidgetController(LinkOpener openLink, QObject *parent)
    : WidgetViewController(WidgetKind::Habits, std::move(openLink), parent)
{
}

bool HabitsWidgetController::isComplete(const WidgetSnapshot::Habit &habit)
{
    return habit.doneToday >= habit.targetToday;
}

double HabitsWidgetController::progressOf(const WidgetSnapshot::Habit &habit)
{
    // The floor of 1 avoids dividing by a target of 0. 5 of 8 gives 0.625, and 3 of 2 gives 1.5,
    // uncapped.
    return double(habit.doneToday) / double(std::max<qint64>(habit.targetToday, 1));
}

qint64 HabitsWidgetController::done() const
{
    return std::count_if(snapshot().habits.cbegin(), snapshot().habits.cend(), &HabitsWidgetController::isComplete);
}

double HabitsWidgetController::progress() const
{
    return double(done()) / double(std::max<qsizetype>(snapshot().habits.size(), 1));
}

QString HabitsWidgetController::doneText() const
{
    return tr("%1/%2").arg(done()).arg(snapshot().habits.size());
}

QString HabitsWidgetController::doneHeaderText() const
{
    return tr("%1/%2 done").arg(done()).arg(snapshot().habits.size());
}

QList<HabitWidgetRow> HabitsWidgetController::habitRows() const
{
    QList<HabitWidgetRow> rows;
    // At most four rows, in the snapshot's order, and fewer when there are fewer habits; done()
    // and the count texts still cover the whole list.
    for (const WidgetSnapshot::Habit &habit : snapshot().habits.mid(0, 4)) {
        rows.append({ habit.name, ColorHex::color(habit.colorHex), progressOf(habit),
                      isComplete(habit) ? u"checkmark"_s : habit.icon,
                      habit.targetToday >= 2 ? tr("%1/%2").arg(habit.doneToday).arg(habit.targetToday) : QString(),
                      habit.streakDays >= 1 ? QString::number(habit.streakDays) : QString() });
    }
    return rows;
}

QVariantList HabitsWidgetController::rows() const
{
    QVariantList rows;
    for (const HabitWidgetRow &row : habitRows())
        rows.append(QVariant::fromValue(row));
    return rows;
}
