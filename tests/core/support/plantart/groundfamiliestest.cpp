/*
 * Checks the strawberry, grape, wheat, clover, cactus, mushroom, bonsai and bamboo drawings by
 * recording what they paint. Most tests find a mark that a part paints a fixed number of times,
 * such as a midrib per leaflet or a glint per front grape, and multiply it by the number of parts
 * expected at each form. Others read fixed indexes of the recording or single path points, and so
 * also hold the paint order and the geometry in place. Colours, widths and opacities are matched
 * exactly, so restyling a part means changing its mark here too. Larger y values lie lower in the
 * picture.
 */
#include "core/support/plantart/families/clover.h"
#include "core/support/plantart/families/grapevine.h"
#include "core/support/plantart/families/strawberry.h"
#include "core/support/plantart/families/wheat.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "tests/core/support/plantart/plantartprobes.h"
#include "tests/core/support/plantart/recordingcanvas.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace PlantArtRenderer;
using namespace PlantArtProbes;
using Op = RecordingCanvas::Op;

namespace {
// The shared counter behind most tests; the predicate sees strokes and fills alike, so it has to
// test the kind itself where that matters.
std::size_t countWhere(const RecordingCanvas &canvas, const std::function<bool(const Op &)> &predicate)
{
    return canvas.where(predicate).size();
}

// Opacity plays no part, so a faint fill in the colour counts as much as a solid one.
std::size_t fillsOf(const RecordingCanvas &canvas, const RGB &color)
{
    return countWhere(canvas, [&](const Op &op) { return op.kind == Op::Kind::Fill && op.color == color; });
}

// Looks at each path element, curve control points included, and fails on the first NaN or
// infinity. An empty recording passes, so a caller also has to check that something was painted.
bool allFinite(const RecordingCanvas &canvas)
{
    for (const Op &op : canvas.paints()) {
        for (int i = 0; i < op.path.elementCount(); ++i) {
            const QPainterPath::Element e = op.path.elementAt(i);
            if (!std::isfinite(e.x) || !std::isfinite(e.y))
                return false;
        }
    }
    return true;
}
} // namespace

TEST(GrownStrawberryTest, LeavesFlowersAndBerriesByForm)
{
    const PlantSpec::Palette palette = paletteOf(u"strawberry"_s);
    struct Case {
        Form form;
        std::size_t leaves;
        std::size_t flowers;
        // Counts ripe parts anywhere in the drawing, not only those hanging on the plant.
        std::size_t berries;
    };
    // Form 3 and 4 berries include the fallen one; form 4's leaves include the runner's plantlet.
    const Case cases[] = {
        { Form::Young, 5, 0, 0 }, { Form::Mature, 7, 2, 3 }, { Form::Flourishing, 9, 2, 6 }, { Form::Grand, 14, 3, 9 }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(formIndex(c.form));
        RecordingCanvas canvas;
        drawStrawberry(canvas, palette, c.form);
        // Every leaflet has one midrib; a leaf has three leaflets.
        const std::size_t midribs = countWhere(
            canvas, [](const Op &op) { return op.kind == Op::Kind::Stroke && op.width == 0.7 && op.opacity == 0.75; });
        // For example Young has 5 leaves and so 15 midribs, Grand 14 leaves and 42.
        EXPECT_EQ(midribs, 3 * c.leaves);
        // Each flower has five petals in this colour, so Grand's three flowers give 15 fills.
        EXPECT_EQ(fillsOf(canvas, RGB(u"FBFBF4")), 5 * c.flowers);
        EXPECT_EQ(fillsOf(canvas, palette.accent.darkened(0.84)), c.berries);
    }
}

