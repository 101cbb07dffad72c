/*
 * Checks tree and fruit drawings by what they leave on a RecordingCanvas rather than by pixels. A
 * test draws a plant at one growth form, picks out a part by its characteristic colour or stroke
 * width, and compares count, place or painting order. Expected tones are derived from the same
 * palette with the same factors as the drawing, so changing a factor there needs the same change
 * here. Per-form tables are indexed by formIndex(form) - 1.
 */
#include "core/support/plantart/families/deciduousornaments.h"
#include "core/support/plantart/families/deciduoustrees.h"
#include "core/support/plantart/families/fruitshapes.h"
#include "core/support/plantart/families/willowconifer.h"
#include "core/support/plantart/familydrawings.h"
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
using TreeKind = PlantSpec::TreeKind;
using FruitKind = PlantSpec::FruitKind;

namespace {
// The order matters to the young tree test, which takes element 0 as the oak and element 1 as the
// maple.
constexpr TreeKind treeKinds[] = { TreeKind::Oak, TreeKind::Maple, TreeKind::Sakura };

// Strokes and gradient fills are left out even when their colour matches, so the count stands for
// filled shapes. Two parts sharing a tone are counted together, which some expected numbers below
// allow for.
std::vector<Op> fillsIn(const RecordingCanvas &canvas, const RGB &color)
{
    return canvas.where([&](const Op &op) { return op.kind == Op::Kind::Fill && op.color == color; });
}

// Uses the middle of the transformed bounding box, which is the drawing position for shapes
// symmetric about it.
std::vector<QPointF> centresOf(const std::vector<Op> &ops)
{
    std::vector<QPointF> centres;
    centres.reserve(ops.size());
    for (const Op &op : ops)
        centres.push_back(op.bounds().center());
    return centres;
}

void expectPoints(const std::vector<QPointF> &actual, const std::vector<QPointF> &expected, double tolerance = 1e-9)
{
    // On a length mismatch this leaves only the helper, before the loop can index past the shorter
    // list; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(near(actual[i], expected[i], tolerance)) << i << ": " << actual[i].x() << ", " << actual[i].y();
}

RecordingCanvas recordDeciduous(TreeKind kind, Form form)
{
    // Indexed by the enum's numeric value, so the order must stay that of TreeKind. Being static,
    // the palettes are looked up once and shared by later calls.
    static const PlantSpec::Palette palettes[] = { paletteOf(u"oak"_s), paletteOf(u"maple"_s), paletteOf(u"sakura"_s) };
    RecordingCanvas canvas;
    drawDeciduous(canvas, palettes[static_cast<int>(kind)], kind, form);
    return canvas;
}
} // namespace

TEST(DeciduousTreeTest, YoungTreesShareTrunkAndGreenTonesWhateverTheKind)
{
    // One palette for all three kinds, so only the drawing rules can differ.
    const PlantSpec::Palette palette = paletteOf(u"maple"_s);
    // The oak's young tones serve as the reference; the loop then requires the same tones from
    // each kind, given the same palette.
    const CrownTones green = deciduousTones(palette, TreeKind::Oak, true);
    std::vector<RecordingCanvas> young;
    for (const TreeKind kind : treeKinds) {
        EXPECT_EQ(deciduousTones(palette, kind, true), green);
        RecordingCanvas canvas;
        drawDeciduous(canvas, palette, kind, Form::Young);
        young.push_back(canvas);
    }
    for (const RecordingCanvas &canvas : young) {
        // The trunk silhouette and its two strips, then the crown's shadow and body.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(canvas.fills()[i].path, young.front().fills()[i].path);
        EXPECT_EQ(canvas.fills()[3].color, green.shadow);
        EXPECT_EQ(canvas.fills()[4].color, green.base);
    }
    // Shared tones do not mean shared shapes: the young oak and maple crowns must differ in
    // outline. The last line shows that the green tones end with youth, since the maple takes its
    // own once the flag is false.
    EXPECT_NE(young[0].fills()[4].path, young[1].fills()[4].path);
    EXPECT_NE(deciduousTones(palette, TreeKind::Maple, false), green);
}

