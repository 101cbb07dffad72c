/*
 * Herbs, ferns and flower seedlings are drawn into a RecordingCanvas and checked through what it
 * recorded. Parts are recognised by how they are painted: a stem, a midrib, a frond's rachis and a
 * fiddlehead each have a stroke width of their own, while buds, florets and the bee are found by
 * colour. Most tests first filter the record in this way, then count the matches or measure the
 * ends of their paths. Changing one of these widths or colours in the renderer therefore breaks
 * the lookup as well as the look.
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
// These are initialised before main runs, so PlantSpec::forID must not rely on anything that main
// sets up.
const PlantSpec::Palette herbPalette = PlantSpec::forID(u"sprout"_s).palette;
const PlantSpec::Palette fernPalette = PlantSpec::forID(u"fern"_s).palette;

// The exact comparison works as long as the canvas records the width it was given, with no scaling
// applied on the way.
bool hasWidth(const Op &op, double width)
{
    return op.kind == Op::Kind::Stroke && op.width == width;
}

// The x of each herb stem's tip, in painting order (a stem is the only stroke 1.9 wide).
std::vector<double> stemTipsOf(Form form)
{
    RecordingCanvas canvas;
    exHerb(canvas, herbPalette, form);
    std::vector<double> tips;
    // The current position of a path is its end, so each stem has to be drawn from the ground up
    // for this to be its tip.
    for (const Op &op : canvas.where([](const Op &op) { return hasWidth(op, 1.9); }))
        tips.push_back(op.path.currentPosition().x());
    return tips;
}

// The y axis points down, so a positive angle turns clockwise on screen and a negative one points
// upwards.
double degreesOf(QPointF v)
{
    return qRadiansToDegrees(std::atan2(v.y(), v.x()));
}
} // namespace

TEST(HerbTest, StemsArePaintedFromTheMostLeaningToTheMostUpright)
{
    // A stem's tip lies at 50 + dx + lean.
    EXPECT_EQ(stemTipsOf(Form::Seedling), (std::vector<double> { 39.5, 60.5, 49 }));
    // The distances from the centre fall from 26 over 14.5 to 2, so the upright stem is painted
    // last and stands in front. The values are whole or half numbers, which doubles hold exactly,
    // so the lists can be compared for equality.
    EXPECT_EQ(stemTipsOf(Form::Mature), (std::vector<double> { 24, 76, 35.5, 64.5, 48 }));
    // The small stem with lean 5 comes after the leans of 10 and more, before the central one.
    EXPECT_EQ(stemTipsOf(Form::Flourishing), (std::vector<double> { 22.5, 77.5, 35.5, 64.5, 55, 48 }));
    EXPECT_EQ(stemTipsOf(Form::Grand).size(), 7u);
}

TEST(HerbTest, OnlyTheTallestStemsEndInACreamBud)
{
    const RGB cream(u"F2EAD3");
    const std::pair<Form, size_t> cases[] = {
        { Form::Seedling, 0 }, { Form::Young, 0 }, { Form::Mature, 0 }, { Form::Flourishing, 1 }, { Form::Grand, 2 }
    };
    for (const auto &[form, buds] : cases) {
        SCOPED_TRACE(static_cast<int>(form));
        RecordingCanvas canvas;
        exHerb(canvas, herbPalette, form);
        // The filter does not ask for the kind of operation: a cream stroke would count as a bud
        // too.
        const std::vector<Op> budFills = canvas.where([&](const Op &op) { return op.color == cream; });
        EXPECT_EQ(budFills.size(), buds);
        for (const Op &bud : budFills)
            EXPECT_NEAR(bud.bounds().width(), 3, 1e-9);
    }
}

TEST(HerbTest, StemCarriesFourLeafPairsScaledByItsLeafScale)
{
    RecordingCanvas canvas;
    // No lean, a height of 20 and half-size leaves: the stem rises straight from (50, 86) to (50,
    // 66), so horizontal distances from it are simply x - 50.
    exHerbStemArt(canvas, herbPalette, { 50, 86 }, 0, 20, 0.5, false);
    // Stem, then per leaf a body, a shaded half and a midrib.
    const std::vector<Op> midribs = canvas.where([](const Op &op) { return hasWidth(op, 0.65); });
    ASSERT_EQ(midribs.size(), 8u);
    const QPointF tip(50, 66);
    const QPointF topLeafEnd = midribs.back().path.currentPosition();
    // The topmost pair is painted last and starts at the tip. Its leaf is 3.5 long, which is 7 at
    // half size.
    EXPECT_NEAR(std::hypot(topLeafEnd.x() - tip.x(), topLeafEnd.y() - tip.y()), 3.5, 1e-9);
    // The lowest leaf is 10.5 * 0.5 = 5.25 long and stands 1.05 radians from the upright, so it
    // reaches about 4.55 sideways. hypot with a zero serves as an absolute value, so it does not
    // matter which side comes first.
    EXPECT_NEAR(std::hypot(midribs.front().path.currentPosition().x() - 50, 0), 10.5 * 0.5 * std::sin(1.05), 1e-9);
}

TEST(HerbTest, GrandHerbAddsFallenLeavesAndABee)
{
    RecordingCanvas canvas;
    exHerb(canvas, herbPalette, Form::Grand);
    const std::vector<Op> beeBody =
        canvas.where([](const Op &op) { return op.kind == Op::Kind::Fill && op.color == gold(); });
    // Gold must appear in a single fill, or the centre read below could belong to another part.
    ASSERT_EQ(beeBody.size(), 1u);
    EXPECT_TRUE(near(beeBody.front().bounds().center(), { 72, 32 }, 1e-9));
    EXPECT_EQ(canvas.where([](const Op &op) { return op.color == ink(); }).size(), 2u);
}

TEST(FlowerSeedlingTest, LavenderSeedlingHasFifteenFlorets)
{
    const PlantSpec::Palette palette = PlantSpec::forID(u"lavender"_s).palette;
    RecordingCanvas canvas;
    drawLavenderSeedling(canvas, palette);
    // Each floret fills its outline once in its own colour.
    const std::vector<Op> florets = canvas.where([&](const Op &op) {
        return op.kind == Op::Kind::Fill && (op.color == palette.accent || op.color == palette.accentAlt);
    });
    // The two floret colours together must give 15. The last floret painted is the top one, in the
    // second colour.
    EXPECT_EQ(florets.size(), 15u);
    EXPECT_EQ(florets.back().color, palette.accentAlt);
    EXPECT_TRUE(near(florets.back().bounds().center(), { 50, 49.6 }, 0.2));
}

TEST(FlowerSeedlingTest, EveryFlowerKindButLavenderHasOneSeedlingInItsOwnColours)
{
    const PlantSpec::Palette daisy = PlantSpec::forID(u"daisy"_s).palette;
    const PlantSpec::Palette sunflower = PlantSpec::forID(u"sunflower"_s).palette;
    RecordingCanvas asDaisy;
    drawFlowerSeedling(asDaisy, daisy, PlantSpec::FlowerKind::Daisy);
    RecordingCanvas asRose;
    drawFlowerSeedling(asRose, daisy, PlantSpec::FlowerKind::Rose);
    // The same palette gives the same drawing for two different kinds, which shows that the kind
    // has no say between them.
    EXPECT_TRUE(sameDrawing(asDaisy, asRose));

    RecordingCanvas sunflowerSeedling;
    drawFlowerSeedling(sunflowerSeedling, sunflower, PlantSpec::FlowerKind::Sunflower);
    const auto budOf = [](const RecordingCanvas &canvas) {
        // The bud is the seventh fully opaque fill. Translucent fills are skipped, but another
        // opaque fill before the bud would shift the index; with fewer than seven, at() throws.
        return canvas.where([](const Op &op) { return op.kind == Op::Kind::Fill && op.opacity == 1.0; }).at(6).color;
    };
    EXPECT_EQ(budOf(sunflowerSeedling), RGB(u"FBB50A"));
    EXPECT_EQ(budOf(asDaisy), RGB(u"F7F5EE"));
}

TEST(FlowerSeedlingTest, BladeLeafArchesToItsTip)
{
    RecordingCanvas canvas;
    exBladeLeaf(canvas, { 50, 74 }, 1, 12, herbPalette);
    const std::vector<Op> fills = canvas.fills();
    ASSERT_EQ(fills.size(), 3u);
    // Element 0 is the start and elements 1 to 3 are the first curve, so element 3 is the tip: 12
    // to the side and 0.44 * 12 = 5.28 up, which gives (62, 68.72).
    EXPECT_TRUE(near(pointAt(fills[0].path, 3), { 62, 68.72 }, 1e-9));
    EXPECT_EQ(fills[0].color, herbPalette.leaf);
    EXPECT_EQ(fills[1].color, herbPalette.leafDark);
    EXPECT_EQ(fills[2].color, herbPalette.leafDark.darkened(0.88));

    RecordingCanvas left;
    exBladeLeaf(left, { 50, 74 }, -1, 12, herbPalette);
    // The side mirrors x about the base, 50 - 12 = 38, and leaves the height as it was.
    EXPECT_TRUE(near(pointAt(left.fills()[0].path, 3), { 38, 68.72 }, 1e-9));
}

TEST(FernTest, FrondsCarryNinePairsOfLeafletsAndAnEndLeaflet)
{
    const std::pair<Form, size_t> cases[] = {
        { Form::Seedling, 3 }, { Form::Young, 5 }, { Form::Mature, 6 }, { Form::Flourishing, 7 }, { Form::Grand, 9 }
    };
    for (const auto &[form, fronds] : cases) {
        SCOPED_TRACE(static_cast<int>(form));
        RecordingCanvas canvas;
        exFern(canvas, fernPalette, form);
        EXPECT_EQ(canvas.where([](const Op &op) { return hasWidth(op, 1.4); }).size(), fronds);
        // Nine pairs and one end leaflet make 19 midribs for each frond, so a grand fern has 171.
        EXPECT_EQ(canvas.where([](const Op &op) { return hasWidth(op, 0.65); }).size(), 19 * fronds);
    }
}

TEST(FernTest, LeafletsFollowTheRachisOfTheFirstSeedlingFrond)
{
    RecordingCanvas canvas;
    exFernFrondArt(canvas, fernPalette, { 50, 84.5 }, { 36, 68 }, { 40, 74 }, 4);
    const std::vector<Op> bodies =
        canvas.where([](const Op &op) { return op.kind == Op::Kind::Fill && op.color == fernPalette.leaf; });
    ASSERT_EQ(bodies.size(), 19u);
    // The first leaflet grows from the rachis at t = 0.16 of the quadratic curve from (50, 84.5)
    // to (36, 68) with its control at (40, 74): x = 0.7056 * 50 + 0.2688 * 40 + 0.0256 * 36 =
    // 46.95.
    const QPointF base = pointAt(bodies[0].path, 0);
    EXPECT_NEAR(base.x(), 46.95, 0.01);
    EXPECT_NEAR(base.y(), 81.26, 0.01);
    const QPointF first = pointAt(bodies[0].path, 3) - base;
    const QPointF second = pointAt(bodies[1].path, 3) - base;
    EXPECT_NEAR(std::hypot(first.x(), first.y()), 4.10, 0.005);
    // The first leaflet points down to the left and its partner up to the right, on opposite sides
    // of the rachis.
    EXPECT_NEAR(degreesOf(first), 149.3, 0.05);
    EXPECT_NEAR(degreesOf(second), -58.4, 0.05);

    // The leaflets swell slightly up to the second pair and then shorten towards the tip. The two
    // leaflets of a pair follow each other in the record, so index 2 * pair takes the first of
    // each, and index 18 is the end leaflet.
    const double lengths[] = { 4.10, 4.16, 4.11, 3.97, 3.73, 3.41, 3.04, 2.63, 2.21 };
    for (size_t pair = 0; pair < 9; ++pair) {
        const QPointF leaflet = pointAt(bodies[2 * pair].path, 3) - pointAt(bodies[2 * pair].path, 0);
        EXPECT_NEAR(std::hypot(leaflet.x(), leaflet.y()), lengths[pair], 0.006) << "pair " << pair;
    }
    const QPointF end = pointAt(bodies[18].path, 3) - QPointF(36, 68);
    // The end leaflet starts at the frond's tip and measures 0.62 of the size passed in, 0.62 * 4
    // = 2.48.
    EXPECT_NEAR(std::hypot(end.x(), end.y()), 2.48, 1e-9);
}

TEST(FernTest, FiddleheadsAndFireflyComeWithTheLargerForms)
{
    const std::tuple<Form, size_t, size_t> cases[] = { { Form::Seedling, 0, 0 },
                                                       { Form::Young, 0, 0 },
                                                       { Form::Mature, 0, 0 },
                                                       { Form::Flourishing, 1, 0 },
                                                       { Form::Grand, 2, 1 } };
    for (const auto &[form, fiddleheads, fireflies] : cases) {
        SCOPED_TRACE(static_cast<int>(form));
        RecordingCanvas canvas;
        exFern(canvas, fernPalette, form);
        EXPECT_EQ(canvas.where([](const Op &op) { return hasWidth(op, 1.6); }).size(), fiddleheads);
        // The firefly is found by its gradient, so no other part of a fern may use a gradient
        // fill.
        EXPECT_EQ(canvas.gradientFills().size(), fireflies);
    }
}

TEST(FernTest, FiddleheadCoilsTwoTurnsInward)
{
    RecordingCanvas canvas;
    fiddlehead(canvas, { 66, 76 }, fernPalette.leaf, 3.2);
    const QPainterPath coil = canvas.strokes().at(0).path;
    // One start point and sixteen steps, eight to a turn. Each step shrinks the radius by 0.85, so
    // after one turn the line is back on the same ray at 3.2 * 0.85^8, about 0.87 from the centre.
    ASSERT_EQ(coil.elementCount(), 17);
    EXPECT_TRUE(near(pointAt(coil, 0), { 69.2, 76 }, 1e-9));
    EXPECT_TRUE(near(pointAt(coil, 8), QPointF(66 + 3.2 * std::pow(0.85, 8), 76), 1e-9));
}
