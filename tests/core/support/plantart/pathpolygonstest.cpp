/*
 * Curves are turned into polygons by PathPolygons, and QPainterCanvas paints fills and strokes;
 * both are held to geometry that can be worked out independently. The first tests look at the
 * polygons themselves: their distance from the true curve, their round ends and the holes in
 * rings. The later ones paint into images through compare() and sum up the alpha, which for an
 * opaque colour measures the covered area. Fills and corners are compared with what QPainter
 * paints, while curves and rings are compared with a calculated area.
 */
#include "core/support/plantart/pathpolygons.h"

#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/qpaintercanvas.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    // The projection is clamped to the ends of the segment, so a point beyond an end is measured
    // to that end. a and b must differ, because the squared length is the divisor.
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF q = a + t * ab;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// Alpha summed over the canvas's picture less QPainter's, their largest difference in one
// pixel, and QPainter's sum.
struct Coverage {
    // The sum is signed, so a surplus in one pixel can cancel a shortage in another. The largest
    // difference exposes what such cancelling would hide.
    long total = 0;
    int largestDifference = 0;
    long reference = 0;
};

// Paints with the canvas and with QPainter's own fill and stroke, and compares the coverage.
Coverage compare(const std::function<void(PlantCanvas &)> &withCanvas, const std::function<void(QPainter &)> &withQt)
{
    QImage ours(200, 200, QImage::Format_ARGB32_Premultiplied);
    QImage theirs(200, 200, QImage::Format_ARGB32_Premultiplied);
    ours.fill(Qt::transparent);
    theirs.fill(Qt::transparent);
    {
        // The inner blocks end each painter before its image is read. Both sides scale by 2, so
        // drawings in a 100-unit square fill the 200 pixels.
        QPainter painter(&ours);
        QPainterCanvas canvas(painter);
        canvas.scale(2, 2);
        withCanvas(canvas);
    }
    {
        QPainter painter(&theirs);
        // A plain QPainter has antialiasing switched off, and without it the edge pixels would not
        // be comparable.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(2, 2);
        withQt(painter);
    }
    Coverage coverage;
    long theirsTotal = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const int a = qAlpha(ours.pixel(x, y));
            const int b = qAlpha(theirs.pixel(x, y));
            coverage.total += a;
            theirsTotal += b;
            coverage.largestDifference = std::max(coverage.largestDifference, std::abs(a - b));
        }
    }
    // When a test passes an empty Qt drawing, nothing is subtracted and the total is the canvas's
    // own coverage.
    coverage.total -= theirsTotal;
    coverage.reference = theirsTotal;
    return coverage;
}
} // namespace

TEST(PathPolygonsTest, FlattenedCurveStaysWithinTheTolerance)
{
    PathPolygons polygons;
    polygons.setTolerance(0.05);
    QPainterPath curve;
    curve.moveTo(10, 80);
    curve.quadTo(30, 0, 90, 70);
    const std::span<const QPolygonF> flat = polygons.flattened(curve);
    ASSERT_EQ(flat.size(), 1u);
    const QPolygonF &line = flat.front();
    // The end points must be exact and not merely within the tolerance, or lines that meet there
    // would show gaps.
    EXPECT_EQ(line.constFirst(), QPointF(10, 80));
    EXPECT_EQ(line.constLast(), QPointF(90, 70));
    EXPECT_GT(line.size(), 10);
    // Points on the true curve are measured against the line, not the other way round. The line's
    // own points could lie on the curve even if a chord cut off a bend between them.
    for (int i = 0; i <= 400; ++i) {
        const double t = i / 400.0;
        const QPointF p =
            (1 - t) * (1 - t) * QPointF(10, 80) + 2 * t * (1 - t) * QPointF(30, 0) + t * t * QPointF(90, 70);
        double nearest = 1e9;
        for (qsizetype k = 1; k < line.size(); ++k)
            nearest = std::min(nearest, distanceToSegment(p, line[k - 1], line[k]));
        EXPECT_LE(nearest, 0.05) << "t " << t;
    }
}

TEST(PathPolygonsTest, FlatteningKeepsSubpathsApart)
{
    PathPolygons polygons;
    QPainterPath twoDiscs;
    twoDiscs.addEllipse(QRectF(0, 0, 10, 10));
    twoDiscs.addEllipse(QRectF(20, 0, 10, 10));
    EXPECT_EQ(polygons.flattened(twoDiscs).size(), 2u);
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(5, 5);
    EXPECT_EQ(polygons.flattened(line).size(), 1u);
    EXPECT_EQ(polygons.flattened(line).front().size(), 2);
}