// The shade is tied to the picture, not to the direction of growth: a leaflet pointing right has
// it on its right-hand side, one pointing left on its left-hand side, and both times that is
// below.
TEST(GrownStrawberryTest, LeafletShadeSideFollowsItsDirection)
{
    const RGB base(0.3, 0.6, 0.3);
    const RGB shade(0.2, 0.4, 0.2);
    struct Case {
        QPointF tip;
        QPointF shadeSide;
    };
    // Up: shade on the right; right: shade below; left: shade below as well.
    const Case cases[] = { { { 50, 40 }, { 1, 0 } }, { { 60, 50 }, { 0, 1 } }, { { 40, 50 }, { 0, 1 } } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tip.x());
        RecordingCanvas canvas;
        serratedLeaflet(canvas, { 50, 50 }, c.tip, 3, base, shade);
        // Fill 0 is the leaflet and fill 1 its shade. The vector between their centres shows to
        // which side the shade lies.
        const QPointF offset = canvas.fills()[1].bounds().center() - canvas.fills()[0].bounds().center();
        // Projects the offset on the expected direction; more than 0.5 is asked so that a shade
        // lying almost in the middle does not pass.
        EXPECT_GT(QPointF::dotProduct(offset, c.shadeSide), 0.5);
    }
}

TEST(GrownStrawberryTest, YoungLeafMeetsItsPetioleAtThreeTenths)
{
    const PlantSpec::Palette palette = paletteOf(u"strawberry"_s);
    RecordingCanvas canvas;
    drawStrawberry(canvas, palette, Form::Young);
    // Relies on the petiole of the first leaf being the first stroke of the whole drawing.
    const Op petiole = canvas.strokes().front();
    EXPECT_EQ(petiole.color, palette.leafDark);
    // Element 1 of the path is the petiole's end. The value 75.3 is three tenths of the way from y
    // 84 up to the tip: 84 - 0.3 * (84 - 55).
    EXPECT_TRUE(near(pointAt(petiole.path, 1), { 50, 75.3 }, 1e-9));
    // The middle leaflet of the first leaf runs from the petiole's end to the tip (50, 55).
    const std::vector<Op> fills = canvas.fills();
    // Index 4 depends on the paint order. A leaflet starts with its body and its shade, which fits
    // the middle leaflet being drawn third, after two pairs of fills.
    const Op &middle = fills[4];
    EXPECT_TRUE(near(pointAt(middle.path, 0), { 50, 75.3 }, 1e-9));
    // The smallest y of the leaflet is its tip, so it reaches exactly the leaf's tip.
    EXPECT_NEAR(middle.bounds().top(), 55, 1e-9);
}

// Each grape is known by its outline stroke, whose colour tells the darker back layer from the
// front one. Rows 2 to 6 have their own counts; the row numbers 1 and 9, outside that range, give
// the 17 grapes of six rows.
TEST(GrapeTest, BunchesHoldTheirRowsAndPaintBackGrapesFirst)
{
    const RGB tone(0.4, 0.2, 0.6);
    const std::pair<int, std::size_t> cases[] = { { 2, 3 },  { 3, 5 },  { 4, 9 }, { 5, 13 },
                                                  { 6, 17 }, { 1, 17 }, { 9, 17 } };
    for (const auto &[rows, grapes] : cases) {
        SCOPED_TRACE(rows);
        RecordingCanvas canvas;
        grapeCluster(canvas, { 50, 40 }, rows, 3, tone);
        const std::vector<Op> paints = canvas.paints();
        std::size_t back = 0;
        std::size_t front = 0;
        std::size_t lastBack = 0;
        // Starts past the end so that the first front outline found replaces it through std::min.
        std::size_t firstFront = paints.size();
        for (std::size_t i = 0; i < paints.size(); ++i) {
            if (paints[i].kind != Op::Kind::Stroke)
                continue;
            // The back tone is darkened once for the layer and once more for the outline; the
            // front outline skips the first step.
            if (paints[i].color == tone.darkened(0.86).darkened(0.64)) {
                ++back;
                lastBack = i;
            } else if (paints[i].color == tone.darkened(0.64)) {
                ++front;
                firstFront = std::min(firstFront, i);
            }
        }
        // Both layers hold the full count, so a bunch of four rows has 9 back and 9 front
        // outlines.
        EXPECT_EQ(back, grapes);
        EXPECT_EQ(front, grapes);
        // The last back grape comes before the first front one, so no back grape can cover a front
        // grape.
        EXPECT_LT(lastBack, firstFront);
    }
}

