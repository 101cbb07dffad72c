/*
 * Turns a progress fraction and a length in minutes into a growth stage from 2 to 6, and a stage
 * into its name.
 */
#include "grovegrowth.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

int GroveGrowth::stage(double progress, int totalMinutes)
{
    const int steps = totalMinutes < 15 ? 2 : totalMinutes < 30 ? 3 : totalMinutes < 50 ? 4 : 5;
    // Progress 1.0 would land one step past the end, hence the clamp; 25 minutes at 0.5 gives
    // trunc(1.5) = 1, stage 3.
    const double reached = std::clamp(std::trunc(progress * steps), 0.0, double(steps - 1));
    return 2 + int(reached);
}

QString GroveGrowth::stageName(int stage)
{
    static const QStringList names { u"Seed"_s,   u"Sprout"_s,      u"Seedling"_s, u"Young"_s,
                                     u"Mature"_s, u"Flourishing"_s, u"Grand"_s };
    return names.at(std::clamp(stage, 0, int(names.size()) - 1));
}
