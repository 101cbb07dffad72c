/*
 * Maps a scroll offset in points to week rows and moves it at once or through a timed glide.
 * Scrolling, aligning, resizing and glide frames all change the offset through setOffset, which
 * emits only when the value differs. Two timers share the work: one repeats while a glide runs,
 * the other ends the scrolling state once movement has stopped. Both come from attach, run by
 * classBegin or the longer constructor; before that align jumps, since no motion check is set.
 */
#include "app/calendar/calendarmonthscroller.h"

#include "app/viewservices.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

CalendarMonthScroller::CalendarMonthScroller(QObject *parent)
    : QObject(parent)
    , m_baseWeekStart(Calendar::current().startOfWeek(Clock::now()))
{
    // The glide uses only differences between readings, so counting from construction is enough.
    m_systemUptime.start();
}

CalendarMonthScroller::CalendarMonthScroller(TimerSource &timers, Uptime uptime, MotionAllowed motionAllowed,
                                             QObject *parent)
    : CalendarMonthScroller(parent)
{
    attach(timers, std::move(uptime), std::move(motionAllowed));
}

CalendarMonthScroller::~CalendarMonthScroller() = default;

void CalendarMonthScroller::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    const ThemeManager &theme = services.theme();
    // The motion check keeps a reference to the theme, so the theme must outlive the scroller. It
    // is asked at each animated align, so a changed setting applies from the next one.
    attach(
        services.timers(), [this] { return std::chrono::milliseconds(m_systemUptime.elapsed()); },
        [&theme] { return theme.animationsEnabled(); });
}

void CalendarMonthScroller::attach(TimerSource &timers, Uptime uptime, MotionAllowed motionAllowed)
{
    m_uptime = std::move(uptime);
    m_motionAllowed = std::move(motionAllowed);
    m_idleTimer = timers.createTimer(Qt::PreciseTimer);
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(idleDelay);
    connect(m_idleTimer.get(), &Timer::timeout, this, [this] { setScrolling(false); });
    m_glideTimer = timers.createTimer(Qt::PreciseTimer);
    m_glideTimer->setInterval(glideFrame);
    connect(m_glideTimer.get(), &Timer::timeout, this, &CalendarMonthScroller::glideStep);
}

bool CalendarMonthScroller::isGliding() const
{
    return m_glideTimer && m_glideTimer->isActive();
}

QDateTime CalendarMonthScroller::weekStart(int row) const
{
    // Widening before the multiplication keeps a far row from overflowing int. A date that can't
    // be represented falls back to the base week.
    const QDateTime start = Calendar::current().addDays(m_baseWeekStart, qint64(row) * 7);
    return start.isValid() ? start : m_baseWeekStart;
}

int CalendarMonthScroller::weekIndex(const QDateTime &date) const
{
    const Calendar calendar = Calendar::current();
    const QDate weekStart = calendar.dateOf(calendar.startOfWeek(date));
    // Counting dates instead of elapsed time keeps daylight saving changes out of the result.
    const qint64 days = calendar.dateOf(m_baseWeekStart).daysTo(weekStart);
    // Rounding absorbs a remainder if the first weekday has changed since the base week was set: 8
    // days give 1.14, so row 1.
    return static_cast<int>(std::round(double(days) / 7));
}

QDateTime CalendarMonthScroller::centerMonth() const
{
    // Samples the row three heights below the top: offset 450 with height 90 gives row 8. Floor
    // keeps negative rows right: offset -300 gives -0.33, so row -1, where a plain cast would give
    // 0.
    const int row = static_cast<int>(std::floor((m_offset + 3 * m_rowHeight) / std::max(m_rowHeight, 1.0)));
    const Calendar calendar = Calendar::current();
    const QDateTime weekStart = this->weekStart(row);
    // The fourth day gives a split week to the month holding most of it: 28 April to 4 May counts
    // as May.
    QDateTime fourthDay = calendar.addDays(weekStart, 3);
    if (!fourthDay.isValid())
        fourthDay = weekStart;
    return calendar.startOfMonth(fourthDay);
}

void CalendarMonthScroller::updateRowHeight(double height)
{
    if (height <= 0 || height == m_rowHeight)
        return;
    // The offset is kept as a number of rows: 180 at height 90 is two rows, which becomes 120 at
    // height 60.
    const double ratio = m_rowHeight > 0 ? m_offset / m_rowHeight : 0;
    m_rowHeight = height;
    Q_EMIT rowHeightChanged();
    setOffset(ratio * height);
}

void CalendarMonthScroller::align(const QDateTime &date, bool animated)
{
    const double target = weekIndex(Calendar::current().startOfMonth(date)) * m_rowHeight;
    if (animated && m_motionAllowed && m_motionAllowed()) {
        glide(target);
        return;
    }
    cancelGlide();
    setOffset(target);
}

void CalendarMonthScroller::step(int months)
{
    // centerMonth returns the first of a month, so no shorter month can clamp the day.
    const QDateTime target = Calendar::current().addMonths(centerMonth(), months);
    if (target.isValid())
        align(target, true);
}

void CalendarMonthScroller::scrollBy(double delta)
{
    // Without this the next glide frame would overwrite the user's offset.
    cancelGlide();
    setOffset(m_offset - delta);
    markScrolling();
}

void CalendarMonthScroller::cancelGlide()
{
    // The grid stays where the last frame left it, and the idle timer still ends the scrolling
    // state.
    if (m_glideTimer)
        m_glideTimer->stop();
}

void CalendarMonthScroller::setOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    Q_EMIT offsetChanged();
}

void CalendarMonthScroller::setScrolling(bool scrolling)
{
    if (scrolling == m_isScrolling)
        return;
    m_isScrolling = scrolling;
    Q_EMIT isScrollingChanged();
}

void CalendarMonthScroller::markScrolling()
{
    setScrolling(true);
    if (m_idleTimer)
        m_idleTimer->start();
}

void CalendarMonthScroller::glide(double target)
{
    cancelGlide();
    m_glideStart = m_offset;
    m_glideDelta = target - m_offset;
    // Half a point or less is not worth a glide: the grid jumps and the scrolling state is not
    // raised.
    if (std::abs(m_glideDelta) <= 0.5) {
        setOffset(target);
        return;
    }
    markScrolling();
    m_glideBegan = m_uptime();
    m_glideTimer->start();
}

void CalendarMonthScroller::glideStep()
{
    // The position follows the time elapsed, not the frames drawn, so a late frame neither
    // shortens nor lengthens the glide, and the last frame lands on the target exactly.
    const double t = std::min(1.0, double((m_uptime() - m_glideBegan).count()) / double(glideDuration.count()));
    // Fast at first, then slowing: halfway through the time, 1 - 0.5³ = 0.875 of the distance is
    // covered.
    const double eased = 1 - std::pow(1 - t, 3);
    setOffset(t >= 1 ? m_glideStart + m_glideDelta : m_glideStart + m_glideDelta * eased);
    // Starting the idle timer again on each frame holds the scrolling state through the glide and
    // for idleDelay after it.
    markScrolling();
    if (t >= 1)
        m_glideTimer->stop();
}
