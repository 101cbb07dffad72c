/*
 * Checks the flower drawings, mainly by running them on a recording canvas and examining the paint
 * operations it kept. A paint's kind, exact colour, opacity, width or bounds stands in for a part
 * of the plant, so counting matches counts petals, seeds or florets, and an operation's index
 * gives its place in the paint order. Colours are matched by equality, so a changed shade in a
 * drawer shows up here as a wrong count. Tables of expected counts are read at formIndex(form) -
 * 1, so they run from Young to Grand. Larger y values lie lower in the picture.
 */
#include "core/support/plantart/families/blooms.h"
#include "core/support/plantart/families/daisylavender.h"
#include "core/support/plantart/families/lotus.h"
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
using FlowerKind = PlantSpec::FlowerKind;

namespace {
// Matches the colour exactly and ignores opacity, so two parts painted in one colour are counted
// together.
std::size_t fillCount(const RecordingCanvas &canvas, const RGB &color)
{
    return canvas.where([&](const Op &op) { return op.kind == Op::Kind::Fill && op.color == color; }).size();
}

// Both the colour and the opacity 0.12 must match exactly; a shadow painted at another opacity is
// not counted.
std::size_t shadowCount(const RecordingCanvas &canvas)
{
    return canvas
        .where([](const Op &op) { return op.kind == Op::Kind::Fill && op.color == RGB() && op.opacity == 0.12; })
        .size();
}

// This is the middle of the bounding box, which equals the true centre for round, symmetric shapes
// such as eyes and discs.
QPointF centreOf(const Op &op)
{
    return op.bounds().center();
}

// Goes through the drawFlower dispatch rather than a family's own drawer, and starts from an empty
// canvas so that counts never add up across calls.
RecordingCanvas recordFlower(FlowerKind kind, Form form, const PlantSpec::Palette &palette)
{
    RecordingCanvas canvas;
    drawFlower(canvas, palette, kind, form);
    return canvas;
}
} // namespace

// Draws each flower twice, once through the dispatch and once directly, and compares the
// recordings. Both kinds use the daisy palette: the colours need not suit lavender, they only have
// to be the same on both sides.
TEST(FlowerPlantTest, DaisyAndLavenderAreHandedToTheirOwnDrawers)
{
    const PlantSpec::Palette palette = paletteOf(u"daisy"_s);
    for (const Form form : grownForms) {
        SCOPED_TRACE(formIndex(form));
        RecordingCanvas daisy;
        exemplarDaisy(daisy, palette, form);
        EXPECT_TRUE(sameDrawing(recordFlower(FlowerKind::Daisy, form, palette), daisy));
        RecordingCanvas lavender;
        drawLavender(lavender, palette, form);
        EXPECT_TRUE(sameDrawing(recordFlower(FlowerKind::Lavender, form, palette), lavender));
    }
}

TEST(FlowerPlantTest, FallenPetalsAndVisitorsComeWithTheLargerForms)
{
    struct Case {
        FlowerKind kind;
        QString id;
    };
    const Case kinds[] = { { FlowerKind::Tulip, u"tulip"_s },
                           { FlowerKind::Sunflower, u"sunflower"_s },
                           { FlowerKind::Rose, u"rose"_s },
                           { FlowerKind::Hibiscus, u"hibiscus"_s } };
    // Indexed by formIndex(form) - 1: none for Young and Mature, two for Flourishing, four for
    // Grand, whatever the flower kind.
    const std::size_t fallenPetals[] = { 0, 0, 2, 4 };
    for (const Case &c : kinds) {
        const PlantSpec::Palette palette = paletteOf(c.id);
        for (const Form form : grownForms) {
            SCOPED_TRACE((c.id + u" form "_s + QString::number(formIndex(form))).toStdString());
            const RecordingCanvas canvas = recordFlower(c.kind, form, palette);
            // Every fallen petal casts one faint black shadow.
            EXPECT_EQ(shadowCount(canvas), fallenPetals[formIndex(form) - 1]);
            const std::size_t bees = fillCount(canvas, gold());
            // The condition groups as (Grand and Sunflower) ? 2 : 0, so gold must be absent from
            // the other three flowers and from the smaller sunflowers. A new gold detail on one of
            // them would fail here.
            EXPECT_EQ(bees, form == Form::Grand && c.kind == FlowerKind::Sunflower ? 2u : 0u);
        }
    }
    // The tulip's butterfly takes the second accent, the hibiscus' the first.
    const auto wingOf = [](const RGB &color) { return color.mixed(RGB(u"EE8A3C"), 0.55); };
    const PlantSpec::Palette tulip = paletteOf(u"tulip"_s);
    // One butterfly accounts for four fills in the wing colour.
    EXPECT_EQ(fillCount(recordFlower(FlowerKind::Tulip, Form::Grand, tulip), wingOf(tulip.accentAlt)), 4u);
    const PlantSpec::Palette hibiscus = paletteOf(u"hibiscus"_s);
    EXPECT_EQ(fillCount(recordFlower(FlowerKind::Hibiscus, Form::Grand, hibiscus), wingOf(hibiscus.accent)), 4u);
}