// The two ends lie about 12.5 and 50.2 away from the start, yet the curl must end at the same
// offset from them. A curl scaled with the tendril's length would fail for one of the two.
TEST(GrapeTest, TendrilCurlHasAFixedSize)
{
    for (const QPointF &to : { QPointF(64, 48), QPointF(90, 20) }) {
        RecordingCanvas canvas;
        tendril(canvas, { 53, 54 }, to, RGB(0.2, 0.5, 0.2));
        const QPainterPath path = canvas.strokes().front().path;
        EXPECT_TRUE(near(pointAt(path, path.elementCount() - 1), to + QPointF(1.90974, 0.215063), 1e-5));
        // A curve takes three elements in a QPainterPath, so six elements before the last is the
        // end point two curves earlier. This pins the shape of the curl as well as its end.
        EXPECT_TRUE(near(pointAt(path, path.elementCount() - 7), to + QPointF(1.704338, -0.984), 1e-5));
    }
}

TEST(GrapeTest, VineGrowsLeavesBunchesAndAFallenGrape)
{
    const PlantSpec::Palette palette = paletteOf(u"grape"_s);
    struct Case {
        Form form;
        std::size_t leaves;
        std::size_t tendrils;
        // Counts front grapes, bunch by bunch, plus the fallen one. Flourishing has bunches of
        // five and four rows and one loose grape: 13 + 9 + 1 = 23; Grand has 17 + 9 + 9 + 1 = 36.
        std::size_t grapes;
    };
    const Case cases[] = { { Form::Young, 1, 1, 5 },
                           { Form::Mature, 3, 1, 13 },
                           { Form::Flourishing, 4, 2, 13 + 9 + 1 },
                           { Form::Grand, 6, 2, 17 + 9 + 9 + 1 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(formIndex(c.form));
        RecordingCanvas canvas;
        drawGrape(canvas, palette, c.form);
        // A leaf's outline is stroked faintly in the outline colour; a tendril is a stroke 1 wide.
        EXPECT_EQ(countWhere(canvas, [](const Op &op) { return op.kind == Op::Kind::Stroke && op.opacity == 0.28; }),
                  c.leaves);
        EXPECT_EQ(countWhere(canvas,
                             [&](const Op &op) {
                                 return op.kind == Op::Kind::Stroke && op.width == 1 && op.color == palette.leafDark;
                             }),
                  c.tendrils);
        // Every front grape ends with a glint.
        EXPECT_EQ(countWhere(canvas, [](const Op &op) { return op.kind == Op::Kind::Fill && op.opacity == 0.9; }),
                  c.grapes);
    }
}

TEST(GrownWheatTest, OnlyOuterStalksCarryALeaf)
{
    const PlantSpec::Palette palette = paletteOf(u"wheat"_s);
    // The leaves are tinted towards the ear colour, and this mix tells them apart from parts in
    // the plain leaf colour.
    const RGB leaf = palette.leaf.mixed(palette.accent, 0.28);
    const std::size_t leaves[] = { 0, 2, 4, 6 };
    // At every form there are three more ears than leaves, so three stalks stay bare; Young has no
    // others.
    const std::size_t ears[] = { 3, 5, 7, 9 };
    for (const Form form : grownForms) {
        SCOPED_TRACE(formIndex(form));
        RecordingCanvas canvas;
        drawWheat(canvas, palette, form);
        EXPECT_EQ(fillsOf(canvas, leaf), leaves[formIndex(form) - 1]);
        // Every ear has five awns.
        const std::size_t awns =
            countWhere(canvas, [](const Op &op) { return op.kind == Op::Kind::Stroke && op.width == 0.6; });
        // Grand's nine ears give 45 awns.
        EXPECT_EQ(awns, 5 * ears[formIndex(form) - 1]);
    }
}

TEST(GrownWheatTest, UprightEarFansItsAwnsAndAFlatEarStaysFinite)
{
    const PlantSpec::Palette palette = paletteOf(u"wheat"_s);
    RecordingCanvas upright;
    // The ear starts at (50, 50) and is 18 long, so its tip is at y 32 and the awns end 8.9 above
    // it at y 23.1. Their ends are 2.55 apart: x 44.9, 47.45, 50, 52.55 and 55.1.
    wheatEar(upright, { 50, 50 }, 18, 0, palette, false);
    std::vector<Op> awns = upright.where([](const Op &op) { return op.kind == Op::Kind::Stroke && op.width == 0.6; });
    ASSERT_EQ(awns.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(near(pointAt(awns[i].path, 1), { 50 + 2.55 * (i - 2), 32 - 8.9 }, 1e-9)) << i;

    RecordingCanvas flat;
    // An ear of length 0 has no direction, and dividing by its length would give NaN or infinity.
    wheatEar(flat, { 50, 50 }, 0, 0, palette, false);
    EXPECT_TRUE(allFinite(flat));
    awns = flat.where([](const Op &op) { return op.kind == Op::Kind::Stroke && op.width == 0.6; });
    // Makes sure that the finite check above did not pass on a drawing without awns.
    ASSERT_EQ(awns.size(), 5u);
    // The sideways spread is the same as for the upright ear, 2 * 2.55 = 5.1 to the left of the
    // middle.
    EXPECT_TRUE(near(pointAt(awns[0].path, 1), { 50 - 5.1, 49.6 }, 1e-9));
}

TEST(GrownCloverTest, TrefoilsArePaintedTopDownWithTheirLengthAndColourBands)
{
    const PlantSpec::Palette palette = paletteOf(u"clover"_s);
    // Returns the leaflet outlines in paint order. With three per trefoil, entry 3 * i belongs to
    // trefoil i.
    const auto trefoilsOf = [&](Form form) {
        RecordingCanvas canvas;
        drawClover(canvas, palette, form);
        // Every leaflet's outline is stroked faintly once; its path starts where the leaflets meet.
        std::vector<Op> outlines =
            canvas.where([](const Op &op) { return op.kind == Op::Kind::Stroke && op.opacity == 0.24; });
        return outlines;
    };
    const std::vector<Op> young = trefoilsOf(Form::Young);
    ASSERT_EQ(young.size(), 5u * 3);
    // Sorted by rising y, so lower trefoils are painted over higher ones; at equal heights the
    // left one comes first here.
    const QPointF order[] = { { 50, 55 }, { 40, 62 }, { 60, 62 }, { 44, 72 }, { 57, 72 } };
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(near(pointAt(young[3 * i].path, 0), order[i], 1e-9)) << i;

    EXPECT_EQ(trefoilsOf(Form::Mature).size(), 9u * 3);
    EXPECT_EQ(trefoilsOf(Form::Flourishing).size(), 14u * 3);
    const std::vector<Op> grand = trefoilsOf(Form::Grand);
    // Sixteen trefoils, then the four-leaf clover.
    ASSERT_EQ(grand.size(), 16u * 3 + 4);
    const QPointF grandStart[] = { { 50, 37 }, { 50, 45 }, { 61, 46 }, { 43, 47 } };
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(near(pointAt(grand[3 * i].path, 0), grandStart[i], 1e-9)) << i;

    RecordingCanvas canvas;
    drawClover(canvas, palette, Form::Young);
    const std::vector<Op> fills = canvas.fills();
    // After the mound and its shade: the first trefoil (y 55) is plain slot 1 and 9 long.
    EXPECT_EQ(fills[2].color, palette.leaf);
    // The tolerance is wide because the height of the bounds equals the length only for a leaflet
    // standing exactly upright.
    EXPECT_NEAR(fills[2].bounds().height(), 9, 0.5);
}

// Requests below three draw three leaflets and the request for five draws four, so the count is
// kept between 3 and 4.
TEST(GrownCloverTest, TrefoilLeafletCountAndShadedHalf)
{
    const RGB fill(0.3, 0.7, 0.3);
    const RGB outline(0.1, 0.3, 0.1);
    for (const auto &[asked, drawn] :
         { std::pair { 0, 3u }, std::pair { 2, 3u }, std::pair { 3, 3u }, std::pair { 4, 4u }, std::pair { 5, 4u } }) {
        RecordingCanvas canvas;
        cloverTrefoil(canvas, { 50, 50 }, asked, 10, fill, outline);
        EXPECT_EQ(fillsOf(canvas, fill), drawn) << asked;
    }
    // The upright leaflet (-92 degrees, nearly straight up) is shaded on its right half.
    RecordingCanvas canvas;
    cloverTrefoil(canvas, { 50, 50 }, 3, 10, fill, outline);
    // Fill 1 is the shade of the first leaflet. At -92 degrees the leaflet itself leans about 0.35
    // to the left over its length of 10, so a centre right of 50 comes from the shaded half and
    // not from the lean.
    EXPECT_GT(canvas.fills()[1].bounds().center().x(), 50);
}

TEST(GrownCactusTest, ArmsSpinesFlowersAndPebblesByForm)
{
    const PlantSpec::Palette palette = paletteOf(u"cactus"_s);
    struct Case {
        Form form;
        std::size_t arms;
        // Rows on the column alone; each arm adds its two areoles separately.
        std::size_t areoleRows;
        std::size_t flowers;
        bool pebbles;
    };
    const Case cases[] = { { Form::Young, 1, 4, 0, false },
                           { Form::Mature, 2, 5, 1, false },
                           { Form::Flourishing, 3, 6, 2, true },
                           { Form::Grand, 3, 6, 5, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(formIndex(c.form));
        RecordingCanvas canvas;
        drawCactus(canvas, palette, c.form);
        // Two areoles per row on the column and two on every arm, each with three spines.
        const std::size_t areoles = 2 * c.areoleRows + 2 * c.arms;
        const std::size_t spines = countWhere(canvas, [&](const Op &op) {
            return op.kind == Op::Kind::Stroke && op.color == palette.leafDark && op.width == 0.765
                && op.opacity == 0.5;
        });
        // Young has 2 * 4 + 2 * 1 = 10 areoles and 30 spines, Grand 2 * 6 + 2 * 3 = 18 and 54.
        EXPECT_EQ(spines, 3 * areoles);
        EXPECT_EQ(fillsOf(canvas, RGB(u"EFE7CE")), areoles);
        EXPECT_EQ(fillsOf(canvas, palette.accentAlt), c.flowers);
        EXPECT_EQ(countWhere(canvas, [](const Op &op) { return op.color == RGB() && op.opacity == 0.1; }),
                  c.pebbles ? 2u : 0u);
    }
}

TEST(GrownCactusTest, ColumnAreolesStartElevenBelowTheTop)
{
    const PlantSpec::Palette palette = paletteOf(u"cactus"_s);
    RecordingCanvas canvas;
    drawCactus(canvas, palette, Form::Young);
    std::vector<Op> dots = canvas.where([](const Op &op) { return op.color == RGB(u"EFE7CE"); });
    // The arm's two areoles come first; then the column's rows at 52, 59.5, 67 and 74.5.
    ASSERT_EQ(dots.size(), 10u);
    // The rows are 7.5 apart, and the first at 52 puts the top of the column at y 41.
    const double rows[] = { 52, 59.5, 67, 74.5 };
    for (std::size_t row = 0; row < 4; ++row) {
        // Skips the arm's two dots; after them each row adds its left dot and then its right one.
        const QPointF left = dots[2 + 2 * row].bounds().center();
        const QPointF right = dots[3 + 2 * row].bounds().center();
        EXPECT_NEAR(left.y(), rows[row], 1e-9);
        EXPECT_NEAR(right.x() - left.x(), 14.4, 1e-9);
    }
}

// Only the sign of the angle counts, not its size: -1 and -30 give the same arm. Zero counts as
// positive and grows to the right.
TEST(GrownCactusTest, ArmGrowsToTheSideOfItsAngleSign)
{
    const PlantSpec::Palette palette = paletteOf(u"cactus"_s);
    const auto record = [&](double angle) {
        RecordingCanvas canvas;
        drawArm(canvas, palette, { 50, 60 }, angle, 20);
        return canvas;
    };
    EXPECT_TRUE(sameDrawing(record(-1), record(-30)));
    EXPECT_TRUE(sameDrawing(record(0), record(2)));
    EXPECT_GT(record(0).fills().front().bounds().center().x(), 50);
    EXPECT_LT(record(-1).fills().front().bounds().center().x(), 50);
}

TEST(GrownMushroomTest, ClusterGlowAndMotesByForm)
{
    const PlantSpec::Palette palette = paletteOf(u"mushroom"_s);
    const std::size_t mushrooms[] = { 1, 2, 3, 3 };
    for (const Form form : grownForms) {
        SCOPED_TRACE(formIndex(form));
        RecordingCanvas canvas;
        drawMushroom(canvas, palette, form);
        // One collar per mushroom.
        EXPECT_EQ(fillsOf(canvas, palette.leafLight.lightened(0.06)), mushrooms[formIndex(form) - 1]);
        // Gradients belong to Grand alone, with three of them; a gradient on a smaller form would
        // fail here.
        EXPECT_EQ(canvas.gradientFills().size(), form == Form::Grand ? 3u : 0u);
        // The four flakes come first at every form.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(canvas.fills()[i].color, palette.bark);
    }
}

TEST(GrownBonsaiTest, PadsStonesAndFallingLeafByForm)
{
    const PlantSpec::Palette palette = paletteOf(u"bonsai"_s);
    const std::size_t stones[] = { 0, 0, 1, 1 };
    for (const Form form : grownForms) {
        SCOPED_TRACE(formIndex(form));
        RecordingCanvas canvas;
        drawBonsai(canvas, palette, form);
        EXPECT_EQ(fillsOf(canvas, palette.seed), stones[formIndex(form) - 1]);
        // Each stone is painted in two tones, so both colours must appear equally often.
        EXPECT_EQ(fillsOf(canvas, palette.seed.mixed(palette.bark, 0.5)), stones[formIndex(form) - 1]);
        const Op last = canvas.paints().back();
        // Compares two truth values, so it works both ways: at Grand the very last paint must be
        // this stroke, which leaves it uncovered, and at the other forms it must not be.
        EXPECT_EQ(last.kind == Op::Kind::Stroke && last.color == palette.leaf.darkened(0.8), form == Form::Grand);
    }
}

TEST(GrownBambooTest, NodesStaggerAndTallCulmsGetSideSprays)
{
    const PlantSpec::Palette palette = paletteOf(u"bamboo"_s);
    RecordingCanvas young;
    drawBamboo(young, palette, Form::Young);
    std::vector<double> rings;
    // Finds the node rings by colour and by their width of 9.2; adding 0.9 to the top edge gives
    // the height at which the node sits.
    for (const Op &op : young.where(
             [&](const Op &op) { return op.color == palette.leafDark && std::abs(op.bounds().width() - 9.2) < 1e-9; }))
        rings.push_back(op.bounds().top() + 0.9);
    // Five nodes on the first culm, 10 apart from y 83 up, then four on the second. The second
    // culm's nodes are 2.5 higher, so that neighbouring rings do not line up.
    const std::vector<double> expected { 83, 73, 63, 53, 43, 80.5, 70.5, 60.5, 50.5 };
    ASSERT_EQ(rings.size(), expected.size());
    for (std::size_t i = 0; i < rings.size(); ++i)
        EXPECT_NEAR(rings[i], expected[i], 1e-9) << i;

    // Every spray leaf and every loose leaf has one midrib 0.7 wide; a spray has six leaves.
    const auto midribs = [&](Form form) {
        // A new canvas for each form keeps the midribs of one form out of the next count.
        RecordingCanvas canvas;
        drawBamboo(canvas, palette, form);
        return countWhere(canvas, [](const Op &op) { return op.kind == Op::Kind::Stroke && op.width == 0.7; });
    };
    // Form 1: two crowns and no side sprays although both culms are taller than 42.
    EXPECT_EQ(midribs(Form::Young), 6u * 2);
    // From form 2 every culm is taller than 42 and gets a side spray; loose leaves from form 3.
    EXPECT_EQ(midribs(Form::Mature), 6u * 6);
    // Eight sprays are four culms with a crown and a side spray each; the two loose leaves bring
    // the count to 50.
    EXPECT_EQ(midribs(Form::Flourishing), 6u * 8 + 2);
    // Grand keeps the eight sprays and differs in its five loose leaves, 53 midribs in all.
    EXPECT_EQ(midribs(Form::Grand), 6u * 8 + 5);
}
