#pragma once

// The stretch of a day column, in points from midnight, whose blocks are built: whole hours
// around what the grid shows. Blocks come and go as the grid scrolls, an hour or more at a time:
// the window stays while the viewport keeps an hour from its edges and then moves to the
// viewport's hours widened by a margin. The scroll that needs a block builds it before the frame
// is drawn, so the margin only spares the next small scrolls any work, and a column built ahead,
// hidden, goes without it until it is shown and scrolled.
class CalendarBlockWindow {
public:
    static constexpr double marginHours = 2;

    CalendarBlockWindow(double top, double bottom);
    // No hours: a column not shown yet.
    [[nodiscard]] static CalendarBlockWindow none() { return { 0, 0 }; }

    [[nodiscard]] double top() const { return m_top; }
    [[nodiscard]] double bottom() const { return m_bottom; }
    // The window for a viewport of the column: this one while it still holds the viewport an hour
    // from its edges (or at the day's), otherwise a new one, `margin` hours wider each side than
    // the viewport's hours. A viewport without height builds nothing.
    [[nodiscard]] CalendarBlockWindow following(double viewportTop, double viewportHeight,
                                                double margin = marginHours) const;
    // Whether the whole of a viewport from y, this high, lies in the window.
    [[nodiscard]] bool covers(double y, double height) const;
    // Whether a block from y, this high, has any part in the window.
    [[nodiscard]] bool meets(double y, double height) const;

    friend bool operator==(const CalendarBlockWindow &, const CalendarBlockWindow &) = default;

private:
    double m_top;
    double m_bottom;
};
