/*
 * Runs the tree seedling painters and their shared shape helpers against a RecordingCanvas, which
 * keeps what was painted as a list of operations, and then checks counts, colours and outline
 * points. Many checks pick an operation by its index in painting order, so moving, adding or
 * dropping one paint call in a painter shifts the indices here even when the picture looks the
 * same. Outline points are also read by index: a QPainterPath holds one element for a move and
 * three for a curve, so curve ends fall on 3, 6, 9 and so on. Screen y grows downwards, so a
 * smaller y is higher up.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "tests/core/support/plantart/plantartprobes.h"
#include "tests/core/support/plantart/recordingcanvas.h"

#include <QtMath>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace PlantArtRenderer;
using namespace PlantArtProbes;
using Op = RecordingCanvas::Op;

namespace {
// A namespace-scope constant, so it is built before main runs any test; the tests only read it.
const PlantSpec::Palette oak = PlantSpec::forID(u"oak"_s).palette;

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Widths are compared exactly, which works because the caller passes the same literal the stroke
// was made with.
std::vector<Op> strokesOfWidth(const RecordingCanvas &canvas, double width)
{
    return canvas.where([width](const Op &op) { return op.kind == Op::Kind::Stroke && op.width == width; });
}
} // namespace

TEST(TreeSeedlingTest, AccentDotsAreDrawnOnlyWithAnAccent)
{
    RecordingCanvas plain;
    drawTreeSeedling(plain, oak, std::nullopt);
    RecordingCanvas dotted;
    drawTreeSeedling(dotted, oak, oak.accentAlt);
    // Two dots of three fills each make the six. The assertion has to stop the test here, since
    // stepping back six from the end of a shorter list would be undefined.
    ASSERT_EQ(dotted.fills().size(), plain.fills().size() + 6);
    const std::vector<Op> fills = dotted.fills();
    const std::vector<Op> dots(fills.end() - 6, fills.end());
    const RGB expected[] = { oak.accentAlt.darkened(0.8), oak.accentAlt, oak.accentAlt.lightened(0.4) };
    for (size_t i = 0; i < dots.size(); ++i)
        EXPECT_EQ(dots[i].color, expected[i % 3]);
    // Index 1 is the accent-coloured middle fill of the first dot and index 4 the same fill of the
    // second, so these two lines check one dot's place and the other's diameter.
    EXPECT_TRUE(near(dots[1].bounds().center(), { 45.5, 47.5 }, 1e-9));
    EXPECT_NEAR(dots[4].bounds().width(), 4, 1e-9);
}

TEST(TreeSeedlingTest, CrownClosesThroughItsLastValleyAt340Degrees)
{
    RecordingCanvas canvas;
    drawTreeSeedling(canvas, oak, std::nullopt);
    // The crown is the first fill in the plain leaf colour; at(0) throws, and so fails the test,
    // if there is none.
    const QPainterPath crown =
        canvas.where([](const Op &op) { return op.kind == Op::Kind::Fill && op.color == oak.leaf; }).at(0).path;
    // The sine is subtracted because y grows downwards. At 340 degrees it is about -0.342, so with
    // k = 0.7052 the outline starts near (61.27, 53.62), right of the centre and a little below
    // it.
    const double a = qDegreesToRadians(340.0);
    const double k = 0.82 * 0.86;
    EXPECT_TRUE(near(pointAt(crown, 0), { 50 + 17 * k * std::cos(a), 50 - 15 * k * std::sin(a) }, 1e-9));
    // The first curve, to the first valley, bends through the first lobe tip at 14 degrees.
    const double t = qDegreesToRadians(14.0);
    // Element 0 is the move and elements 1 to 3 the first curve. QPainterPath stores a quadratic
    // curve as a cubic, so the helper has to work the quadratic control back out; here it is about
    // (66.49, 46.37).
    EXPECT_TRUE(near(quadControlEndingAt(crown, 3), { 50 + 17 * std::cos(t), 50 - 15 * std::sin(t) }, 1e-9));
    EXPECT_TRUE(near(crown.currentPosition(), pointAt(crown, 0), 1e-9));
}

TEST(TreeSeedlingTest, LobedOutlineUsesOneCurvePerControlPoint)
{
    const QPointF controls[] = { { 0, 0 }, { 10, 0 }, { 10, 10 } };
    // Only the first three points pair with a control. The last two are surplus and lie far out,
    // so using either would push the right edge past 20.
    const QPointF onCurve[] = { { 5, -1 }, { 11, 5 }, { 5, 11 }, { 90, 90 }, { 80, 80 } };
    const QPainterPath outline = deciduousOutline(controls, onCurve);
    // The outline starts at the on-curve point of the last control, index 2, so that the final
    // curve closes it without a straight edge.
    EXPECT_TRUE(near(pointAt(outline, 0), { 5, 11 }));
    // One move plus three curves of three elements each.
    EXPECT_EQ(outline.elementCount(), 10);
    EXPECT_LT(outline.boundingRect().right(), 20);
}

TEST(WillowTest, StrandIsWideAtTheTopAndClosesThere)
{
    const QPointF top(50, 40);
    const QPainterPath strand = willowRibbon(top, { 52, 70 }, 1, 2);
    const QPointF firstSide = quadControlEndingAt(strand, 3);
    // sin(0.16 pi) is about 0.482, and raised to 0.72 about 0.591, so the first control stands
    // about 1.18 from the top for a width of 2.
    EXPECT_NEAR(distance(firstSide, top), 2 * std::pow(std::sin(0.16 * M_PI), 0.72), 1e-9);
    EXPECT_NEAR(distance(firstSide, top) / 2, 0.59, 0.005);
    EXPECT_TRUE(near(pointAt(strand, strand.elementCount() - 1), top, 1e-9));
}

TEST(WillowTest, SeedlingPaintsTrunkDomeAndFifteenStrands)
{
    const PlantSpec::Palette willow = PlantSpec::forID(u"willow"_s).palette;
    RecordingCanvas canvas;
    drawWillowSeedling(canvas, willow);
    // The fifteen strands are ten at the back with one fill each, indices 6 to 15, and five in
    // front with three fills each, indices 16 to 30, going dark, plain, light.
    const std::vector<Op> fills = canvas.fills();
    // Trunk: body and bark light; dome: body, light cap, sheen, shade band.
    ASSERT_EQ(fills.size(), 2 + 4 + 10 + 15u);
    EXPECT_EQ(fills[2].color, willow.leaf);
    EXPECT_EQ(fills[3].color, willow.leafLight);
    EXPECT_EQ(fills[5].color, willow.leafDark);
    for (size_t i = 6; i < 16; ++i)
        EXPECT_EQ(fills[i].color, willow.leafDark) << "back strand " << i - 6;
    const RGB front[] = { willow.leafDark, willow.leaf, willow.leafLight };
    for (size_t i = 16; i < fills.size(); ++i)
        EXPECT_EQ(fills[i].color, front[(i - 16) % 3]) << "front strand part " << i - 16;
    // The dome outline starts halfway between its last point and its top point.
    EXPECT_NEAR(fills[2].bounds().top(), 48 - 9.5, 0.6);
}

TEST(ConiferTest, TierHemHangsBelowItsBottom)
{
    RecordingCanvas canvas;
    talltreesPineTier(canvas, 58, 72, 12, oak.leaf);
    const QPainterPath body = canvas.fills().at(0).path;
    // The hem dips to y 74.4 at 4.08 either side of the middle and comes back up to 73.32 at x 50,
    // so even its highest checked point is below the tier's bottom at 72.
    EXPECT_TRUE(near(pointAt(body, 6), { 50 - 0.34 * 12, 72 + 2.4 }, 1e-9));
    EXPECT_TRUE(near(pointAt(body, 9), { 50, 72 + 0.11 * 12 }, 1e-9));
    EXPECT_TRUE(near(pointAt(body, 12), { 50 + 0.34 * 12, 72 + 2.4 }, 1e-9));
    const std::vector<Op> paints = canvas.paints();
    ASSERT_EQ(paints.size(), 4u);
    EXPECT_EQ(paints[1].color, oak.leaf.darkened(0.78));
    EXPECT_EQ(paints[2].color, oak.leaf.lightened(0.16));
    EXPECT_EQ(paints[3].kind, Op::Kind::Stroke);
    EXPECT_DOUBLE_EQ(paints[3].width, 0.7);
}

TEST(ConiferTest, SeedlingStacksALighterTierOnTop)
{
    const PlantSpec::Palette pine = PlantSpec::forID(u"pine"_s).palette;
    RecordingCanvas canvas;
    drawConiferSeedling(canvas, pine);
    // The body colours single out one fill per tier, because a tier's shade and light parts use
    // other factors, 0.78 and 0.16.
    const std::vector<Op> tiers = canvas.where([&](const Op &op) {
        return op.kind == Op::Kind::Fill && (op.color == pine.leaf || op.color == pine.leaf.lightened(0.06));
    });
    ASSERT_EQ(tiers.size(), 2u);
    // The lower tier is painted first so that the upper one overlaps it.
    EXPECT_EQ(tiers[0].color, pine.leaf);
    EXPECT_LT(tiers[1].bounds().top(), tiers[0].bounds().top());
}

TEST(PalmTest, TrunkFlaresAtItsFootAndCarriesSixRings)
{
    const RGB bark(0.5, 0.35, 0.2);
    RecordingCanvas canvas;
    palmTrunk(canvas, { 49, 86 }, { 53, 59 }, { 47, 73 }, 7, 4.2, bark);
    const std::vector<Op> fills = canvas.fills();
    ASSERT_EQ(fills.size(), 3u);
    // Half of the foot width 7 would be 3.5; the flare puts the outline's first point 4.676 from
    // the centre line instead.
    EXPECT_NEAR(distance(pointAt(fills[0].path, 0), { 49, 86 }), 0.668 * 7, 1e-9);
    // Rising on screen, the shade strip lies on the left half and the light strip on the right.
    EXPECT_EQ(fills[1].color, bark.darkened(0.84));
    EXPECT_EQ(fills[2].color, bark.lightened(0.14));
    EXPECT_LT(fills[1].bounds().center().x(), fills[2].bounds().center().x());

    const std::vector<Op> rings = canvas.strokes();
    // Each of the six rings is two strokes, a 0.9 one followed by a 0.6 one. The bounds below keep
    // them off the very ends of the trunk, at y 59 and 86.
    ASSERT_EQ(rings.size(), 12u);
    for (size_t i = 0; i < rings.size(); ++i) {
        EXPECT_DOUBLE_EQ(rings[i].width, i % 2 == 0 ? 0.9 : 0.6);
        EXPECT_GT(rings[i].bounds().bottom(), 59.5);
        EXPECT_LT(rings[i].bounds().top(), 85);
    }

    // With the ends swapped the trunk runs downwards and the two strips change sides: left and
    // right are taken from the direction of travel, not from the screen.
    RecordingCanvas reversed;
    palmTrunk(reversed, { 53, 59 }, { 49, 86 }, { 47, 73 }, 7, 4.2, bark);
    EXPECT_GT(reversed.fills()[1].bounds().center().x(), reversed.fills()[2].bounds().center().x());
}

TEST(PalmTest, SeedlingHasThreeFrondsOfThirteenLeaflets)
{
    const PlantSpec::Palette coconut = PlantSpec::forID(u"coconut"_s).palette;
    RecordingCanvas canvas;
    drawPalmSeedling(canvas, coconut);
    const std::vector<Op> fills = canvas.fills();
    ASSERT_EQ(fills.size(), 3 + 39u);
    EXPECT_EQ(strokesOfWidth(canvas, 1.7).size(), 3u);
    const std::vector<Op> leaflets(fills.begin() + 3, fills.end());
    // Leaflets come frond by frond in runs of thirteen, the tip leaflet last at offset 12. The
    // middle frond alone takes the light colour.
    for (size_t frond = 0; frond < 3; ++frond) {
        const RGB &color = frond == 1 ? coconut.leafLight : coconut.leaf;
        EXPECT_EQ(leaflets[13 * frond].color, color);
        EXPECT_EQ(leaflets[13 * frond + 1].color, color.darkened(0.84));
        EXPECT_EQ(leaflets[13 * frond + 12].color, color);
    }
    const auto lengthOf = [](const Op &leaflet) {
        return distance(pointAt(leaflet.path, 0), pointAt(leaflet.path, 3));
    };
    EXPECT_NEAR(lengthOf(leaflets[0]), 5.68, 1e-9);
    EXPECT_NEAR(lengthOf(leaflets[10]), 3.34, 1e-9);
    EXPECT_NEAR(lengthOf(leaflets[12]), 3.6, 1e-9);
    // The tip leaflet follows the rachis from its control to its end, drooping a little.
    const QPointF tipDirection = pointAt(leaflets[12].path, 3) - QPointF(36, 55);
    // The direction (-9, 6) leads from the control (45, 49) to the end (36, 55). Scaled to length
    // one it is about (-0.83, 0.55), and the droop makes it (-0.83, 0.70). Angles are compared, so
    // the leaflet's length plays no part.
    const QPointF expected = QPointF(-9, 6) / std::hypot(9.0, 6.0) + QPointF(0, 0.15);
    EXPECT_NEAR(std::atan2(tipDirection.y(), tipDirection.x()), std::atan2(expected.y(), expected.x()), 1e-9);
}

TEST(BaobabTest, TrunkHasLighterLeftRootsAndCreasesOnTheBulge)
{
    const PlantSpec::Palette baobab = PlantSpec::forID(u"baobab"_s).palette;
    const double topY = 40;
    const double midY = topY + 0.34 * (86 - topY);
    RecordingCanvas canvas;
    baobabTrunk(canvas, baobab, topY, midY, 5, 20, 12);
    const std::vector<Op> fills = canvas.fills();
    // Four roots, then three trunk fills, then three creases. The left roots are the first two,
    // darkened less than the right ones.
    ASSERT_EQ(fills.size(), 4 + 3 + 3u);
    EXPECT_EQ(fills[0].color, baobab.bark.darkened(0.98));
    EXPECT_EQ(fills[1].color, baobab.bark.darkened(0.98));
    EXPECT_EQ(fills[2].color, baobab.bark.darkened(0.83));
    EXPECT_EQ(fills[3].color, baobab.bark.darkened(0.83));
    EXPECT_EQ(fills[4].color, baobab.bark);
    // A crease exactly at the bulge takes its half-width there.
    const QPointF creaseStart = pointAt(fills[7].path, 0);
    // The bulge is at y 55.64 with half-width 20, so the crease starts at x 34.4 and y 55.24.
    EXPECT_NEAR(creaseStart.x(), 50 - 0.78 * 20, 1e-9);
    EXPECT_NEAR(creaseStart.y(), midY - 0.4, 1e-9);
}

TEST(BaobabTest, SeedlingCrownIsARowOfPuffs)
{
    const PlantSpec::Palette baobab = PlantSpec::forID(u"baobab"_s).palette;
    RecordingCanvas canvas;
    drawBaobabSeedling(canvas, baobab);
    struct Ellipse {
        double cx, cy, rx, ry;
    };
    // A flat shade comes first, then a dark row of four, a leaf-coloured row of four and two light
    // puffs on top. The rows are evenly spaced and centred on x 50: the dark one runs from 38.82
    // to 61.18 in steps of about 7.453. The radii vary from puff to puff, so they must come out
    // the same on each run.
    const Ellipse expected[] = {
        { 50.8, 56.27, 12.74, 3.41 },          { 38.82, 52.364, 6.7307, 4.5632 },
        { 46.2733, 52.364, 7.7412, 5.2482 },   { 53.7267, 52.364, 5.7105, 3.8715 },
        { 61.18, 52.364, 6.7504, 4.5765 },     { 39.34, 50.0235, 8.6279, 7.7035 },
        { 46.4467, 49.4345, 10.2783, 9.1770 }, { 53.5533, 49.4345, 9.5854, 8.5584 },
        { 60.66, 50.0235, 8.1136, 7.2443 },    { 44.54, 47.59, 4.34, 2.79 },
        { 49.74, 46.536, 5.27, 3.1 },
    };
    const std::vector<Op> fills = canvas.fills();
    // The trunk's fills come before the crown, so only a lower bound is asserted; it keeps the
    // step back of eleven inside the list.
    ASSERT_GE(fills.size(), 11u);
    const std::vector<Op> crown(fills.end() - 11, fills.end());
    for (size_t i = 0; i < crown.size(); ++i) {
        SCOPED_TRACE(i);
        const QRectF box = crown[i].bounds();
        EXPECT_NEAR(box.center().x(), expected[i].cx, 5e-5);
        EXPECT_NEAR(box.center().y(), expected[i].cy, 5e-5);
        EXPECT_NEAR(box.width() / 2, expected[i].rx, 5e-5);
        EXPECT_NEAR(box.height() / 2, expected[i].ry, 5e-5);
    }
    EXPECT_EQ(crown[0].color, baobab.leafDark.darkened(0.84));
    EXPECT_EQ(crown[4].color, baobab.leafDark);
    EXPECT_EQ(crown[5].color, baobab.leaf);
    EXPECT_EQ(crown[10].color, baobab.leafLight);
}
