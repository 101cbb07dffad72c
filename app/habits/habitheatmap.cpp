/*
 * Lays the days of a month out in seven columns, paints them, and offers the same cells to
 * pointer, keyboard and screen reader. setMonth() builds m_cells, a row-major grid whose blanks
 * are empty optionals, and resets the day the keys are on. paint(), dayAt() and cells() go through
 * cellRect(), so drawing, hit testing and accessible rectangles agree. Look changes lead to
 * update(), while width, month and habit changes also emit cellsChanged(), since rectangles or
 * labels can differ then. setMonth() reads the week start from the settings, so classBegin() has
 * to have run.
 */
#include "app/habits/habitheatmap.h"

#include "app/habits/habitheatcell.h"
#include "app/habits/habitpainting.h"
#include "app/habits/habittexts.h"
#include "app/qmlvaluelist.h"
#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"
#include "core/support/colorhex.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;
using HabitPainting::faded;

HabitHeatMap::HabitHeatMap(QQuickItem *parent)
    : HabitPaintedItem(parent)
{
    connect(this, &QQuickItem::widthChanged, this, [this] {
        update();
        Q_EMIT cellsChanged();
    });
    // A check-in changes the label of its day.
    connect(this, &HabitPaintedItem::habitChanged, this, [this] {
        Q_EMIT cellsChanged();
        // setHabit() disconnects the previous habit from this item before it emits habitChanged(),
        // so the labels follow the current habit alone.
        if (m_habit)
            connect(m_habit, &Habit::changed, this, &HabitHeatMap::cellsChanged, Qt::UniqueConnection);
    });
}

void HabitHeatMap::setMonth(QDate month)
{
    if (m_month == month)
        return;
    m_month = month;
    m_cells = HabitMetrics::monthGrid(month, firstWeekdaySetting());
    updateSize();
    const QDate today = Calendar::current().dateOf(Clock::now());
    // With today on March 14, showing March puts the keys on the 14th and showing February puts
    // them on February 1.
    const bool showsToday = today.year() == month.year() && today.month() == month.month();
    m_current = showsToday ? today : QDate(month.year(), month.month(), 1);
    Q_EMIT monthChanged();
    Q_EMIT currentDayChanged();
    Q_EMIT cellsChanged();
    update();
}

// A step that leaves the month or passes today is dropped whole, not clamped: 7 days on from March
// 28 is April 4, so the current day stays March 28.
void HabitHeatMap::moveCurrent(int days)
{
    const QDate next = m_current.addDays(days);
    const bool inMonth = next.year() == m_month.year() && next.month() == m_month.month();
    if (!m_current.isValid() || !inMonth || next > Calendar::current().dateOf(Clock::now()))
        return;
    m_current = next;
    Q_EMIT currentDayChanged();
}

void HabitHeatMap::updateSize()
{
    const qsizetype rows = m_cells.size() / 7;
    setImplicitHeight(rows > 0 ? rows * cellHeight + (rows - 1) * spacing : 0);
}

void HabitHeatMap::setAccentColor(const QColor &color)
{
    setLook(m_accent, color);
}

void HabitHeatMap::setLabelPixelSize(int size)
{
    setLook(m_labelPixelSize, size);
}

void HabitHeatMap::setHoveredDay(QDate day)
{
    setLook(m_hovered, day);
}

// Six gaps separate seven columns: at a width of 316 a cell is (316 - 36) / 7 = 40 wide, and index
// 9 falls in row 1, column 2, at x = 92, y = 40. Below a width of 106 the cells stay 10 wide.
QRectF HabitHeatMap::cellRect(int index) const
{
    const qreal cellWidth = std::max<qreal>(10, (width() - 6 * spacing) / 7);
    const int row = index / 7;
    const int column = index % 7;
    return { column * (cellWidth + spacing), row * (cellHeight + spacing), cellWidth, cellHeight };
}

QDate HabitHeatMap::dayAt(qreal x, qreal y) const
{
    for (int index = 0; index < m_cells.size(); ++index) {
        if (m_cells[index] && cellRect(index).contains(x, y))
            return *m_cells[index];
    }
    return {};
}

HabitDay HabitHeatMap::cellInfo(QDate day) const
{
    if (!m_habit || !day.isValid())
        return {};
    const Calendar calendar = Calendar::current();
    const int count = HabitMetrics::checkInCount(*m_habit, calendar.startOfDay(day));
    HabitDay info = HabitDay::of(*m_habit, day, count, calendar.dateOf(Clock::now()));
    // A day ahead says only its date.
    const QString date = HabitTexts::formatDay(day, u"dddd, MMM d"_s);
    info.help = info.takesCheckIns ? HabitTexts::dayHelp(*m_habit, day, count, u"dddd, MMM d"_s) : date;
    info.accessibilityLabel = info.takesCheckIns ? HabitTexts::dayAccessibilityLabel(*m_habit, day, count) : date;
    return info;
}

