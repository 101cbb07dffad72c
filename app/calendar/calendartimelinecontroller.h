#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class SettingsStore;

// The C++ side of the week and day timeline itself: the labels of its hour gutter and where the
// grid starts scrolled to. Each day's own part is a CalendarDayController.
class CalendarTimelineController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The 24 hour labels, the locale's hour form; midnight's is empty.
    Q_PROPERTY(QStringList hourLabels READ hourLabels CONSTANT)
    Q_PROPERTY(double hourHeight READ hourHeight CONSTANT)

public:
    explicit CalendarTimelineController(QObject *parent = nullptr);

    [[nodiscard]] static QStringList hourLabels();
    [[nodiscard]] static double hourHeight();
    // The top of the preferred first hour (0 to 23), kept within the grid.
    [[nodiscard]] Q_INVOKABLE static double initialScrollY(qint64 dayStartHour, double viewportHeight);
    // Where the grid scrolls to show a block, from y and this high: it stays where it is when the
    // block is in view, and otherwise moves the least that shows the block's top.
    [[nodiscard]] Q_INVOKABLE static double revealedScrollY(double scrollY, double viewportHeight, double y,
                                                            double height);
    // Where Page Down (pages 1) or Page Up (-1) scrolls the grid: a viewport's height less an
    // hour, so the hour at the edge stays in view, within the day.
    [[nodiscard]] Q_INVOKABLE static double pagedScrollY(double scrollY, double viewportHeight, int pages);
};