TEST(DeciduousTreeTest, OrnamentsByKindAndForm)
{
    // The four counts follow the growth forms from young to grand. For the sakura, form 3 expects
    // 8 + 2 = 10 centres and form 4 expects 8 + 3 = 11.
    struct Case {
        TreeKind kind;
        QString id;
        RGB ornament;
        std::size_t counts[4];
    };
    const PlantSpec::Palette oak = paletteOf(u"oak"_s);
    const Case cases[] = {
        // Acorn nuts: one at form 1, hanging ones from form 2, two fallen from form 3.
        { TreeKind::Oak, u"oak"_s, oak.seed, { 1, 2, 6, 6 } },
        // Blossom centres: two, five, eight in the crown, plus two or three fallen.
        { TreeKind::Sakura, u"sakura"_s, RGB(u"EFA637"), { 2, 5, 10, 11 } },
    };
    for (const Case &c : cases) {
        for (const Form form : grownForms) {
            SCOPED_TRACE((c.id + u" form "_s + QString::number(formIndex(form))).toStdString());
            EXPECT_EQ(fillsIn(recordDeciduous(c.kind, form), c.ornament).size(), c.counts[formIndex(form) - 1]);
        }
    }
    // Roots, the oak's only other fills in plain bark, grow on the grand oak alone.
    for (const TreeKind kind : treeKinds) {
        for (const Form form : grownForms) {
            const PlantSpec::Palette palette = paletteOf(kind == TreeKind::Oak         ? u"oak"_s
                                                             : kind == TreeKind::Maple ? u"maple"_s
                                                                                       : u"sakura"_s);
            // Each of the three kinds has one fill in plain bark at each form, so the roots show
            // up as a second fill and not as a count of their own.
            const bool roots = kind == TreeKind::Oak && form == Form::Grand;
            EXPECT_EQ(fillsIn(recordDeciduous(kind, form), palette.bark).size(), roots ? 2u : 1u);
        }
    }
    // The bird's body, head and tail.
    EXPECT_EQ(fillsIn(recordDeciduous(TreeKind::Oak, Form::Grand), RGB(u"5A4632")).size(), 3u);
    EXPECT_TRUE(fillsIn(recordDeciduous(TreeKind::Oak, Form::Flourishing), RGB(u"5A4632")).empty());
}

TEST(DeciduousTreeTest, AutumnWashTurnsBrickRedFromHeight34Down)
{
    // The limit itself belongs to the red side: 33.99 stays amber and exactly 34 is red. Larger y
    // is lower on the canvas.
    const WashLeaf leaves[] = { { { 40, 33.99 }, 4 }, { { 60, 34 }, 4 }, { { 50, 50 }, 4 } };
    RecordingCanvas canvas;
    deciduousAutumnWash(canvas, leaves);
    const std::vector<Op> fills = canvas.fills();
    // Each leaf is a blade and a darker lobe.
    ASSERT_EQ(fills.size(), 6u);
    // Blades sit at the even indices because each leaf adds its blade first and its lobe second.
    EXPECT_EQ(fills[0].color, RGB(u"F2A02E"));
    EXPECT_EQ(fills[2].color, RGB(u"C4491A"));
    EXPECT_EQ(fills[4].color, RGB(u"C4491A"));
}

TEST(DeciduousOrnamentTest, MapleLeafShowsVeinsFromSizeFive)
{
    const RGB color(0.9, 0.4, 0.1);
    // 4.99 and 5.0 bracket the limit, which is inclusive. The factors 0.7 and 0.68 must stay
    // distinct, as they are what separates the five veins from the single other part.
    for (const auto &[size, veins] : { std::pair { 5.0, 5u }, std::pair { 4.99, 0u }, std::pair { 5.4, 5u } }) {
        SCOPED_TRACE(size);
        RecordingCanvas canvas;
        deciduousMapleLeaf(canvas, { 50, 50 }, size, 0.3, color);
        // The fill count stays at two with or without veins, so veins are not painted as fills.
        // That is why the next check searches by colour over the whole recording.
        EXPECT_EQ(canvas.fills().size(), 2u);
        EXPECT_EQ(canvas.where([&](const Op &op) { return op.color == color.darkened(0.7); }).size(), veins);
        EXPECT_EQ(canvas.where([&](const Op &op) { return op.color == color.darkened(0.68); }).size(), 1u);
    }
}

