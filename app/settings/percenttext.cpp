#include "app/settings/percenttext.h"

#include <QCoreApplication>
#include <cmath>

QString PercentText::of(double fraction)
{
    // Rounded from the nearest ten-thousandth, so 0.125 stored as 0.12499… still reads 13.
    const double percent = std::round(fraction * 10000.0) / 100.0;
    return QCoreApplication::translate("PercentText", "%1%").arg(qint64(std::round(percent)));
}
