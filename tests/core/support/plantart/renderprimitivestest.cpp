/*
 * Pins the geometry of the shared drawing helpers and the behaviour of the canvas that paints
 * through QPainter. The helper tests read path elements by index or inspect the operations left on
 * a RecordingCanvas. The QPainterCanvas tests paint into small transparent images and read pixels
 * back, since fill rules, gradients and clips only show in the result.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/qpaintercanvas.h"
#include "tests/core/support/plantart/plantartprobes.h"
#include "tests/core/support/plantart/recordingcanvas.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace PlantArtProbes;
using Op = RecordingCanvas::Op;

// Element 0 is the start and each curve adds three elements, so the curves end at 3 and 6. Qt
// stores a quadratic curve as a cubic, which is why its control has to be worked back. The
// controls sit 5 units either side of the midpoint (42.5, 64.5), at about (45.07, 60.21) and
// (39.93, 68.79). Their order decides the winding direction.
TEST(RenderPrimitivesTest, LensPutsItsControlsAcrossTheMidpoint)
{
    const QPainterPath leaf = PlantArtRenderer::lens({ 50, 69 }, { 35, 60 }, 5);
    const QPointF mid(42.5, 64.5);
    const QPointF along = QPointF(-15, -9) / std::hypot(15.0, 9.0);
    const QPointF first = quadControlEndingAt(leaf, 3);
    const QPointF second = quadControlEndingAt(leaf, 6);
    EXPECT_TRUE(near(first, mid + 5 * QPointF(-along.y(), along.x()), 1e-9)) << first.x() << "," << first.y();
    EXPECT_TRUE(near(second, mid - 5 * QPointF(-along.y(), along.x()), 1e-9));
    EXPECT_TRUE(near(pointAt(leaf, 3), { 35, 60 }));
    EXPECT_EQ(leaf.fillRule(), Qt::WindingFill);
}

// With both ends equal the direction has length zero, and dividing by it would give NaN
// coordinates. The half width of 5 must not open the shape either, as there is no direction to
// measure it across.
TEST(RenderPrimitivesTest, LensBetweenCoincidentPointsHasNoArea)
{
    const QPainterPath leaf = PlantArtRenderer::lens({ 40, 40 }, { 40, 40 }, 5);
    EXPECT_TRUE(std::isfinite(leaf.boundingRect().width()));
    EXPECT_DOUBLE_EQ(leaf.boundingRect().width(), 0.0);
    EXPECT_DOUBLE_EQ(leaf.boundingRect().height(), 0.0);
}

TEST(RenderPrimitivesTest, TrunkLightsAllButAStripOfItsRightEdge)
{
    struct Case {
        double topW;
        double shift;
    };
    // The shift is 0.4 of the top width: 3 gives 1.2 and 5 gives 2.0. The lit copy of the trunk
    // moves left by that much and is clipped to the silhouette, leaving the darker first fill
    // visible along the right edge.
    const RGB bark(0.5, 0.4, 0.2);
    for (const Case c : { Case { 3, 1.2 }, Case { 5, 2.0 } }) {
        SCOPED_TRACE(c.topW);
        RecordingCanvas canvas;
        PlantArtRenderer::trunk(canvas, { 50, 85 }, { 50, 66 }, 5, c.topW, bark);
        const std::vector<Op> &ops = canvas.ops();
        // Stops the test before the fixed indices below could run past the end.
        ASSERT_EQ(ops.size(), 5u);
        EXPECT_EQ(ops[0].kind, Op::Kind::Fill);
        EXPECT_EQ(ops[0].color, bark.darkened(0.9));
        EXPECT_EQ(ops[1].kind, Op::Kind::Save);
        EXPECT_EQ(ops[2].kind, Op::Kind::Clip);
        EXPECT_EQ(ops[2].path, ops[0].path);
        EXPECT_EQ(ops[3].color, bark.lightened(0.14));
        // bounds() applies the recorded transform, so this holds whether the shift sits in the
        // path or in the canvas transform.
        EXPECT_NEAR(ops[3].bounds().left(), ops[0].bounds().left() - c.shift, 1e-9);
        EXPECT_EQ(ops[4].kind, Op::Kind::Restore);
    }
}

TEST(RenderPrimitivesTest, PetalOutlinesReachTheirTipsAndWidths)
{
    // Y grows downwards, so an angle of -pi/2 points up and a length of 10 takes the tip from 80
    // to 70. The widest points lie at half the length, 75, and 3 is the reach to each side, not
    // the full width.
    const QPainterPath petal = PlantArtRenderer::petalPath({ 50, 80 }, -std::numbers::pi / 2, 10, 3, 0.66);
    EXPECT_TRUE(near(pointAt(petal, 9), { 50, 70 }, 1e-9));
    EXPECT_TRUE(near(pointAt(petal, 3), { 53, 75 }, 1e-9));
    EXPECT_TRUE(near(pointAt(petal, 15), { 47, 75 }, 1e-9));

    // Here the base starts 1 away from the centre, so the tip is at 1 + 10 = 11, and 2 is the full
    // width, giving edges at 1 and -1.
    const QPainterPath ray = PlantArtRenderer::rayPetalPath({ 0, 0 }, 0, 1, 10, 2);
    EXPECT_TRUE(near(pointAt(ray, 0), { 1, 1 }, 1e-9));
    EXPECT_TRUE(near(pointAt(ray, 6), { 11, 0 }, 1e-9));
    EXPECT_TRUE(near(pointAt(ray, 12), { 1, -1 }, 1e-9));
}

TEST(RenderPrimitivesTest, StableSortsKeepEqualKeysInListOrder)
{
    using PlantArtRenderer::HerbStem;
    // The leans have sizes 2, 3, 3, 2, two pairs of ties, and dx doubles as the list position.
    // Descending order must give 1, 2, 0, 3; reversing an ascending stable sort would give 2, 1,
    // 3, 0 and change which stem is painted on top.
    const HerbStem stems[] = {
        { 0, 2, 1, 1, false }, { 1, -3, 1, 1, false }, { 2, 3, 1, 1, false }, { 3, -2, 1, 1, false }
    };
    const std::vector<HerbStem> byLean = PlantArtRenderer::stablySorted(
        std::span<const HerbStem>(stems), [](const HerbStem &s) { return std::abs(s.lean); },
        PlantArtRenderer::SortOrder::Descending);
    std::vector<double> order;
    order.reserve(byLean.size());
    for (const HerbStem &s : byLean)
        order.push_back(s.dx);
    EXPECT_EQ(order, (std::vector<double> { 1, 2, 0, 3 }));

    const double angles[] = { 2.0, -1.0, 0.5 };
    EXPECT_EQ(PlantArtRenderer::stablySorted(
                  std::span<const double>(angles), [](double a) { return a; }, PlantArtRenderer::SortOrder::Ascending),
              (std::vector<double> { -1.0, 0.5, 2.0 }));
}

TEST(QPainterCanvasTest, OverlappingSubpathsAreFilledWhateverTheirPathsRule)
{
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        // The rectangles overlap from x 10 to 30. Under the path's own odd-even rule the pixel at
        // 20 would be a hole, so red there shows that the canvas fills by winding. The assertion
        // guards the premise that the path starts out odd-even.
        QPainterPath oddEven;
        oddEven.addRect(0, 0, 30, 20);
        oddEven.addRect(10, 0, 30, 20);
        ASSERT_EQ(oddEven.fillRule(), Qt::OddEvenFill);
        canvas.fill(oddEven, RGB(1, 0, 0));
    }
    EXPECT_EQ(image.pixelColor(20, 10), QColor(255, 0, 0));
}

TEST(QPainterCanvasTest, RadialGradientHoldsItsFirstColourInsideTheStartRadius)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        // The fade runs between radii 20 and 40 only. At 10 the first colour is still opaque, at
        // 30 it is halfway and alpha is near 128, and at 42 it has faded out although the circle
        // reaches 45. The tolerances leave room for rasterising.
        canvas.fill(PlantPath::circle({ 50, 50 }, 45),
                    RadialGradient::between({ 50, 50 }, 20, 40, { 0, RGB(1, 0, 0), 1 }, { 1, RGB(1, 0, 0), 0 }));
    }
    EXPECT_EQ(image.pixelColor(50 + 10, 50).alpha(), 255);
    EXPECT_NEAR(image.pixelColor(50 + 30, 50).alpha(), 128, 12);
    EXPECT_LE(image.pixelColor(50 + 42, 50).alpha(), 3);
}

TEST(QPainterCanvasTest, ClippedLayerEndsWithItsScope)
{
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        QPainterPath left = PlantPath::create();
        left.addRect(0, 0, 10, 10);
        {
            // The layer's lifetime is the clip's lifetime, so the inner braces matter: without
            // them the green fill below would be clipped away as well.
            const CanvasLayer layer(canvas, left);
            canvas.fill(PlantPath::roundedRect({ 0, 0, 20, 10 }, 0), RGB(0, 0, 1));
        }
        // Blue was asked for across all 20 columns, so an empty pixel here proves the clip held
        // while the layer was alive.
        EXPECT_EQ(image.pixelColor(15, 5).alpha(), 0);
        canvas.fill(PlantPath::roundedRect({ 10, 0, 10, 10 }, 0), RGB(0, 1, 0));
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(15, 5), QColor(0, 255, 0));
}
