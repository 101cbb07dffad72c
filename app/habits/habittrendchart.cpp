/*
 * Paints a habit's weekly trend as bars over a percentage grid and supplies matching words for
 * screen readers. Each paint asks HabitMetrics::weeklyTrend for the weeks again, so no trend is
 * cached here. The percentage rule that sets a bar's height is a static function, which lets
 * callers speak the same value through percentText.
 */
#include "app/habits/habittrendchart.h"

#include "app/habits/habitpainting.h"
#include "app/habits/habittexts.h"
#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"
#include "core/support/colorhex.h"
#include "platform/calendar.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace Qt::StringLiterals;
using HabitPainting::faded;

namespace {
constexpr qreal axisWidth = 34;
constexpr qreal labelHeight = 16;
} // namespace

HabitTrendChart::HabitTrendChart(QQuickItem *parent)
    : HabitPaintedItem(parent)
{
    setImplicitHeight(132);
}

double HabitTrendChart::percentage(int completedDays, int targetDays)
{
    // Returning early keeps a target of 0 out of the division.
    if (targetDays < 1)
        return 0;
    // The cast keeps the fraction: 2 of 3 days give about 66.7, and 5 of 3 stop at 100.
    return std::min(double(completedDays) / targetDays, 1.0) * 100;
}

QString HabitTrendChart::weekAccessibilityLabel(QDate weekStart, bool succeeded)
{
    const QString week = HabitTexts::formatDay(weekStart, u"MMM d"_s);
    return (succeeded ? tr("Week of %1, goal met") : tr("Week of %1, goal missed")).arg(week);
}

QString HabitTrendChart::percentText(double percentage)
{
    return tr("%1 percent").arg(std::lround(percentage));
}

void HabitTrendChart::paint(QPainter *painter)
{
    if (!m_habit)
        return;
    const QList<HabitMetrics::WeekStat> trend = HabitMetrics::weeklyTrend(*m_habit, moment(), weeks);
    const QColor met = ColorHex::color(m_habit->colorHex());
    const QColor missed = faded(met, 0.28);
    // At the implicit height of 132 the plot runs from y 6 to 116, 110 pixels tall. The 6 pixels
    // on top leave room for the upper half of the 100 % label, which is centred on its line.
    const QRectF plot(0, 6, width() - axisWidth, height() - 6 - labelHeight);

    QFont font = painter->font();
    font.setPixelSize(10);
    painter->setFont(font);
    for (int mark : { 0, 50, 100 }) {
        // Painter y grows downwards, so marks are measured up from the bottom: 50 % of a 110 pixel
        // plot ending at 116 lies at 61.
        const qreal y = plot.bottom() - plot.height() * mark / 100.0;
        painter->setPen(QPen(faded(m_text, 0.06), 1));
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter->setPen(m_secondary);
        painter->drawText(QRectF(plot.right() + 4, y - 8, axisWidth - 4, 16), Qt::AlignLeft | Qt::AlignVCenter,
                          QString::number(mark) + u'%');
    }

    // The grid stays visible without any weeks, and the division by the trend's size below is
    // never reached with 0.
    if (trend.isEmpty())
        return;
    const qreal slot = plot.width() / trend.size();
    const qreal barWidth = slot * 0.55;
    for (int index = 0; index < trend.size(); ++index) {
        const HabitMetrics::WeekStat &week = trend[index];
        const double share = percentage(week.completedDays, week.targetDays) / 100;
        // Centres the bar in its slot: a slot of 20 gives a bar of 11 with 4.5 free on either
        // side.
        const qreal left = plot.left() + index * slot + (slot - barWidth) / 2;
        const QRectF bar(left, plot.bottom() - plot.height() * share, barWidth, plot.height() * share);
        const QColor color = week.succeeded ? met : missed;
        if (bar.height() > 0) {
            QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
            gradient.setColorAt(0, color);
            gradient.setColorAt(1, faded(color, 0.7));
            QPainterPath shape;
            // The radius is held to half the height, so a bar 4 pixels tall gets corners of 2
            // instead of 3.
            shape.addRoundedRect(bar, std::min<qreal>(3, bar.height() / 2), std::min<qreal>(3, bar.height() / 2));
            painter->fillPath(shape, gradient);
            // Hatching marks a missed week by pattern as well, so it doesn't rest on the fainter
            // shade alone.
            if (m_colorBlind && !week.succeeded)
                painter->fillPath(shape, QBrush(faded(met, 0.8), Qt::BDiagPattern));
        }
        // With twelve weeks the dates stand under bars 0, 4 and 8, each free to run across four
        // slots.
        if (index % 4 == 0) {
            painter->setPen(m_secondary);
            painter->drawText(QRectF(plot.left() + index * slot, plot.bottom() + 2, slot * 4, labelHeight - 2),
                              Qt::AlignLeft | Qt::AlignVCenter,
                              Calendar::current().locale().toString(week.weekStart, u"MMM d"_s));
        }
    }
}