TEST(PathPolygonsTest, StrokeOutlineOfAStraightLineHasRoundEnds)
{
    PathPolygons polygons;
    polygons.setTolerance(0.01);
    // The second argument is half the stroke's width. With 2, the box grows from 10..30 to 8..32
    // along the line and reaches from 8 to 12 across it.
    const std::span<const QPolygonF> outline = polygons.strokeOutline(QPolygonF { { 10, 10 }, { 30, 10 } }, 2);
    ASSERT_EQ(outline.size(), 1u);
    const QRectF box = outline.front().boundingRect();
    EXPECT_NEAR(box.left(), 8, 1e-9);
    EXPECT_NEAR(box.right(), 32, 1e-9);
    EXPECT_NEAR(box.top(), 8, 1e-9);
    EXPECT_NEAR(box.bottom(), 12, 1e-9);
    // Seen from the end at (30, 10), the first point is 1.84 away and the second 2.26, on either
    // side of the radius of 2. A square end would contain both.
    EXPECT_TRUE(outline.front().containsPoint({ 31.3, 11.3 }, Qt::WindingFill));
    EXPECT_FALSE(outline.front().containsPoint({ 31.6, 11.6 }, Qt::WindingFill));
}

TEST(PathPolygonsTest, ClosedLineStrokesAsARingOrADisc)
{
    PathPolygons polygons;
    polygons.setTolerance(0.01);
    const auto ringOf = [&](double radius, double halfWidth) {
        QPainterPath circle;
        circle.addEllipse(QPointF(50, 50), radius, radius);
        // The polygon is copied, so it does not depend on the span from flattened() while the same
        // object works out the stroke.
        const QPolygonF line = polygons.flattened(circle).front();
        QPainterPath ring;
        // Under the winding rule the inner outline cuts a hole only if it runs against the outer
        // one, so this fill rule checks the direction of the outlines too.
        ring.setFillRule(Qt::WindingFill);
        for (const QPolygonF &outline : polygons.strokeOutline(line, halfWidth))
            ring.addPolygon(outline);
        return ring;
    };
    const QPainterPath wide = ringOf(10, 1);
    // Radius 10 and half-width 1 cover distances from 9 to 11: 10.9 is inside, while 11.1 and 8.9
    // are outside.
    EXPECT_FALSE(wide.contains(QPointF(50, 50)));
    EXPECT_TRUE(wide.contains(QPointF(60.9, 50)));
    EXPECT_FALSE(wide.contains(QPointF(61.1, 50)));
    EXPECT_FALSE(wide.contains(QPointF(58.9, 50)));
    // Smaller than its stroke, the inner ring turns inside out and the centre is covered.
    const QPainterPath small = ringOf(0.5, 1.5);
    EXPECT_TRUE(small.contains(QPointF(50, 50)));
    EXPECT_TRUE(small.contains(QPointF(51.9, 50)));
}

TEST(PathPolygonsTest, LinesWithoutLengthOrDoublingBackAreLeftToTheStroker)
{
    PathPolygons polygons;
    EXPECT_TRUE(polygons.strokeOutline(QPolygonF { { 4, 4 }, { 4, 4 } }, 1).empty());
    // An empty result tells the caller to stroke the line by other means. This line turns back
    // within about 0.3 degrees of itself, whereas the next one opens by nearly 17 degrees and is
    // accepted. The last shows that segments shorter than the half-width are accepted as well.
    EXPECT_TRUE(polygons.strokeOutline(QPolygonF { { 0, 0 }, { 10, 0 }, { 0, 0.05 } }, 1).empty());
    EXPECT_FALSE(polygons.strokeOutline(QPolygonF { { 0, 0 }, { 10, 0 }, { 0, 3 } }, 1).empty());
    EXPECT_FALSE(polygons.strokeOutline(QPolygonF { { 0, 0 }, { 1, 0 }, { 1, 1 } }, 3).empty());
}

TEST(QPainterCanvasTest, FillsCoverWhatQPainterCovers)
{
    const RGB green(0.2, 0.6, 0.2);
    std::vector<QPainterPath> leaves;
    for (int i = 0; i < 30; ++i) {
        // 37 and 53 share no factor with 80, so the 30 leaves land on different positions,
        // scattered between 10 and 89 on both axes.
        const double x = 10 + (i * 37) % 80;
        const double y = 10 + (i * 53) % 80;
        leaves.push_back(PlantArtRenderer::lens({ x, y }, { x + 6, y - 4 }, 3));
    }
    const Coverage fills = compare(
        [&](PlantCanvas &c) {
            for (const auto &l : leaves)
                c.fill(l, green);
        },
        [&](QPainter &p) {
            for (const auto &l : leaves)
                p.fillPath(l, green.toColor());
        });
    EXPECT_LE(fills.largestDifference, 40);
    // The sums may differ by one full pixel per leaf on average.
    EXPECT_LE(std::abs(fills.total), 30 * 255);
}