TEST(DeciduousOrnamentTest, BlossomPhaseTurnsPetalsButNotAnthers)
{
    const RGB blush(u"F1C2D6");
    const RGB anther(u"D98C2C");
    RecordingCanvas upright;
    deciduousBlossom(upright, { 50, 50 }, 1, 0);
    RecordingCanvas turned;
    // Same place and size as the upright blossom, so the phase is the only thing that can cause a
    // difference.
    deciduousBlossom(turned, { 50, 50 }, 1, 0.7);
    // At phase 0 the blush sits on front petals 2, 3 and 4, at 54, 126 and 198 degrees.
    const std::vector<Op> blushes = fillsIn(upright, blush);
    ASSERT_EQ(blushes.size(), 3u);
    // Petals are 72 degrees apart starting from straight up at -90, so petal 2 is at -90 + 144 =
    // 54. Y points down, which makes growing angles run clockwise on screen.
    const double degrees[] = { 54, 126, 198 };
    for (std::size_t i = 0; i < 3; ++i) {
        // The tip ends the petal's second curve.
        const QPointF tip = pointAt(blushes[i].path, 6) - QPointF(50, 50);
        const double angle = std::atan2(tip.y(), tip.x()) * 180 / std::numbers::pi;
        // atan2 answers from -180 to 180, so the third tip comes back as -162 and needs 360 added
        // to compare with 198.
        EXPECT_NEAR(angle < 0 ? angle + 360 : angle, degrees[i], 1e-9);
    }
    // Anthers stay put under any phase, so their centres are compared exactly, without a
    // tolerance. The petal check then makes sure that the phase did have an effect.
    EXPECT_EQ(centresOf(fillsIn(upright, anther)), centresOf(fillsIn(turned, anther)));
    EXPECT_NE(fillsIn(upright, RGB(u"FDEEF3")).front().path, fillsIn(turned, RGB(u"FDEEF3")).front().path);
}

TEST(ConiferTest, ConesHangOnlyFromTheLargerForms)
{
    const PlantSpec::Palette palette = paletteOf(u"pine"_s);
    // The fourth form's count includes the cone on the soil, which shares the accentAlt colour
    // with the hanging ones.
    const std::size_t cones[] = { 0, 0, 2, 4 };
    for (const Form form : grownForms) {
        SCOPED_TRACE(formIndex(form));
        RecordingCanvas canvas;
        drawConifer(canvas, palette, form);
        EXPECT_EQ(fillsIn(canvas, palette.accentAlt).size(), cones[formIndex(form) - 1]);
    }
    // The cone on the soil is the last thing painted.
    RecordingCanvas grand;
    drawConifer(grand, palette, Form::Grand);
    const std::vector<Op> coneFills = fillsIn(grand, palette.accentAlt);
    // back() means painted last, not lowest. The height is what shows that this fill is the one on
    // the soil.
    EXPECT_NEAR(coneFills.back().bounds().top(), 80.2, 1e-9);
}

