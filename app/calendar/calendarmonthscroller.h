#pragma once

#include "platform/timer.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>

// The position of the month grid: one endless column of week rows, scrolled by an offset in
// points, that glides to the first week of a month and says while it moves so that day cells
// can hold back their hover tint. Row i is the week i weeks after the base week, which is fixed
// for the scroller's life.
class CalendarMonthScroller : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// The top edge of row i lies i × rowHeight − offset below the top of the grid.
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)
    /// True while the grid moves and for a moment after.
    Q_PROPERTY(bool isScrolling READ isScrolling NOTIFY isScrollingChanged)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY rowHeightChanged)

public:
    using Uptime = std::function<std::chrono::milliseconds()>;
    using MotionAllowed = std::function<bool()>;

    static constexpr std::chrono::milliseconds idleDelay { 180 };
    static constexpr std::chrono::milliseconds glideDuration { 350 };
    static constexpr std::chrono::milliseconds glideFrame { 8 };

    // Made by QML: the computer's timers and uptime; motion follows the theme.
    explicit CalendarMonthScroller(QObject *parent = nullptr);
    CalendarMonthScroller(TimerSource &timers, Uptime uptime, MotionAllowed motionAllowed, QObject *parent = nullptr);
    ~CalendarMonthScroller() override;

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] double offset() const { return m_offset; }
    [[nodiscard]] bool isScrolling() const { return m_isScrolling; }
    [[nodiscard]] double rowHeight() const { return m_rowHeight; }
    [[nodiscard]] QDateTime baseWeekStart() const { return m_baseWeekStart; }
    [[nodiscard]] bool isGliding() const;

    [[nodiscard]] Q_INVOKABLE QDateTime weekStart(int row) const;
    [[nodiscard]] Q_INVOKABLE int weekIndex(const QDateTime &date) const;
    // The first moment of the month whose weeks hold the middle of the grid.
    [[nodiscard]] Q_INVOKABLE QDateTime centerMonth() const;

    // Keeps the same fraction of rows scrolled; a height of 0 or less is ignored.
    Q_INVOKABLE void updateRowHeight(double height);
    // Puts the week of the month's first day at the top, gliding when asked and motion is allowed.
    Q_INVOKABLE void align(const QDateTime &date, bool animated);
    // Glides by months from the month in the middle.
    Q_INVOKABLE void step(int months);
    // A positive delta (fingers or wheel moving down) brings earlier weeks into view.
    Q_INVOKABLE void scrollBy(double delta);
    Q_INVOKABLE void cancelGlide();

Q_SIGNALS:
    void offsetChanged();
    void isScrollingChanged();
    void rowHeightChanged();

private:
    void attach(TimerSource &timers, Uptime uptime, MotionAllowed motionAllowed);
    void setOffset(double offset);
    void setScrolling(bool scrolling);
    void markScrolling();
    void glide(double target);
    void glideStep();

    Uptime m_uptime;
    MotionAllowed m_motionAllowed;
    std::unique_ptr<Timer> m_idleTimer;
    std::unique_ptr<Timer> m_glideTimer;
    QElapsedTimer m_systemUptime;
    double m_offset = 0;
    bool m_isScrolling = false;
    double m_rowHeight = 90;
    QDateTime m_baseWeekStart;
    double m_glideStart = 0;
    double m_glideDelta = 0;
    std::chrono::milliseconds m_glideBegan { 0 };
};
