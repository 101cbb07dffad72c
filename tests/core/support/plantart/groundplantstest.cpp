/*
 * Ground plants and their building blocks are drawn into a RecordingCanvas, which keeps each paint
 * operation, and the tests then read colours, bounds, stroke widths and path elements back from
 * that record. No pixels are involved, so geometry can be compared to about 1e-9. Operations are
 * picked out either by their place in the painting order or by their exact colour in the plant's
 * palette. A change in the drawing order, or a second part painted in a colour used as a key,
 * therefore changes what a test sees.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "tests/core/support/plantart/plantartprobes.h"
#include "tests/core/support/plantart/recordingcanvas.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace Qt::StringLiterals;
using namespace PlantArtRenderer;
using namespace PlantArtProbes;
using Op = RecordingCanvas::Op;

namespace {
// The base colour of the test tubes. The shade and light bands are expected as shades derived from
// it, so the three fills can be told apart by colour.
const RGB tone(0.3, 0.6, 0.3);

// The width callback returns a constant that is measured from the centre line to one edge: 5 gives
// a tube from x = 45 to x = 55 around a centre at 50. The canvas is returned by value, so each
// test owns its recording.
RecordingCanvas recordTube(QPointF base, QPointF control, QPointF tip, double width, int steps = 22,
                           bool roundTip = false)
{
    RecordingCanvas canvas;
    groundTube(
        canvas, base, control, tip, [width](double) { return width; }, tone, steps, roundTip, 0.5, 0.7);
    return canvas;
}

// The colour is compared exactly, and strokes of the same colour are left out.
bool hasColor(const Op &op, const RGB &color)
{
    return op.kind == Op::Kind::Fill && op.color == color;
}
} // namespace

TEST(GroundTubeTest, DrawsBodyShadeAndLightBands)
{
    const RecordingCanvas canvas = recordTube({ 50, 80 }, { 50, 70 }, { 50, 60 }, 5);
    const std::vector<Op> fills = canvas.fills();
    // Asserted rather than expected, because the indexing below needs three entries. Counting
    // paints instead of fills also shows that the tube adds no stroke.
    ASSERT_EQ(canvas.paints().size(), 3u);
    EXPECT_EQ(fills[0].color, tone);
    EXPECT_EQ(fills[1].color, tone.darkened(0.8));
    EXPECT_EQ(fills[2].color, tone.lightened(0.15));
    // Rising straight up, the shade falls on the right flank and the light on the left.
    EXPECT_NEAR(fills[1].bounds().left(), 52.5, 1e-9);
    // The bands follow from the 0.5 and 0.7 that recordTube passes: the shade starts at half the
    // half-width, 50 + 0.5 * 5 = 52.5, and the light at 50 - 0.7 * 5 = 46.5. Both run out to the
    // edge of the body.
    EXPECT_NEAR(fills[1].bounds().right(), 55, 1e-9);
    EXPECT_NEAR(fills[2].bounds().left(), 45, 1e-9);
    EXPECT_NEAR(fills[2].bounds().right(), 46.5, 1e-9);
}

TEST(GroundTubeTest, ShadeGoesToTheLowerRightFlankWhateverTheDirection)
{
    // Reversing the direction also turns the curve's normal round, so a shade tied to one fixed
    // edge would jump to the left here. Which side of x = 50 each band lies on is enough to show
    // that it does not.
    const RecordingCanvas downwards = recordTube({ 50, 60 }, { 50, 70 }, { 50, 80 }, 5);
    EXPECT_GE(downwards.fills()[1].bounds().left(), 50);
    EXPECT_LE(downwards.fills()[2].bounds().right(), 50);

    // Running up-left along the diagonal, both edges have the same x + y sum: the first edge
    // (base plus the normal) takes the shade.
    const RecordingCanvas diagonal = recordTube({ 60, 60 }, { 50, 50 }, { 40, 40 }, 2);
    // With a half-width of 2 this edge starts near (61.41, 58.59) and the opposite one near
    // (58.59, 61.41). Both sums are 120, so this case pins down the tie-break.
    const QPointF firstEdge = QPointF(60, 60) + 2 * QPointF(1, -1) / std::sqrt(2.0);
    EXPECT_TRUE(near(pointAt(diagonal.fills()[1].path, 0), firstEdge, 1e-9));
}

TEST(GroundTubeTest, OneStepMakesAQuadrilateralOrARoundedTip)
{
    // A single step samples the curve at its two ends, which leaves four corners. The order
    // matters as well: up the first edge, across the tip and back down the second edge.
    const QPainterPath flat = recordTube({ 50, 80 }, { 50, 70 }, { 50, 60 }, 5, 1).fills()[0].path;
    EXPECT_TRUE(near(pointAt(flat, 0), { 55, 80 }, 1e-9));
    EXPECT_TRUE(near(pointAt(flat, 1), { 55, 60 }, 1e-9));
    EXPECT_TRUE(near(pointAt(flat, 2), { 45, 60 }, 1e-9));
    EXPECT_TRUE(near(pointAt(flat, 3), { 45, 80 }, 1e-9));

    const QPainterPath rounded = recordTube({ 50, 80 }, { 50, 70 }, { 50, 60 }, 5, 1, true).fills()[0].path;
    // A curve takes three path elements, so elements 2 to 4 are the rounded tip and element 4 is
    // its end on the second edge. Its control lies one half-width beyond the tip, 60 - 5 = 55,
    // which makes the curve itself bulge to y = 57.5.
    EXPECT_EQ(rounded.elementAt(2).type, QPainterPath::CurveToElement);
    EXPECT_TRUE(near(quadControlEndingAt(rounded, 4), { 50, 55 }, 1e-9));
    EXPECT_TRUE(near(pointAt(rounded, 4), { 45, 60 }, 1e-9));
}

TEST(GroundTubeTest, VanishingDerivativePinchesTheOutlineInsteadOfFailing)
{
    // With the control on the base, the derivative at the start is zero and gives no direction for
    // a normal. The first outline point must then be the base itself instead of a point 5 to its
    // side, and no division by a zero length may leak into the outline.
    const QPainterPath body = recordTube({ 50, 80 }, { 50, 80 }, { 50, 60 }, 5).fills()[0].path;
    EXPECT_TRUE(near(pointAt(body, 0), { 50, 80 }, 1e-9));
    EXPECT_TRUE(std::isfinite(body.boundingRect().width()));
}

TEST(CactusSeedlingTest, HasEightSpineClustersInsideItsBody)
{
    const PlantSpec::Palette palette = PlantSpec::forID(u"cactus"_s).palette;
    RecordingCanvas canvas;
    drawCactusSeedling(canvas, palette);
    const QPainterPath body = canvas.fills()[0].path;
    // The sine is 1 at its peak, so the expected width is 2 * (8.4 + 1.7) = 20.2. The tolerance of
    // 0.2 is wide because the outline need not have a point exactly at the peak.
    EXPECT_NEAR(body.boundingRect().width(), 2 * (8.4 + 1.7 * std::sin(std::numbers::pi / 2)), 0.2);

    const std::vector<Op> spines = canvas.strokes();
    // Eight clusters of three spines each.
    EXPECT_EQ(spines.size(), 24u);
    const std::vector<Op> areoles = canvas.where([](const Op &op) { return hasColor(op, RGB(u"EFE7CE")); });
    EXPECT_EQ(areoles.size(), 8u);
    for (const Op &spine : spines) {
        EXPECT_DOUBLE_EQ(spine.width, 0.765);
        EXPECT_DOUBLE_EQ(spine.opacity, 0.5);
        // The far end of each spine must still lie on the body, so that no spine pokes out of the
        // silhouette.
        EXPECT_TRUE(body.contains(spine.path.pointAtPercent(1.0)));
    }
    for (const Op &areole : areoles)
        EXPECT_TRUE(body.contains(areole.bounds()));
    // The last fill lies on top of the rest, so nothing filled earlier can cover this accent.
    EXPECT_EQ(canvas.fills().back().color, palette.accent.lightened(0.35));
}

TEST(MushroomTest, CapSpanAndRimFollowTheScale)
{
    const PlantSpec::Palette palette = PlantSpec::forID(u"mushroom"_s).palette;
    struct Case {
        QPointF base;
        double scale;
        double left;
        double right;
        double rim;
    };
    // Both rows follow one rule: the cap reaches 20 * scale to each side of the base and its rim
    // lies 22 * scale above it. For scale 0.72 that is 50 - 14.4 = 35.6, 50 + 14.4 = 64.4 and 84.5
    // - 15.84 = 68.66.
    for (const Case c : { Case { { 50, 84.5 }, 0.72, 35.6, 64.4, 68.66 }, Case { { 50, 85 }, 1.05, 29, 71, 61.9 } }) {
        SCOPED_TRACE(c.scale);
        RecordingCanvas canvas;
        drawOneMushroom(canvas, palette, c.base, c.scale);
        // The cap has to be the sole fill in the plain leaf colour, since that colour is how it is
        // found.
        const std::vector<Op> caps = canvas.where([&](const Op &op) { return hasColor(op, palette.leaf); });
        ASSERT_EQ(caps.size(), 1u);
        EXPECT_NEAR(caps[0].bounds().left(), c.left, 1e-9);
        EXPECT_NEAR(caps[0].bounds().right(), c.right, 1e-9);
        EXPECT_NEAR(pointAt(caps[0].path, 0).y(), c.rim, 1e-9);
        // Apex of the cap curve: 14.625 scale above the rim.
        EXPECT_NEAR(caps[0].bounds().top(), c.rim - 14.625 * c.scale, 1e-9);
    }
}

TEST(MushroomTest, TenGillLinesOfOneWidthAtEveryScale)
{
    const PlantSpec::Palette palette = PlantSpec::forID(u"mushroom"_s).palette;
    // The gill width stays at 0.81 while the mushroom grows or shrinks, so it must not be
    // multiplied by the scale.
    for (const double scale : { 0.5, 0.72, 1.05 }) {
        SCOPED_TRACE(scale);
        RecordingCanvas canvas;
        drawOneMushroom(canvas, palette, { 50, 85 }, scale);
        const std::vector<Op> gills = canvas.strokes();
        ASSERT_EQ(gills.size(), 10u);
        for (const Op &gill : gills) {
            EXPECT_DOUBLE_EQ(gill.width, 0.81);
            EXPECT_EQ(gill.color, palette.accentAlt.darkened(0.66));
        }
    }
}

TEST(MushroomTest, SpotsStandOutOfTheCapExceptTheFourth)
{
    const PlantSpec::Palette palette = PlantSpec::forID(u"mushroom"_s).palette;
    RecordingCanvas canvas;
    drawOneMushroom(canvas, palette, { 50, 85 }, 1);
    const QPainterPath cap = canvas.where([&](const Op &op) { return hasColor(op, palette.leaf); }).at(0).path;
    const std::vector<Op> spots = canvas.where([&](const Op &op) { return hasColor(op, palette.accent); });
    ASSERT_EQ(spots.size(), 6u);
    for (size_t row = 0; row < spots.size(); ++row) {
        SCOPED_TRACE(row + 1);
        // A rectangle counts as contained when it lies wholly within the cap, so a spot that
        // merely crosses the edge already stands out. Rows count from zero here, which makes row 3
        // the fourth spot.
        EXPECT_EQ(cap.contains(spots[row].bounds()), row == 3);
    }
    // Row 2 sits 0.55 scale above the apex of the cap.
    EXPECT_NEAR(spots[1].bounds().center().y(), cap.boundingRect().top() - 0.555, 1e-9);
}

TEST(MushroomTest, SeedlingIsAGrassBladeAndASmallMushroom)
{
    const PlantSpec::Palette palette = PlantSpec::forID(u"mushroom"_s).palette;
    RecordingCanvas canvas;
    drawMushroomSeedling(canvas, palette);
    // The blade comes first and takes two fills or strokes, its body and a darker tone. The
    // mushroom is painted after it and so lies in front.
    EXPECT_EQ(canvas.paints()[0].color, palette.bark);
    EXPECT_EQ(canvas.paints()[1].color, palette.bark.darkened(0.75));
    RecordingCanvas alone;
    drawOneMushroom(alone, palette, { 50, 84.5 }, 0.72);
    // Drawing the same mushroom alone gives the count to expect, so this check still holds when
    // the mushroom gains or loses details.
    EXPECT_EQ(canvas.paints().size(), alone.paints().size() + 2);
}

TEST(BonsaiTest, PotOccupiesItsBox)
{
    RecordingCanvas canvas;
    drawBonsaiPot(canvas, PlantSpec::forID(u"bonsai"_s).palette);
    // A null rectangle adds nothing to a union, so the first fill sets the box. Strokes are left
    // out of the measurement.
    QRectF box;
    for (const Op &op : canvas.fills())
        box = box.united(op.bounds());
    EXPECT_NEAR(box.left(), 34, 1e-9);
    EXPECT_NEAR(box.right(), 66, 1e-9);
    EXPECT_NEAR(box.top(), 68.8, 1e-9);
    EXPECT_NEAR(box.bottom(), 88.7, 1e-9);
}

TEST(BonsaiTest, MatureTrunkHasThreeSegmentsAndASideBranch)
{
    const PlantSpec::Palette palette = PlantSpec::forID(u"bonsai"_s).palette;
    // The second value counts fills, three for each ribbon. The young trunk has two ribbons, hence
    // 6; the mature one has three segments and a branch, hence 4 * 3 = 12. Two further fills come
    // on top in both cases.
    for (const auto &[mature, ribbons] : { std::pair { false, 6u }, std::pair { true, 12u } }) {
        SCOPED_TRACE(mature);
        RecordingCanvas canvas;
        bonsaiTrunk(canvas, palette, mature);
        const size_t bodies = canvas.where([&](const Op &op) { return hasColor(op, palette.bark); }).size();
        EXPECT_EQ(bodies * 3, ribbons);
        EXPECT_EQ(canvas.fills().size(), ribbons + 2);
    }
}

TEST(BonsaiTest, RibbonOfCoincidentPointsCollapses)
{
    // Without a length there is no direction to spread the widths 4 and 2 across, so the outline
    // must shrink to a point rather than contain invalid numbers.
    const QPainterPath ribbon = exoticsRibbon({ 50, 50 }, { 50, 50 }, { 50, 50 }, 4, 2);
    EXPECT_DOUBLE_EQ(ribbon.boundingRect().width(), 0.0);
    EXPECT_DOUBLE_EQ(ribbon.boundingRect().height(), 0.0);
}

TEST(BonsaiTest, PadPhaseRepeatsAfterAFullTurn)
{
    const PlantSpec::Palette palette = PlantSpec::forID(u"bonsai"_s).palette;
    RecordingCanvas once;
    drawBonsaiPad(once, { 50, 46 }, 14, 9.6, 0.2, palette);
    RecordingCanvas turned;
    // The phase enters through periodic functions, and adding a full turn changes their results by
    // rounding alone. The outlines are therefore compared point by point with a tolerance instead
    // of for equality.
    drawBonsaiPad(turned, { 50, 46 }, 14, 9.6, 0.2 + 2 * std::numbers::pi, palette);
    ASSERT_EQ(once.fills().size(), 5u);
    for (size_t i = 0; i < once.fills().size(); ++i) {
        const QPainterPath a = once.fills()[i].path;
        const QPainterPath b = turned.fills()[i].path;
        ASSERT_EQ(a.elementCount(), b.elementCount());
        for (int e = 0; e < a.elementCount(); ++e)
            EXPECT_TRUE(near(pointAt(a, e), pointAt(b, e), 1e-9));
    }
    EXPECT_EQ(once.fills()[0].color, palette.leafDark);
    EXPECT_EQ(once.fills()[1].color, palette.leaf);
    EXPECT_EQ(once.fills()[3].color, palette.leafLight);
}

TEST(BambooTest, SprayPutsOddLeavesOnTopAndMirrorsBySide)
{
    const PlantSpec::Palette palette = PlantSpec::forID(u"bamboo"_s).palette;
    const auto spray = [&](double side) {
        RecordingCanvas canvas;
        bambooLeafSpray(canvas, palette, { 50, 60 }, 1, side);
        return canvas;
    };
    const std::vector<Op> fan = spray(0).fills();
    ASSERT_EQ(fan.size(), 12u);
    // Each of the six leaves takes two fills with the blade first, so the even entries are the
    // blades. The first three are in accentAlt and the last three in accent, which puts the accent
    // leaves on top.
    for (size_t i = 0; i < 12; i += 2)
        EXPECT_EQ(fan[i].color, i < 6 ? palette.accentAlt : palette.accent) << "blade " << i / 2;

    EXPECT_NE(fan[0].path, spray(1).fills()[0].path);
    // The leaves' midribs mirror exactly; a blade is wider on one side, and that side follows
    // the midrib's normal rather than the mirror.
    const std::vector<Op> right = spray(1).strokes();
    const std::vector<Op> left = spray(-1).strokes();
    ASSERT_EQ(right.size(), 6u);
    for (size_t i = 0; i < right.size(); ++i) {
        // Mirroring about x = 50 maps x to 100 - x, so the left edge of one midrib answers to the
        // right edge of the other.
        EXPECT_NEAR(left[i].bounds().left(), 100 - right[i].bounds().right(), 1e-9);
        EXPECT_NEAR(left[i].bounds().top(), right[i].bounds().top(), 1e-9);
    }
    const std::vector<Op> narrow = spray(0.5).strokes();
    // A side value between 0 and 1 spreads the leaves part of the way, so the argument acts as an
    // amount and not just as a sign.
    EXPECT_LT(narrow[2].bounds().right(), right[2].bounds().right());
}