TEST(WillowTest, PondAndGroundLeavesByForm)
{
    const PlantSpec::Palette palette = paletteOf(u"willow"_s);
    const RGB water(u"8FBBD1");
    // Zero stands for no pond at all, and the size assertion below keeps ponds[0] from being read
    // in that case.
    const double pondWidths[] = { 0, 42, 42, 48 };
    for (const Form form : grownForms) {
        SCOPED_TRACE(formIndex(form));
        RecordingCanvas canvas;
        drawWillow(canvas, palette, form);
        const std::vector<Op> ponds = fillsIn(canvas, water);
        const double width = pondWidths[formIndex(form) - 1];
        ASSERT_EQ(ponds.size(), width > 0 ? 1u : 0u);
        if (width > 0) {
            EXPECT_NEAR(ponds[0].bounds().width(), width, 1e-9);
        }
        const RecordingCanvas &drawn = canvas;
        const std::vector<Op> paints = drawn.paints();
        // The ground leaves close the drawing: a leaf and its lighter half, twice.
        const bool leaves = form >= Form::Flourishing;
        // Colour alone could match hanging foliage, so the height above 80 is needed to place the
        // leaf on the ground. Comparing with the flag also demands that the two smaller forms do
        // not end this way.
        EXPECT_EQ(paints.back().color == palette.leafLight && paints.back().bounds().top() > 80, leaves);
    }
}

TEST(PalmTest, FrondsAndCoconutsByForm)
{
    const PlantSpec::Palette palette = paletteOf(u"coconut"_s);
    const std::size_t fronds[] = { 4, 7, 8, 9 };
    const std::size_t coconuts[] = { 0, 3, 5, 7 };
    for (const Form form : grownForms) {
        SCOPED_TRACE(formIndex(form));
        RecordingCanvas canvas;
        drawPalm(canvas, palette, form);
        // Fronds are counted by their 1.7 wide stroke, coconuts by a darkened accent. Giving
        // another palm part that width would inflate the count. The exact comparison of doubles
        // works because the width is recorded as passed, without arithmetic.
        const std::size_t stems =
            canvas.where([&](const Op &op) { return op.kind == Op::Kind::Stroke && op.width == 1.7; }).size();
        EXPECT_EQ(stems, fronds[formIndex(form) - 1]);
        EXPECT_EQ(fillsIn(canvas, palette.accent.darkened(0.86)).size(), coconuts[formIndex(form) - 1]);
    }
}

TEST(BaobabTest, PodsHangFromTheLargerForms)
{
    const PlantSpec::Palette palette = paletteOf(u"baobab"_s);
    // Half accent, half bark. The mix has to match the drawing's own, or the pods would not be
    // found and the counts would fall to zero.
    const RGB pod = palette.accent.mixed(palette.bark, 0.5);
    // Four pods at form 4, plus the fallen pod's body in the pod colour.
    const std::size_t pods[] = { 0, 0, 2, 5 };
    // The last growth step adds pods but no branches, so the last two numbers are equal on
    // purpose.
    const std::size_t branches[] = { 3, 5, 7, 7 };
    for (const Form form : grownForms) {
        SCOPED_TRACE(formIndex(form));
        RecordingCanvas canvas;
        drawBaobab(canvas, palette, form);
        EXPECT_EQ(fillsIn(canvas, pod).size(), pods[formIndex(form) - 1]);
        const std::size_t branchStrokes =
            canvas
                .where([&](const Op &op) {
                    return op.kind == Op::Kind::Stroke && op.color == palette.bark.darkened(0.92);
                })
                .size();
        EXPECT_EQ(branchStrokes, branches[formIndex(form) - 1]);
    }
}