TEST(QPainterCanvasTest, StrokedCurvesCoverTheirTrueArea)
{
    // Apart from each other, each stroke covers its length times its width plus its two round
    // caps; QPainter's own curve stroker falls a few per cent short of that.
    std::vector<QPainterPath> curves;
    double length = 0;
    for (int i = 0; i < 12; ++i) {
        const int row = i / 4;
        // Four columns 24 apart and three rows 30 apart keep the curves, 14 wide, clear of each
        // other even at the widest stroke. An overlap would be counted once in the picture but
        // twice in the calculated area.
        const QPointF a(8 + (i % 4) * 24, 12 + row * 30);
        const QPointF c = a + QPointF(6, -10 + (i % 3) * 8);
        const QPointF b = a + QPointF(14, 6);
        QPainterPath curve;
        curve.moveTo(a);
        curve.quadTo(c, b);
        curves.push_back(curve);
        QPointF previous = a;
        // The length is added up from 2000 short chords, independently of the flattening under
        // test.
        for (int k = 1; k <= 2000; ++k) {
            const double t = k / 2000.0;
            const QPointF p = (1 - t) * (1 - t) * a + 2 * t * (1 - t) * c + t * t * b;
            length += std::hypot(p.x() - previous.x(), p.y() - previous.y());
            previous = p;
        }
    }
    for (const double width : { 0.65, 1.4, 2.6 }) {
        SCOPED_TRACE(width);
        // The two half-round caps of a stroke make one disc of the stroke's width, which adds pi *
        // width * width / 4 for each curve.
        const double area = length * width + double(curves.size()) * M_PI * width * width / 4;
        const Coverage strokes = compare(
            [&](PlantCanvas &c) {
                for (const auto &l : curves)
                    c.stroke(l, RGB(), width);
            },
            [](QPainter &) {});
        // Drawn at twice the size: four pixels per square unit.
        EXPECT_NEAR(double(strokes.total) / 255.0 / 4.0, area, 0.01 * area);
    }
}

TEST(QPainterCanvasTest, StrokedRingsCoverTheirTrueArea)
{
    // The areas follow from the radius and width: 2 * pi * 10 * 2 = 40 pi and 2 * pi * 5 * 0.9 = 9
    // pi. In the last case the stroke reaches past the centre, so it is a disc of radius 0.5 + 1.5
    // = 2 with area 4 pi, where the ring formula would give 3 pi.
    struct Case {
        double radius;
        double width;
        double area;
    };
    // A ring of radius r and width w covers 2 pi r w; a ring smaller than its stroke is a disc.
    for (const Case c : { Case { 10, 2, 40 * M_PI }, Case { 5, 0.9, 9 * M_PI }, Case { 0.5, 3, 4 * M_PI } }) {
        SCOPED_TRACE(c.radius);
        const Coverage ring = compare(
            [&](PlantCanvas &canvas) {
                canvas.stroke(PlantPath::circle({ 50, 50 }, c.radius), RGB(), c.width);
            },
            [](QPainter &) {});
        // Arcs drawn as chords within a twentieth of a pixel lose a little of a small disc.
        EXPECT_NEAR(double(ring.total) / 255.0 / 4.0, c.area, 0.025 * c.area);
    }
}

TEST(QPainterCanvasTest, StrokedCornersMatchQPainter)
{
    QPainterPath zigzag;
    zigzag.moveTo(10, 10);
    zigzag.lineTo(40, 14);
    zigzag.lineTo(18, 40);
    zigzag.lineTo(60, 60);
    zigzag.lineTo(90, 20);
    // A hairpin and a short hook, tighter than the widest stroke.
    zigzag.moveTo(20, 80);
    zigzag.lineTo(60, 82);
    zigzag.lineTo(22, 88);
    zigzag.moveTo(70, 90);
    zigzag.lineTo(90, 90);
    zigzag.lineTo(90, 89);
    zigzag.lineTo(75, 70);
    for (const double width : { 0.65, 3.0, 6.0 }) {
        SCOPED_TRACE(width);
        const QPen pen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        const Coverage corners = compare(
            [&](PlantCanvas &c) {
                // Both sides paint the parts of the zigzag one at a time, so where two parts
                // cross, their coverage is blended in the same way.
                for (const QPolygonF &line : zigzag.toSubpathPolygons()) {
                    QPainterPath single;
                    single.addPolygon(line);
                    c.stroke(single, RGB(), width);
                }
            },
            [&](QPainter &p) {
                p.setPen(pen);
                for (const QPolygonF &line : zigzag.toSubpathPolygons())
                    p.drawPolyline(line);
            });
        // Where a stroke's two sides overlap inside one pixel, QPainter adds their coverage up;
        // one outline covers such a pixel once.
        EXPECT_LE(corners.largestDifference, 96);
        // The total may be off by one per cent of QPainter's own sum, so the limit grows with the
        // stroke's width.
        EXPECT_LE(std::abs(corners.total), corners.reference / 100);
    }
}
