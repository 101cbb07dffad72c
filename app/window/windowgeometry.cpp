/*
 * Cuts the sizes to the room inside the frame, then centres window and frame as one.
 */
#include "app/window/windowgeometry.h"

WindowGeometry::Fitted WindowGeometry::fit(QSize wanted, QSize minimum, const QRect &available, const QMargins &frame)
{
    const QSize room = available.marginsRemoved(frame).size().expandedTo({ 0, 0 });
    const QSize smallest = minimum.boundedTo(room);
    // Wanted 300 with minimum 400 in a room of 350 gives 350.
    const QSize size = wanted.boundedTo(room).expandedTo(smallest);
    QRect framed({}, size.grownBy(frame));
    framed.moveCenter(available.center());
    return { framed.marginsRemoved(frame), smallest };
}