TEST(FlowerPlantTest, MainBloomIsPaintedAfterBothSideBlooms)
{
    const PlantSpec::Palette palette = paletteOf(u"sunflower"_s);
    // Grand is the form with three sunflower heads, so the paint order between the main and the
    // side blooms can be seen.
    const RecordingCanvas canvas = recordFlower(FlowerKind::Sunflower, Form::Grand, palette);
    // Each sunflower head ends with its eye's outline, the only stroke in the darkened eye colour.
    const std::vector<Op> eyes = canvas.where(
        [&](const Op &op) { return op.kind == Op::Kind::Stroke && op.color == palette.accentAlt.darkened(0.76); });
    // Stops the test here if an eye is missing, since the lines below index three entries.
    ASSERT_EQ(eyes.size(), 3u);
    EXPECT_TRUE(near(centreOf(eyes[0]), { 31, 51 }, 1e-6));
    EXPECT_TRUE(near(centreOf(eyes[1]), { 69, 47 }, 1e-6));
    EXPECT_TRUE(near(centreOf(eyes[2]), { 50, 26 }, 1e-6));
    // The last eye is the large one: its radius is 8.6 times the head scale 1.24, so the outline
    // spans 2 * 10.664 = 21.328. Being last in the recording, it lies on top of the side blooms.
    EXPECT_NEAR(eyes[2].bounds().width(), 2 * 8.6 * 1.24, 1e-6);
}

// The seed count follows the area of the eye: from scale 1.02 to 1.24 the area grows by about
// 1.48, and so does the count, from 73 to 108. Scales 0.62 and 0.68 both give 44, which shows the
// lower bound at work.
TEST(BloomTest, SeededEyeHasAtLeastFortyFourSeedsAlternatingFromADarkCentre)
{
    const RGB base(0.4, 0.25, 0.1);
    const std::pair<double, std::size_t> cases[] = {
        { 0.62, 44 }, { 0.68, 44 }, { 1.02, 73 }, { 1.1, 85 }, { 1.24, 108 }
    };
    for (const auto &[scale, seeds] : cases) {
        SCOPED_TRACE(scale);
        RecordingCanvas canvas;
        flowersSeededEye(canvas, { 50, 50 }, 8.6 * scale, base);
        const std::vector<Op> fills = canvas.fills();
        // Three fills come before the seeds, so index 3 is the first seed and index 4 the second.
        // A further layer under the seeds would shift both indexes.
        ASSERT_EQ(fills.size(), 3 + seeds);
        EXPECT_TRUE(near(centreOf(fills[3]), { 50, 50 }, 1e-9));
        EXPECT_EQ(fills[3].color, base.darkened(0.72));
        EXPECT_EQ(fills[4].color, base.lightened(0.22));
        const std::vector<Op> strokes = canvas.strokes();
        ASSERT_EQ(strokes.size(), 1u);
        // The outline stays 0.8 wide at each of the tested scales; it does not grow with the eye.
        EXPECT_EQ(strokes[0].width, 0.8);
    }
}