QVariantList HabitHeatMap::cells() const
{
    QList<HabitHeatCell> cells;
    for (int index = 0; index < m_cells.size(); ++index) {
        // Blanks are left out, so a day's place in the list is its day number minus one, which
        // currentIndex() relies on.
        if (!m_cells[index])
            continue;
        const QRectF rect = cellRect(index);
        cells.append({ .day = *m_cells[index],
                       .x = rect.x(),
                       .y = rect.y(),
                       .width = rect.width(),
                       .height = rect.height(),
                       .label = cellInfo(*m_cells[index]).accessibilityLabel });
    }
    return qmlValueList(cells);
}

void HabitHeatMap::paint(QPainter *painter)
{
    if (!m_habit)
        return;
    const HabitMetrics::Moment now = moment();
    const HabitMetrics::HabitDays days(*m_habit, now);
    const QColor habitColor = ColorHex::color(m_habit->colorHex());
    const int target = days.target();

    QFont font = painter->font();
    font.setPixelSize(m_labelPixelSize);
    for (int index = 0; index < m_cells.size(); ++index) {
        if (!m_cells[index])
            continue;
        const QDate day = *m_cells[index];
        const QRectF rect = cellRect(index);
        const int count = days.counts().count(day);
        const bool complete = count >= target;
        const bool partial = count >= 1 && count < m_habit->dailyTarget();
        const double progress = std::min(1.0, double(count) / target);
        const bool future = day > now.today;
        const bool today = day == now.today;
        const bool scheduled = days.isScheduled(day);

        painter->save();
        // The opacity applies to everything drawn in the cell until restore(), and a day ahead
        // gets 0.4 whether or not it is scheduled.
        painter->setOpacity(future ? 0.4 : (scheduled ? 1.0 : 0.6));
        QColor fill;
        // The first match wins, so hovering deepens the fill just on days that are neither
        // complete nor partial. At 2 of 4 check-ins the opacity is 0.12 + 0.18 * 0.5 = 0.21.
        if (complete)
            fill = habitColor;
        else if (partial)
            fill = faded(habitColor, 0.12 + 0.18 * progress);
        else if (day == m_hovered && !future)
            fill = faded(habitColor, 0.18);
        else if (scheduled)
            fill = faded(habitColor, 0.07);
        else
            fill = faded(m_secondary, 0.05);
        QPainterPath shape;
        shape.addRoundedRect(rect, 8, 8);
        painter->fillPath(shape, fill);

        if (partial) {
            // In a cell 40 wide, 1 of 4 fills 28 * 0.25 = 7; 1 of 10 would be 2.8, so the minimum
            // of 6 keeps the bar visible.
            const qreal barWidth = std::max<qreal>(6, (rect.width() - 12) * progress);
            QPainterPath bar;
            bar.addRoundedRect(QRectF(rect.left() + 6, rect.bottom() - 7, barWidth, 3), 1.5, 1.5);
            painter->fillPath(bar, habitColor);
        }
        if (today) {
            painter->setPen(QPen(faded(m_accent, 0.7), 1.5));
            painter->drawRoundedRect(rect.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
        } else if (!complete) {
            painter->setPen(QPen(faded(m_text, 0.06), 1));
            painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        }

        const QColor foreground = complete ? QColor(Qt::white) : (future ? m_secondary : m_text);
        font.setWeight(count >= 1 ? QFont::DemiBold : QFont::Normal);
        painter->setFont(font);
        painter->setPen(foreground);
        const bool marked = complete && (m_habit->dailyTarget() >= 2 || m_colorBlind);
        const QString number = QString::number(day.day());
        if (!marked) {
            painter->drawText(rect, Qt::AlignCenter, number);
        } else {
            // Number and check mark are centred as one group: with a number 14 wide, a gap of 3
            // and a mark of 7, the group is 24 wide and starts 12 left of the centre.
            const qreal textWidth = QFontMetricsF(font).horizontalAdvance(number);
            const qreal left = rect.center().x() - (textWidth + 3 + 7) / 2;
            painter->drawText(QRectF(left, rect.top(), textWidth, rect.height()), Qt::AlignCenter, number);
            HabitPainting::checkMark(*painter, QPointF(left + textWidth + 3 + 3.5, rect.center().y()), 7, foreground,
                                     1.6);
        }
        painter->restore();
    }
}
