/*
 * Maps session progress to a growth stage and a stage to its translated name.
 */
#include "core/services/focus/grovegrowth.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

int GroveGrowth::stage(double progress, int totalMinutes)
{
    // With 25 minutes there are 3 steps: progress 0.5 gives 1.5, cut to 1, so stage 3. Full
    // progress would give 3 but is held at 2, so stage 4.
    const int steps = totalMinutes < 15 ? 2 : totalMinutes < 30 ? 3 : totalMinutes < 50 ? 4 : 5;
    const double reached = std::clamp(std::trunc(progress * steps), 0.0, double(steps - 1));
    return 2 + int(reached);
}

QString GroveGrowth::stageName(int stage)
{
    static const char *const names[] {
        QT_TRANSLATE_NOOP("GroveGrowth", "Seed"),     QT_TRANSLATE_NOOP("GroveGrowth", "Sprout"),
        QT_TRANSLATE_NOOP("GroveGrowth", "Seedling"), QT_TRANSLATE_NOOP("GroveGrowth", "Young"),
        QT_TRANSLATE_NOOP("GroveGrowth", "Mature"),   QT_TRANSLATE_NOOP("GroveGrowth", "Flourishing"),
        QT_TRANSLATE_NOOP("GroveGrowth", "Grand"),
    };
    // Out-of-range stages take the nearest name.
    return QCoreApplication::translate("GroveGrowth", names[std::clamp(stage, 0, int(std::size(names)) - 1)]);
}