// Compares the same head at scale 1 and 2, operation by operation. The sunflower is not in the
// list: a seeded eye changes its number of seeds with size and keeps a fixed outline width, so its
// operations would not pair up.
TEST(BloomTest, HeadsScaleEveryLengthAndWidth)
{
    const PlantSpec::Palette palette = paletteOf(u"rose"_s);
    for (const FlowerKind kind : { FlowerKind::Tulip, FlowerKind::Rose, FlowerKind::Hibiscus }) {
        SCOPED_TRACE(static_cast<int>(kind));
        RecordingCanvas single;
        // The centre must be the origin: there, doubling the scale doubles every coordinate.
        // Around (50, 50) the left edge would move away from the centre instead of doubling.
        drawBloom(single, palette, kind, { 0, 0 }, 1);
        RecordingCanvas doubled;
        drawBloom(doubled, palette, kind, { 0, 0 }, 2);
        const std::vector<Op> small = single.paints();
        const std::vector<Op> large = doubled.paints();
        // Operations are compared by index, so both recordings need the same length first.
        ASSERT_EQ(small.size(), large.size());
        for (std::size_t i = 0; i < small.size(); ++i) {
            const Op &a = small[i];
            const Op &b = large[i];
            EXPECT_NEAR(b.bounds().left(), 2 * a.bounds().left(), 1e-9);
            EXPECT_NEAR(b.bounds().bottom(), 2 * a.bounds().bottom(), 1e-9);
            EXPECT_NEAR(b.width, 2 * a.width, 1e-12);
        }
    }
}

// Checks the shading through how many fills get the light and the dark tone; the positions of
// these fills are not checked.
TEST(BloomTest, LightFallsFromTheUpperLeft)
{
    const PlantSpec::Palette palette = paletteOf(u"sunflower"_s);
    RecordingCanvas sunflower;
    drawBloom(sunflower, palette, FlowerKind::Sunflower, { 50, 50 }, 1);
    EXPECT_EQ(fillCount(sunflower, palette.accent.lightened(0.24)), 7u);
    EXPECT_EQ(fillCount(sunflower, palette.accent.darkened(0.8)), 9u);

    const PlantSpec::Palette hibiscusPalette = paletteOf(u"hibiscus"_s);
    RecordingCanvas hibiscus;
    drawBloom(hibiscus, hibiscusPalette, FlowerKind::Hibiscus, { 50, 50 }, 1);
    // The two tones add up to five fills, two in the plain accent and three slightly darker.
    EXPECT_EQ(fillCount(hibiscus, hibiscusPalette.accent), 2u);
    EXPECT_EQ(fillCount(hibiscus, hibiscusPalette.accent.darkened(0.94)), 3u);
}

TEST(DaisyTest, HeadsPetalsAndButterflyByForm)
{
    const PlantSpec::Palette palette = paletteOf(u"daisy"_s);
    const RGB disc(u"DE9A12");
    // One disc fill stands for one head, so a Grand daisy has three heads.
    const std::size_t heads[] = { 1, 1, 2, 3 };
    for (const Form form : grownForms) {
        SCOPED_TRACE(formIndex(form));
        RecordingCanvas canvas;
        exemplarDaisy(canvas, palette, form);
        EXPECT_EQ(fillCount(canvas, disc), heads[formIndex(form) - 1]);
        EXPECT_EQ(fillCount(canvas, RGB(u"F4EFDD")), form == Form::Grand ? 1u : 0u);
    }

    RecordingCanvas head;
    // A single head at scale 1 keeps the shading count free of the overlapping heads of a whole
    // plant.
    exDaisyHead(head, { 50, 50 }, 1);
    // Shading petals only on the four front petals pointing down, down-left and left.
    const std::vector<Op> shades = head.where([](const Op &op) { return op.color == RGB(u"E3DDC9"); });
    ASSERT_EQ(shades.size(), 4u);
    for (const Op &shade : shades)
        EXPECT_TRUE(shade.bounds().center().x() <= 50 + 1e-9 && shade.bounds().center().y() >= 50 - 1e-9);
}

