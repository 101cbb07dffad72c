#pragma once

#include "core/models/calendarmode.h"

#include <QList>
#include <chrono>

class QQuickItem;
class QQuickWindow;

// The calendar section's view of each mode, as the window builds it: at its first showing, or
// hidden, ahead of it, one after another in slices between frames.

// The loader of each mode's view, by the mode; none before the section is built.
[[nodiscard]] QList<QQuickItem *> calendarModeLoaders(QQuickWindow &window);
// Whether the loader's view is built, and whether it is being built.
[[nodiscard]] bool isModeViewBuilt(const QQuickItem *loader);
[[nodiscard]] bool isModeViewBuilding(const QQuickItem *loader);

// Runs the loop until what the views' building started is done: the window's engine makes no
// object in slices any more, and a frame was drawn since, as a view built hidden lays out its days
// (and builds what they show) as the frame is prepared. False when `limit` passed first.
bool waitForBuildsDone(QQuickWindow &window, std::chrono::milliseconds limit);
// Runs the loop until the mode's view is built and its building is done. False when `limit`
// passed first.
bool waitForModeViewBuilt(QQuickWindow &window, CalendarMode mode, std::chrono::milliseconds limit);
// Runs the loop until every mode's view is built and its building is done, however busy the host:
// the calendar builds the next view ahead only once the last is done and while it shows. False
// when `limit` passed first.
bool waitForEveryModeViewBuilt(QQuickWindow &window, std::chrono::milliseconds limit);
