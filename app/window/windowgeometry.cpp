#include "app/window/windowgeometry.h"

WindowGeometry::Fitted WindowGeometry::fit(QSize wanted, QSize minimum, const QRect &available)
{
    const QSize room = available.size();
    const QSize smallest = minimum.boundedTo(room);
    const QSize size = wanted.boundedTo(room).expandedTo(smallest);
    QRect geometry({}, size);
    geometry.moveCenter(available.center());
    return { geometry, smallest };
}
