/*
 * Checks the outline of the leaf and tick mark by its bounding box and by sample points on and off
 * it, then checks pixels of the logo image that shows the mark in white. The sample points are in
 * the coordinates of a 100 by 100 square, so the same point can be looked up in the path and in a
 * 100 pixel image.
 */
#include "core/support/theme/leaftickshape.h"

#include "core/support/theme/logopainter.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
// The outline's extent, rounded to a tenth.
QRectF rounded(const QRectF &rect)
{
    const auto r = [](qreal v) { return std::round(v * 10) / 10; };
    return QRectF(QPointF(r(rect.left()), r(rect.top())), QPointF(r(rect.right()), r(rect.bottom())));
}
} // namespace

TEST(LeafTickShapeTest, MarkFillsItsSquareAsDrawn)
{
    const QPainterPath path = LeafTickShape::path(QRectF(0, 0, 100, 100));

    // The mark is made of overlapping parts. Winding fill keeps the overlaps solid, where odd-even
    // fill would cut holes in them.
    EXPECT_EQ(path.fillRule(), Qt::WindingFill);
    // The box runs from 28 to 72 across and 36 to 80 down, its stroke 3.5 beyond; the leaves
    // reach up to y 15 minus their bulge.
    const QRectF bounds = rounded(path.boundingRect());
    EXPECT_NEAR(bounds.left(), 24.5, 0.2);
    EXPECT_NEAR(bounds.right(), 75.5, 0.2);
    EXPECT_NEAR(bounds.bottom(), 83.5, 0.2);
    EXPECT_NEAR(bounds.top(), 15, 0.5);
    for (const QPointF inside :
         { QPointF(28, 58), QPointF(47, 66), QPointF(50, 30), QPointF(40, 17.5), QPointF(60, 17.5) })
        EXPECT_TRUE(path.contains(inside)) << inside.x() << "," << inside.y();
    // The point (50, 50) is within the box but off its stroke and the tick, so it shows that the
    // box is hollow.
    for (const QPointF outside : { QPointF(50, 50), QPointF(50, 10), QPointF(90, 90) })
        EXPECT_FALSE(path.contains(outside)) << outside.x() << "," << outside.y();
}

TEST(LeafTickShapeTest, AWideRectangleKeepsTheBoxSquare)
{
    // The box's left edge follows the width, 0.28 of 200 being 56, while its side of 44 follows
    // the height. Its right edge is thus at 100, and (105, 75) lies just past the stroke, which
    // ends at 103.5.
    const QPainterPath path = LeafTickShape::path(QRectF(0, 0, 200, 100));

    // Box 44 by 44 at (56, 36) with a stroke of 7; the tick starts at (76, 57).
    EXPECT_NEAR(path.boundingRect().left(), 52.5, 0.2);
    EXPECT_NEAR(path.boundingRect().bottom(), 83.5, 0.2);
    for (const QPointF inside : { QPointF(56, 60), QPointF(100, 60), QPointF(76, 57) })
        EXPECT_TRUE(path.contains(inside)) << inside.x() << "," << inside.y();
    for (const QPointF outside : { QPointF(50, 60), QPointF(105, 75) })
        EXPECT_FALSE(path.contains(outside)) << outside.x() << "," << outside.y();
}

TEST(LeafTickShapeTest, LensBulgesHalfItsLengthEachSideAndCollapsesForEqualPoints)
{
    // A bulge of 2 reaches only 1 to each side, as a quadratic curve passes halfway between its
    // chord and its control point.
    const QRectF leaf = LeafTickShape::lens(QPointF(0, 0), QPointF(10, 0), 2).boundingRect();
    EXPECT_NEAR(leaf.top(), -1, 0.01);
    EXPECT_NEAR(leaf.bottom(), 1, 0.01);
    EXPECT_NEAR(leaf.width(), 10, 0.01);

    // Equal points give no direction to set the bulge against; dividing by the zero length would
    // fill the path with NaN.
    const QRectF point = LeafTickShape::lens(QPointF(5, 5), QPointF(5, 5), 2).boundingRect();
    EXPECT_TRUE(std::isfinite(point.width()));
    EXPECT_NEAR(point.width(), 0, 0.01);
    EXPECT_NEAR(point.height(), 0, 0.01);
}

TEST(LogoPainterTest, TileIsAccentWithAWhiteMark)
{
    const QColor accent(0x47, 0x72, 0xFA);
    const QImage image = LogoPainter::image(100, accent);

    const QColor middleOfBox = image.pixelColor(50, 50);
    EXPECT_NEAR(middleOfBox.blue(), accent.blue(), 12);
    EXPECT_LT(middleOfBox.red(), 120);
    // The same point is inside the mark in the path test above.
    EXPECT_EQ(image.pixelColor(47, 66), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    // At 100 the rim is 0.012 of the size, which would be only 0.24 at 20, so small tiles get a
    // rim thicker than in proportion.
    EXPECT_EQ(LogoPainter::rimWidth(20), 0.5);
    EXPECT_NEAR(LogoPainter::rimWidth(100), 1.2, 1e-9);
}