TEST(FruitTreeTest, FruitsArePaintedLowestFirstKeepingListOrderForEqualHeights)
{
    const PlantSpec::Palette lemon = paletteOf(u"lemon"_s);
    RecordingCanvas lemons;
    drawFruitTree(lemons, lemon, FruitKind::Lemon, Form::Grand);
    // Each hanging lemon leaves one fill in this rim colour, the fallen lemon two, so the last two
    // entries are checked and removed before the order on the tree is compared.
    std::vector<QPointF> rims = centresOf(fillsIn(lemons, lemon.accent.darkened(0.78)));
    // The fallen lemon comes last: its body, then its nub at the left.
    ASSERT_GE(rims.size(), 2u);
    EXPECT_TRUE(near(rims.back(), { 65.5, 85.3 }, 1e-6));
    rims.pop_back();
    EXPECT_TRUE(near(rims.back(), { 70, 85.4 }, 1e-6));
    rims.pop_back();
    // Painting from the largest y upwards lets higher fruits overlap lower ones. At height 34 two
    // lemons tie, and 62 must stay before 53 as in the source list, which an unstable sort would
    // not guarantee.
    expectPoints(rims,
                 { { 45, 50 },
                   { 56, 49 },
                   { 37, 48 },
                   { 30, 45 },
                   { 71, 44 },
                   { 23, 43 },
                   { 50, 42 },
                   { 77, 40 },
                   { 40, 37 },
                   { 62, 34 },
                   { 53, 34 },
                   { 35, 27 },
                   { 64, 25 } },
                 1e-6);

    const PlantSpec::Palette cherry = paletteOf(u"cherry"_s);
    RecordingCanvas cherries;
    drawFruitTree(cherries, cherry, FruitKind::Cherry, Form::Mature);
    // Each pair hangs from a knot centred 1.5 above its position.
    std::vector<QPointF> knots = centresOf(fillsIn(cherries, cherry.leafDark));
    // Undoes the offset so that the list below shows the pairs' own positions: a knot centred at y
    // 42.5 stands for a pair at 44.
    for (QPointF &knot : knots)
        knot.ry() += 1.5;
    expectPoints(knots, { { 70, 44 }, { 44, 43 }, { 30, 34 }, { 62, 31 }, { 50, 25 } }, 1e-6);
}

TEST(FruitTreeTest, YoungTreeHasTwoSmallFruitsAndNoBlossomOrFallenFruit)
{
    const PlantSpec::Palette palette = paletteOf(u"lemon"_s);
    const RGB blossomPetal(u"FFFDF4");
    // Multiplied by three lit petals, a grand tree must show 9 fills in the petal colour and a
    // young one none.
    const std::size_t blossoms[] = { 0, 1, 2, 3 };
    const std::size_t shadows[] = { 0, 0, 1, 1 };
    for (const Form form : grownForms) {
        SCOPED_TRACE(formIndex(form));
        RecordingCanvas canvas;
        drawFruitTree(canvas, palette, FruitKind::Lemon, form);
        // Petals 0 to 2 of each blossom are the lit ones.
        EXPECT_EQ(fillsIn(canvas, blossomPetal).size(), 3 * blossoms[formIndex(form) - 1]);
        // A default RGB at opacity 0.14 marks the ground shadow of a fallen fruit, so counting
        // these counts fallen fruits, of which the two smaller forms have none.
        EXPECT_EQ(canvas.where([](const Op &op) { return op.color == RGB() && op.opacity == 0.14; }).size(),
                  shadows[formIndex(form) - 1]);
    }
    RecordingCanvas young;
    drawFruitTree(young, palette, FruitKind::Lemon, Form::Young);
    const std::vector<Op> rims = fillsIn(young, palette.accent.darkened(0.78));
    ASSERT_EQ(rims.size(), 2u);
    // Young fruits are scaled by 0.82: a radius of 4.3 gives a width of 7.052 instead of 8.6.
    EXPECT_NEAR(rims[0].bounds().width(), 2 * 4.3 * 0.82, 1e-9);
}

// drawFruitTree must hand these two kinds over completely. One extra trunk, fruit or save around
// the call would change the recorded list and fail the comparison. The olive palette serves for
// the strawberry too, because only equality between the two routes matters.
TEST(FruitTreeTest, OliveAndStrawberryDrawOnlyTheirOwnPlants)
{
    const PlantSpec::Palette palette = paletteOf(u"olive"_s);
    for (const Form form : grownForms) {
        RecordingCanvas viaFruitTree;
        drawFruitTree(viaFruitTree, palette, FruitKind::Olive, form);
        RecordingCanvas olive;
        drawOlive(olive, palette, form);
        EXPECT_TRUE(sameDrawing(viaFruitTree, olive));
        RecordingCanvas strawberryViaFruitTree;
        drawFruitTree(strawberryViaFruitTree, palette, FruitKind::Strawberry, form);
        RecordingCanvas strawberry;
        drawStrawberry(strawberry, palette, form);
        EXPECT_TRUE(sameDrawing(strawberryViaFruitTree, strawberry));
    }
}

