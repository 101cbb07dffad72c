#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where widgets go on the desktop: a new one in the next free place, one that changes its size
// into free space beside where it was. Rectangles are in screen coordinates; `area` is the part
// of the screen windows may take.
namespace DeskPlaces {
// Where a new widget of that size goes in the area: the first place, in columns from the
// top-right corner leftwards, that keeps a margin to every taken rectangle; when the area is
// full, a step down and left from its top-right corner for each widget already placed.
[[nodiscard]] QPoint freePosition(const QRect &area, const QList<QRect> &taken, QSize size);

// Where a widget at `current` goes when it takes the new size: it keeps the corner nearest its
// place that lets it lie in the area without covering a taken rectangle; when no corner does,
// the nearest free place beside the others or the area's edges; when the area is full, its
// top-left corner moved just far enough to keep it in the area.
[[nodiscard]] QPoint resizedPosition(const QRect &area, const QList<QRect> &taken, const QRect &current, QSize size);
} // namespace DeskPlaces
