/*
 * Paints a small month into an image and shows it as a single texture. A change of the model, the
 * look or the size only schedules an update; updatePaintNode() then paints the whole picture again
 * through paint(). Numbers, dots and today's circle all take their places from numberBox(), so
 * they move together.
 */
#include "app/calendar/smallmonthweeksitem.h"

#include "app/models/monthgridmodel.h"
#include "core/support/theme/themetokens.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <cmath>
#include <memory>

namespace {
constexpr int weekdays = 7;
constexpr qreal smallestMark = 15;
constexpr qreal dotSize = 3;
// Measured from the cell's top: 16 plus the dot's 3 ends exactly at the cell height of 19.
constexpr qreal dotTop = 16;
// Today's number sits that much above the middle of its line, so its circle clears the dot line.
constexpr qreal todayLift = ThemeTokens::Spacing::xs;
} // namespace

SmallMonthWeeksItem::SmallMonthWeeksItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents);
    setImplicitHeight(WeeksHeight);
    connect(this, &SmallMonthWeeksItem::lookChanged, this, [this] { update(); });
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void SmallMonthWeeksItem::setModel(MonthGridModel *days)
{
    if (m_days == days)
        return;
    // A month no longer shown would otherwise go on causing repaints.
    if (m_days)
        disconnect(m_days, nullptr, this, nullptr);
    m_days = days;
    if (m_days) {
        connect(m_days, &MonthGridModel::monthChanged, this, [this] { update(); });
        connect(m_days, &MonthGridModel::busyCellsChanged, this, [this] { update(); });
    }
    Q_EMIT modelChanged();
    update();
}

void SmallMonthWeeksItem::setFont(const QFont &font)
{
    setLook(m_font, font);
}

void SmallMonthWeeksItem::setTextColor(const QColor &color)
{
    setLook(m_text, color);
}

void SmallMonthWeeksItem::setAccentColor(const QColor &color)
{
    setLook(m_accent, color);
}

void SmallMonthWeeksItem::setOnAccentColor(const QColor &color)
{
    setLook(m_onAccent, color);
}

void SmallMonthWeeksItem::setDotColor(const QColor &color)
{
    setLook(m_dot, color);
}

QRectF SmallMonthWeeksItem::numberBox(int cell) const
{
    const qreal cellWidth = width() / weekdays;
    const int week = cell / weekdays;
    // Cell 9 is column 2 of week 1, so its box starts two cell widths in and 22 down. The box is
    // shortened for every day, which keeps all the numbers of a week on one line.
    return { (cell % weekdays) * cellWidth, week * rowStep, cellWidth, cellHeight - todayLift };
}

QString SmallMonthWeeksItem::numberAt(int cell) const
{
    // Reads the model unchecked, so callers make sure there is one.
    return m_days->index(cell).data(MonthGridModel::NumberRole).toString();
}

QFont SmallMonthWeeksItem::todayFont() const
{
    QFont bold = m_font;
    bold.setBold(true);
    return bold;
}

QRectF SmallMonthWeeksItem::todayMark() const
{
    const int cell = m_days ? m_days->todayCell() : -1;
    if (cell < 0)
        return {};
    // Round at any text size, and wide enough for two digits.
    const QFontMetricsF metrics(todayFont());
    // Measured in the bold font the number is drawn in. A number 14.2 wide and 17 high gives 15 +
    // 5 = 20, the circle's diameter.
    const qreal side = std::max(
        { smallestMark, std::ceil(metrics.horizontalAdvance(numberAt(cell))) + 5, std::ceil(metrics.height()) });
    QRectF mark(0, 0, side, side);
    mark.moveCenter(numberBox(cell).center());
    return mark;
}

QSGNode *SmallMonthWeeksItem::updatePaintNode(QSGNode *node, UpdatePaintNodeData * /*data*/)
{
    // Takes over the old node, so the early return below deletes it.
    std::unique_ptr<QSGImageNode> image(static_cast<QSGImageNode *>(node));
    const qreal ratio = window()->effectiveDevicePixelRatio();
    // The picture is sized in device pixels: an item of 140 by 100 at ratio 1.5 needs 210 by 150.
    const QSize pixels = (size() * ratio).toSize();
    if (!m_days || pixels.isEmpty())
        return nullptr;
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    // Lets paint() work in the item's own coordinates at any ratio.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        // The painter ends with this block, before the picture becomes a texture.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(&painter);
    }
    if (!image) {
        image.reset(window()->createImageNode());
        // The node then deletes its texture when the next painting replaces it or the node itself
        // goes.
        image->setOwnsTexture(true);
        image->setFiltering(QSGTexture::Linear);
    }
    image->setTexture(window()->createTextureFromImage(picture));
    image->setRect(boundingRect());
    return image.release();
}

void SmallMonthWeeksItem::paint(QPainter *painter) const
{
    if (!m_days)
        return;
    const int today = m_days->todayCell();
    painter->setPen(Qt::NoPen);
    if (today >= 0) {
        painter->setBrush(m_accent);
        // The circle comes before the numbers, which would otherwise be covered.
        painter->drawEllipse(todayMark());
    }
    painter->setBrush(m_dot);
    for (const int cell : m_days->busyCells()) {
        const QRectF box = numberBox(cell);
        painter->drawEllipse(QRectF(box.center().x() - dotSize / 2, box.top() + dotTop, dotSize, dotSize));
    }
    painter->setFont(m_font);
    painter->setPen(m_text);
    for (int cell = 0; cell < MonthGridModel::cellCount; ++cell) {
        const QString number = numberAt(cell);
        // Today waits for its own font and colour below; days of other months have no number.
        if (cell != today && !number.isEmpty())
            painter->drawText(numberBox(cell), Qt::AlignCenter, number);
    }
    if (today >= 0) {
        painter->setFont(todayFont());
        painter->setPen(m_onAccent);
        painter->drawText(numberBox(today), Qt::AlignCenter, numberAt(today));
    }
}