TEST(OliveTest, OlivesArePaintedLowestFirstInTheirRipeOrGreenColour)
{
    const PlantSpec::Palette palette = paletteOf(u"olive"_s);
    RecordingCanvas canvas;
    drawOlive(canvas, palette, Form::Grand);
    const RGB ripe = palette.accent.darkened(0.78);
    const RGB green = palette.accentAlt.darkened(0.78);
    // Both colours are collected in one pass, because two separate lists would lose the painting
    // order between ripe and green olives.
    const std::vector<Op> rims = canvas.where(
        [&](const Op &op) { return op.kind == Op::Kind::Fill && (op.color == ripe || op.color == green); });
    struct Expected {
        QPointF at;
        bool ripe;
    };
    // Twelve olives on the tree from the lowest up, then the fallen one. It has the largest y yet
    // comes last, so it is not part of the sorting. At height 44 the tie keeps 33 before 54.
    const Expected expected[] = { { { 48, 49 }, false }, { { 68, 45 }, true },  { { 33, 44 }, true },
                                  { { 54, 44 }, true },  { { 26, 43 }, true },  { { 74, 41 }, false },
                                  { { 60, 39 }, true },  { { 42, 37 }, false }, { { 37, 29 }, false },
                                  { { 53, 28 }, true },  { { 65, 27 }, true },  { { 48, 21 }, true },
                                  { { 71, 85.4 }, true } };
    ASSERT_EQ(rims.size(), std::size(expected));
    for (std::size_t i = 0; i < rims.size(); ++i) {
        EXPECT_TRUE(near(rims[i].bounds().center(), expected[i].at, 1e-9)) << i;
        EXPECT_EQ(rims[i].color, expected[i].ripe ? ripe : green) << i;
    }
}

TEST(OliveTest, ShadowColourAndExtrasByForm)
{
    const PlantSpec::Palette palette = paletteOf(u"olive"_s);
    // The crown tone is the light leaf moved 34 percent towards a pale yellow. The olives' shadows
    // are darkened from this tone, not from the palette's leaf.
    const RGB crown = palette.leafLight.mixed({ 0.91, 0.9, 0.73 }, 0.34);
    const RGB ripe = palette.accent.darkened(0.78);
    const RGB green = palette.accentAlt.darkened(0.78);
    struct Case {
        Form form;
        std::size_t olives;
        double shadow;
    };
    // Young trees use a slightly lighter shadow, factor 0.8 against 0.78, because a larger factor
    // darkens less.
    const Case cases[] = {
        { Form::Young, 2, 0.8 }, { Form::Mature, 6, 0.78 }, { Form::Flourishing, 9, 0.78 }, { Form::Grand, 12, 0.78 }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(formIndex(c.form));
        RecordingCanvas canvas;
        drawOlive(canvas, palette, c.form);
        // Every olive on the tree casts its shadow on the crown just before its rim is painted.
        const std::vector<Op> fills = canvas.fills();
        std::size_t olives = 0;
        // Starts at 1 because each step looks at the fill before it.
        for (std::size_t i = 1; i < fills.size(); ++i) {
            // The fallen olive's rim follows its black ground shadow, so the second condition
            // leaves it out. That is why the grand form expects 12 here while the order test finds
            // 13 rims.
            if ((fills[i].color == ripe || fills[i].color == green) && fills[i - 1].color != RGB()) {
                EXPECT_EQ(fills[i - 1].color, crown.darkened(c.shadow));
                ++olives;
            }
        }
        EXPECT_EQ(olives, c.olives);
        // The stray leaves of the grand olive are the only strokes 0.5 wide.
        const std::size_t strays =
            canvas.where([](const Op &op) { return op.kind == Op::Kind::Stroke && op.width == 0.5; }).size();
        EXPECT_EQ(strays, c.form == Form::Grand ? 2u : 0u);
    }
}