TEST(LavenderTest, SpikesCarryTheirFloretLevelsAndTipFloret)
{
    const PlantSpec::Palette palette = paletteOf(u"lavender"_s);
    struct Case {
        Form form;
        std::size_t stems;
        // Counts one spike, tip floret included: Young has 2 + 4 * 3 + 1 = 15, the other forms 2 +
        // 7 * 3 + 1 = 24.
        std::size_t floretsPerSpike;
        // A total for the whole drawing, not per stem.
        std::size_t fallenFlorets;
    };
    // The lowest level has two florets, every other level three, plus the tip floret.
    const Case cases[] = { { Form::Young, 2, 2 + 4 * 3 + 1, 0 },
                           { Form::Mature, 3, 2 + 7 * 3 + 1, 0 },
                           { Form::Flourishing, 5, 2 + 7 * 3 + 1, 2 },
                           { Form::Grand, 6, 2 + 7 * 3 + 1, 2 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(formIndex(c.form));
        RecordingCanvas canvas;
        drawLavender(canvas, palette, c.form);
        const std::size_t stems =
            canvas
                .where([&](const Op &op) {
                    // Colour and width together pick out the stems; another leafDark stroke of
                    // width 3 would be counted as one.
                    return op.kind == Op::Kind::Stroke && op.color == palette.leafDark && op.width == 3;
                })
                .size();
        EXPECT_EQ(stems, c.stems);
        // A floret is filled once in its own colour, then darkened and lightened.
        const std::size_t florets = fillCount(canvas, palette.accent) + fillCount(canvas, palette.accentAlt);
        // Florets come in two colours, hence the sum. Flourishing gives 5 * 24 + 2 = 122 and Grand
        // 6 * 24 + 2 = 146.
        EXPECT_EQ(florets, c.stems * c.floretsPerSpike + c.fallenFlorets);
        EXPECT_EQ(fillCount(canvas, gold()), c.form == Form::Grand ? 1u : 0u);
    }
}

TEST(WildflowerTest, LowerBloomsArePaintedFirstAndEqualHeightsKeepListOrder)
{
    const PlantSpec::Palette palette = paletteOf(u"wildflower"_s);
    RecordingCanvas canvas;
    drawWildflower(canvas, palette, Form::Mature);
    // The round centres of the five-, twelve- and six-petal blooms (stems 0, 1, 2, 5, 6 and 7).
    const std::vector<Op> centres = canvas.where([&](const Op &op) {
        const bool centreColour = op.color == palette.accentAlt || op.color == palette.accentAlt.darkened(0.95);
        const double side = op.bounds().width();
        // A width equal to the height marks a round shape, and the sides 2.8 and 2.4 separate the
        // centres from other round fills in the same colours.
        return op.kind == Op::Kind::Fill && centreColour && std::abs(op.bounds().height() - side) < 1e-9
            && (std::abs(side - 2.8) < 1e-9 || std::abs(side - 2.4) < 1e-9);
    });
    // The y values never rise: 52, 46, 46, 42, 31, 25. The two blooms at y 46 keep the left one
    // first, which a sort that reorders equal keys could break.
    const QPointF expected[] = { { 37, 52 }, { 44, 46 }, { 56, 46 }, { 32, 42 }, { 40, 31 }, { 50, 25 } };
    ASSERT_EQ(centres.size(), std::size(expected));
    for (std::size_t i = 0; i < centres.size(); ++i)
        EXPECT_TRUE(near(centreOf(centres[i]), expected[i], 1e-9)) << i;
}

// Types repeat with period five in both directions. In C++ -1 % 5 is -1, so a bare remainder would
// not turn -1 into 4; the negative cases guard that.
TEST(WildflowerTest, MiniBloomTypeWrapsAroundFive)
{
    const PlantSpec::Palette palette = paletteOf(u"wildflower"_s);
    const RGB color(0.9, 0.3, 0.4);
    const auto record = [&](int type) {
        RecordingCanvas canvas;
        flowersMiniBloom(canvas, palette, { 50, 50 }, color, type, 1);
        return canvas;
    };
    EXPECT_TRUE(sameDrawing(record(-1), record(4)));
    EXPECT_TRUE(sameDrawing(record(7), record(2)));
    EXPECT_TRUE(sameDrawing(record(-10), record(0)));
    // Without this check the test would also pass if all types gave one and the same drawing.
    EXPECT_FALSE(sameDrawing(record(0), record(1)));
}

TEST(WildflowerTest, GroundPetalsAndButterflyOnlyOnTheLargerForms)
{
    const PlantSpec::Palette palette = paletteOf(u"wildflower"_s);
    const std::size_t petals[] = { 0, 0, 3, 3 };
    for (const Form form : grownForms) {
        SCOPED_TRACE(formIndex(form));
        RecordingCanvas canvas;
        drawWildflower(canvas, palette, form);
        EXPECT_EQ(shadowCount(canvas), petals[formIndex(form) - 1]);
        // Four wing fills in the tinted first accent make up one butterfly, expected at Grand
        // alone.
        EXPECT_EQ(fillCount(canvas, palette.accent.mixed(RGB(u"EE8A3C"), 0.55)), form == Form::Grand ? 4u : 0u);
    }
}

TEST(LotusTest, BloomDensityAndSideBudByForm)
{
    const PlantSpec::Palette palette = paletteOf(u"lotus"_s);
    struct Case {
        Form form;
        // Zero means that there is no open bloom at all, as at Young, where a bud stands alone.
        std::size_t backPetals;
        std::size_t buds;
    };
    const Case cases[] = {
        { Form::Young, 0, 1 }, { Form::Mature, 9, 0 }, { Form::Flourishing, 11, 0 }, { Form::Grand, 11, 1 }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(formIndex(c.form));
        RecordingCanvas canvas;
        drawLotus(canvas, palette, c.form);
        EXPECT_EQ(fillCount(canvas, palette.accent.darkened(0.8)), c.backPetals);
        // The six lightened petals do not depend on the density: they are the same for 9 and for
        // 11 back petals.
        EXPECT_EQ(fillCount(canvas, palette.accent.lightened(0.3)), c.backPetals > 0 ? 6u : 0u);
        // Each bud's body is three teardrops, the outermost in the darkened petal colour.
        EXPECT_EQ(fillCount(canvas, palette.accent.darkened(0.86)), c.buds);
    }
}

// With a white leaf colour each expected channel is halfway between 1 and the pond colour, so an
// uneven mix would show in all three.
TEST(LotusTest, WaterTakesItsTintFromTheLightLeafColour)
{
    PlantSpec::Palette palette;
    palette.leafLight = RGB(1, 1, 1);
    const RGB pond(u"CFE8EC");
    const RGB water = meadowLotusWater(palette);
    EXPECT_NEAR(water.r, (1 + pond.r) / 2, 1e-12);
    EXPECT_NEAR(water.g, (1 + pond.g) / 2, 1e-12);
    EXPECT_NEAR(water.b, (1 + pond.b) / 2, 1e-12);
}

TEST(LotusTest, BudSepalShadesLieBelowTheirSepals)
{
    const PlantSpec::Palette palette = paletteOf(u"lotus"_s);
    RecordingCanvas canvas;
    lotusBud(canvas, palette, { 50, 60 }, 1);
    // The shades are paired with the tips by index below, so the left one must be painted first.
    const std::vector<Op> shades = canvas.where([&](const Op &op) { return op.color == palette.leafDark; });
    ASSERT_EQ(shades.size(), 2u);
    // Both sepals rise from (50, 61.8) to a tip 6 to either side at y 57.6.
    const QPointF root(50, 61.8);
    const QPointF tips[] = { { 44, 57.6 }, { 56, 57.6 } };
    for (std::size_t i = 0; i < 2; ++i) {
        const QPointF onShade = shades[i].path.pointAtPercent(0.25);
        // Height of the straight line from root to tip at the same x. For the left sepal at x 47
        // that is 61.8 + (-3) * (-4.2) / (-6) = 59.7. The shade must have a larger y, which puts
        // it on the underside.
        const double chordY = root.y() + (onShade.x() - root.x()) * (tips[i].y() - root.y()) / (tips[i].x() - root.x());
        EXPECT_GT(onShade.y(), chordY) << i;
    }
}
