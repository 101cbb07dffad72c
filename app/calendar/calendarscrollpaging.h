#pragma once

#include "core/models/calendarmode.h"

#include <QPointF>
#include <functional>

// What trackpad swipes, wheel turns and pinches over the calendar do: page one period, scroll
// the month grid, or zoom one mode in or out. Each input says whether it was used up or should
// go on to the view under the pointer (the timeline's own scrolling, for one).
class CalendarScrollPaging {
public:
    enum class Phase { None, Began, Changed, Ended };

    struct Actions {
        // +1 for the next period, -1 for the previous.
        std::function<void(int direction)> page;
        // True to zoom in, at the point where the pinch began.
        std::function<void(bool zoomIn, QPointF at)> pinch;
        // Scrolls the month grid; a positive delta brings earlier weeks into view.
        std::function<void(double delta)> scrollMonth;
    };

    static constexpr double pageDistance = 90;
    static constexpr double axisLockDistance = 4;
    static constexpr double lineHeight = 24;
    static constexpr double zoomInScale = 1.18;
    static constexpr double zoomOutScale = 0.85;
    // A notch grows the scale past the zoom-in step, and shrinks it past the zoom-out step.
    static constexpr double notchScale = 1.2;

    explicit CalendarScrollPaging(Actions actions);

    [[nodiscard]] CalendarMode mode() const { return m_mode; }
    // A new mode judges the running gesture afresh.
    void setMode(CalendarMode mode);

    // A trackpad scroll (with a phase) or its momentum; returns whether it is used up.
    bool gesture(Phase phase, bool momentum, double dx, double dy);
    // A classic wheel turn, in lines unless precise; returns whether it is used up.
    bool wheel(double dx, double dy, bool precise);

    // A pinch began at the point; its scale is 1 there.
    void pinchBegan(QPointF at);
    // The pinch's scale since it began; every 18 % further in or 15 % further out zooms a step.
    void pinchScaled(double scale);
    void pinchEnded();
    // Ctrl with the wheel, the mouse's pinch: each notch away zooms in a step, each towards out;
    // finer wheels add up to a step.
    void zoomWheel(double notches, QPointF at);
    [[nodiscard]] bool isPinching() const { return m_pinchActive; }

private:
    enum class Axis { Undecided, Horizontal, Vertical };

    void resetScrolling();
    bool pageOnce();

    Actions m_actions;
    CalendarMode m_mode = CalendarMode::Month;
    bool m_pinchActive = false;
    double m_scaleAtLastStep = 1;
    QPointF m_pinchLocation;
    Axis m_axis = Axis::Undecided;
    double m_accumulatedX = 0;
    double m_accumulatedY = 0;
    bool m_pagedThisGesture = false;
    bool m_streamedToScroller = false;
    double m_wheelAccumulator = 0;
    double m_wheelZoomScale = 1;
};