TEST(FruitShapesTest, SmoothingAndRingEdgeCases)
{
    const QPointF square[] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    // Each pass replaces a corner with two points, so three passes turn 4 into 4 * 8 = 32. Zero
    // passes return the input and an empty list stays empty.
    EXPECT_EQ(chaikinSmoothed(square, 3).size(), 32u);
    EXPECT_EQ(chaikinSmoothed(square, 0), std::vector<QPointF>(std::begin(square), std::end(square)));
    EXPECT_TRUE(chaikinSmoothed({}, 2).empty());
    const std::vector<QPointF> once = chaikinSmoothed(square, 1);
    // New points sit at a quarter and three quarters of each edge: 2.5 and 7.5 on the first. The
    // last, (0, 2.5), lies on the edge back to the start, which shows that the outline is treated
    // as closed.
    EXPECT_EQ(once[0], QPointF(2.5, 0));
    EXPECT_EQ(once[1], QPointF(7.5, 0));
    EXPECT_EQ(once[7], QPointF(0, 2.5));

    // Two points enclose no area and give an empty path; three are the smallest outline that is
    // drawn.
    EXPECT_TRUE(smoothPath(std::span(square).first(2)).isEmpty());
    EXPECT_EQ(smoothPath(std::span(square).first(3)).elementCount(), 3 * 8 + 1);

    EXPECT_TRUE(crownRing({}, 0.3).pts.empty());
    // The ring holds the corners and the edge midpoints, 4 + 4 = 8. Point 1 is the midpoint (5, 0)
    // pulled halfway towards the centre (5, 5), hence (5, 2.5).
    const CrownRing ring = crownRing(square, 0.5);
    ASSERT_EQ(ring.pts.size(), 8u);
    EXPECT_EQ(ring.c, QPointF(5, 5));
    EXPECT_EQ(ring.pts[1], QPointF(5, 2.5));

    // Only the ring points below the centre fall in the lower band.
    EXPECT_TRUE(crownBand(ring.pts, ring.c, 0.06 * std::numbers::pi, 0.94 * std::numbers::pi, 0.5).elementCount() > 0);
    // No ring point of the square lies between 0.1 and 0.2 radians: the nearest are at 0 and at 45
    // degrees. A band without points must come out empty rather than as a stray sliver.
    EXPECT_TRUE(crownBand(ring.pts, ring.c, 0.1, 0.2, 0.5).isEmpty());
}

TEST(FruitShapesTest, FallenFruitCastsItsShadowFirst)
{
    const PlantSpec::Palette palette = paletteOf(u"cherry"_s);
    for (const FruitKind kind : { FruitKind::Lemon, FruitKind::Cherry, FruitKind::Olive }) {
        SCOPED_TRACE(static_cast<int>(kind));
        RecordingCanvas canvas;
        fruitFallen(canvas, palette, kind, { 70, 85.4 });
        // Copied by value because paints() returns a temporary list; a reference to its front
        // element would dangle after this line.
        const Op first = canvas.paints().front();
        EXPECT_EQ(first.color, RGB());
        EXPECT_EQ(first.opacity, 0.14);
        // The shadow lies 0.4 + 1.4 = 1.8 below the fruit's position, at y 87.2, and comes first
        // so that the fruit is painted over it.
        EXPECT_TRUE(near(first.bounds().center(), { 70, 85.4 + 0.4 + 1.4 }, 1e-9));
    }
    // The lemon lies on its side with its nub to the left.
    RecordingCanvas lemon;
    fruitFallen(lemon, palette, FruitKind::Lemon, { 70, 85.4 });
    // The nub is the last fill, so its centre alone shows which way the fruit lies: more than 4 to
    // the left of 70.
    EXPECT_LT(lemon.fills().back().bounds().center().x(), 70 - 4);
}
