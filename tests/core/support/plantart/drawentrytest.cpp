/*
 * Checks what the drawing entry point paints for a species and a stage by recording the canvas
 * operations instead of looking at pixels. Stages are clamped to 0 to 6: 0 is a seed, 1 a sprout
 * of one shape, and 2 to 6 map to the five forms. Painting runs from soil and contact shadow
 * through ground details and the plant to the shimmer. Several tests rebuild that sequence by hand
 * from the separate drawing functions and expect the same recording.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "tests/core/support/plantart/plantartprobes.h"
#include "tests/core/support/plantart/recordingcanvas.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace PlantArtRenderer;
using Op = RecordingCanvas::Op;

namespace {
const RGB black(0, 0, 0);

// Takes the whole path through draw, so a recording holds the scenery as well as the plant; checks
// by index have to step over the scenery first.
RecordingCanvas recordDraw(const QString &id, int stage)
{
    RecordingCanvas canvas;
    draw(canvas, PlantSpec::forID(id), stage);
    return canvas;
}

// The soil takes five fills; the contact shadow's outer ellipse is the sixth.
QRectF outerShadowOf(const RecordingCanvas &canvas)
{
    return canvas.fills().at(5).bounds();
}

// A sparkle's glow is told by its gradient: two stops, the first a lightened gold at opacity 0.3.
// If the glow's colours change, this has to follow, or the sparkles below are no longer found.
bool isSparkleGlow(const Op &op)
{
    return op.kind == Op::Kind::GradientFill && op.gradient.stops.size() == 2
        && op.gradient.stops.front().color == gold().lightened(0.28) && op.gradient.stops.front().opacity == 0.3;
}

// The glow's gradient centre stands for the sparkle's position. Centres keep the order of
// painting, which the shimmer test compares as well.
std::vector<QPointF> sparkleCentres(const RecordingCanvas &canvas)
{
    std::vector<QPointF> centres;
    for (const Op &op : canvas.where(isSparkleGlow))
        centres.push_back(op.gradient.center);
    return centres;
}
} // namespace

TEST(PlantDrawEntryTest, StagesOutsideTheRangeDrawAsTheNearestStage)
{
    for (const QString &id : { u"sprout"_s, u"fern"_s, u"bamboo"_s, u"cactus"_s, u"no-such-plant"_s }) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(sameDrawing(recordDraw(id, -1), recordDraw(id, 0)));
        EXPECT_TRUE(sameDrawing(recordDraw(id, -40), recordDraw(id, 0)));
        EXPECT_TRUE(sameDrawing(recordDraw(id, 7), recordDraw(id, 6)));
        EXPECT_TRUE(sameDrawing(recordDraw(id, 9), recordDraw(id, 6)));
        // Two neighbouring stages must differ, or a comparison that accepted everything would pass
        // the checks above.
        EXPECT_FALSE(sameDrawing(recordDraw(id, 0), recordDraw(id, 1)));
    }
}

TEST(PlantDrawEntryTest, ContactShadowWidensWithTheStage)
{
    // Each second number is half the width of the ellipse around x 50: at stage 3 it runs from 30
    // to 70. The rows for -1 and 8 repeat those for 0 and 6, as the stage is clamped.
    const std::pair<int, double> cases[] = { { -1, 9 }, { 0, 9 },  { 1, 12 }, { 2, 15 }, { 3, 20 },
                                             { 4, 24 }, { 5, 27 }, { 6, 31 }, { 8, 31 } };
    for (const auto &[stage, width] : cases) {
        SCOPED_TRACE(stage);
        const RecordingCanvas canvas = recordDraw(u"oak"_s, stage);
        const Op shadow = canvas.fills().at(5);
        EXPECT_EQ(shadow.color, black);
        EXPECT_DOUBLE_EQ(shadow.opacity, 0.1);
        EXPECT_NEAR(outerShadowOf(canvas).left(), 50 - width, 1e-9);
        EXPECT_NEAR(outerShadowOf(canvas).right(), 50 + width, 1e-9);
    }
}

TEST(PlantDrawEntryTest, SeedIsDrawnInTheSpeciesSeedColourOnly)
{
    for (const QString &id : { u"daisy"_s, u"mushroom"_s, u"lotus"_s }) {
        SCOPED_TRACE(id.toStdString());
        const RGB seed = PlantSpec::forID(id).palette.seed;
        const std::vector<Op> paints = recordDraw(id, 0).paints();
        // The slice below starts at paint 7 and is read up to its index 3, so the count must be
        // exactly seven scenery paints and four of the seed.
        ASSERT_EQ(paints.size(), 11u);
        const std::vector<Op> seedPaints(paints.begin() + 7, paints.end());
        EXPECT_EQ(seedPaints[0].color, seed);
        EXPECT_EQ(seedPaints[1].color, seed.darkened(0.72));
        EXPECT_DOUBLE_EQ(seedPaints[1].width, 1.4);
        EXPECT_EQ(seedPaints[2].color, seed.darkened(0.76));
        EXPECT_EQ(seedPaints[3].color, seed.lightened(0.4));
        EXPECT_DOUBLE_EQ(seedPaints[3].opacity, 0.7);
    }
}

TEST(PlantDrawEntryTest, SproutHasOneShapeForEverySpeciesAndATintedTip)
{
    const PlantSpec::Palette daisy = PlantSpec::forID(u"daisy"_s).palette;
    const std::vector<Op> daisySprout = recordDraw(u"daisy"_s, 1).paints();
    const std::vector<Op> oakSprout = recordDraw(u"oak"_s, 1).paints();
    // Equal counts are required first, since the loop uses one index on both lists.
    ASSERT_EQ(daisySprout.size(), oakSprout.size());
    for (size_t i = 0; i < daisySprout.size(); ++i)
        EXPECT_EQ(daisySprout[i].path, oakSprout[i].path) << "paint " << i;

    const Op &tint = daisySprout.back();
    EXPECT_EQ(tint.color, daisy.accent);
    EXPECT_DOUBLE_EQ(tint.opacity, 0.3);
    // Asking for full opacity leaves out translucent paints such as the tint.
    const std::vector<Op> leafFills = recordDraw(u"daisy"_s, 1).where([&](const Op &op) {
        return op.kind == Op::Kind::Fill && op.opacity == 1.0
            && (op.color == daisy.leaf || op.color == daisy.leafLight);
    });
    ASSERT_EQ(leafFills.size(), 3u);
    EXPECT_EQ(leafFills[1].color, daisy.leafLight);
}

TEST(PlantDrawEntryTest, GroundDetailsGrowOnTheTwoLargestForms)
{
    const PlantSpec::Palette palette = PlantSpec::forID(u"sprout"_s).palette;
    for (const Form form : { Form::Seedling, Form::Young, Form::Mature }) {
        RecordingCanvas canvas;
        drawGroundDetails(canvas, palette, form);
        EXPECT_TRUE(canvas.ops().empty());
    }

    RecordingCanvas flourishing;
    drawGroundDetails(flourishing, palette, Form::Flourishing);
    ASSERT_EQ(flourishing.strokes().size(), 6u);
    EXPECT_NEAR(flourishing.strokes()[1].bounds().height(), 5, 1e-9);
    EXPECT_TRUE(flourishing.fills().empty());

    RecordingCanvas grand;
    drawGroundDetails(grand, palette, Form::Grand);
    // Picks the blades by their stroke width. There are twelve: the one sampled from the first
    // half is 7 high and dark, the one from the second half 5 high and in the plain leaf colour.
    const std::vector<Op> blades =
        grand.where([](const Op &op) { return op.kind == Op::Kind::Stroke && op.width == 1.2; });
    ASSERT_EQ(blades.size(), 12u);
    EXPECT_NEAR(blades[1].bounds().height(), 7, 1e-9);
    EXPECT_EQ(blades[1].color, palette.leafDark);
    EXPECT_NEAR(blades[7].bounds().height(), 5, 1e-9);
    EXPECT_EQ(blades[7].color, palette.leaf);
    // Two tiny flowers of five petals and a gold centre.
    EXPECT_EQ(grand.fills().size(), 12u);
    EXPECT_EQ(grand.fills().back().color, gold());
}

TEST(PlantDrawEntryTest, ShimmerSparklesDependOnArchetypeAndForm)
{
    using Family = PlantSpec::Archetype::Family;
    struct Case {
        PlantSpec::Archetype archetype;
        Form form;
        std::vector<QPointF> centres;
    };
    const std::vector<QPointF> defaults { { 30, 32 }, { 70, 34 }, { 50, 22 } };
    const std::vector<QPointF> grandExtra { { 24, 46 }, { 78, 48 }, { 44, 18 } };
    // A seedling has one sparkle, at the same place for both families listed. The forms between
    // seedling and grand have three, and Bamboo and Lotus place theirs differently. The grand form
    // keeps the family's three and appends three common ones, 3 + 3 = 6.
    const Case cases[] = {
        { Family::Wildflower, Form::Seedling, { { 60, 58 } } },
        { Family::Bamboo, Form::Seedling, { { 60, 58 } } },
        { Family::Wildflower, Form::Young, defaults },
        { Family::Herb, Form::Flourishing, defaults },
        { Family::Bamboo, Form::Mature, { { 66, 22 }, { 34, 30 }, { 50, 14 } } },
        { Family::Lotus, Form::Young, { { 68, 44 }, { 32, 50 }, { 58, 30 } } },
        { Family::Lotus, Form::Grand, { { 68, 44 }, { 32, 50 }, { 58, 30 }, { 24, 46 }, { 78, 48 }, { 44, 18 } } },
        { Family::Wildflower, Form::Grand, { { 30, 32 }, { 70, 34 }, { 50, 22 }, { 24, 46 }, { 78, 48 }, { 44, 18 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        RecordingCanvas canvas;
        drawShimmer(canvas, c.archetype, c.form);
        EXPECT_EQ(sparkleCentres(canvas), c.centres);
        // Each sparkle: glow, star, white core.
        EXPECT_EQ(canvas.paints().size(), 3 * c.centres.size());
    }

    RecordingCanvas seedling;
    drawShimmer(seedling, Family::Herb, Form::Seedling);
    // With a single sparkle, each of its paints can be reached by index. The glow reaches 4.6 from
    // the centre, the star is 2 * 1.18 * 2 = 4.72 high and the core 2 * 0.3 * 2 = 1.2 wide.
    const std::vector<Op> paints = seedling.paints();
    EXPECT_NEAR(paints[0].gradient.endRadius, 4.6, 1e-12);
    EXPECT_EQ(paints[1].color, gold().lightened(0.32));
    EXPECT_DOUBLE_EQ(paints[1].opacity, 0.85);
    EXPECT_NEAR(paints[1].bounds().height(), 2 * 1.18 * 2, 1e-9);
    EXPECT_EQ(paints[2].color, RGB(1, 1, 1));
    EXPECT_NEAR(paints[2].bounds().width(), 2 * 0.3 * 2, 1e-9);
}

TEST(PlantDrawEntryTest, OnlyShimmeringSpeciesSparkleAndOnlyOnGrownStages)
{
    for (const QString &id : PlantSpec::knownIDs()) {
        SCOPED_TRACE(id.toStdString());
        const bool shimmers = PlantSpec::forID(id).shimmer;
        for (int stage = 0; stage <= 6; ++stage) {
            // For a species that shimmers the count is 0 at stages 0 and 1, 1 at stage 2, 3 at
            // stages 3 to 5 and 6 at stage 6; the others must stay at 0 throughout.
            const size_t expected = !shimmers || stage < 2 ? 0 : stage == 2 ? 1 : stage == 6 ? 6 : 3;
            EXPECT_EQ(sparkleCentres(recordDraw(id, stage)).size(), expected) << "stage " << stage;
        }
    }
}

TEST(PlantDrawEntryTest, UnknownSpeciesDrawsTheHerbAtEveryGrownForm)
{
    const PlantSpec fallback = PlantSpec::forID(u"unknown"_s);
    for (int stage = 2; stage <= 6; ++stage) {
        SCOPED_TRACE(stage);
        // Stages 2 to 6 are forms 0 to 4, so the cast depends on the order of the enum: stage 2
        // gives the seedling and stage 6 the grand form.
        const Form form = static_cast<Form>(stage - 2);
        RecordingCanvas expected;
        drawSoil(expected);
        drawContactShadow(expected, std::array { 15, 20, 24, 27, 31 }[size_t(stage - 2)]);
        drawGroundDetails(expected, fallback.palette, form);
        // No shimmer follows, so the match also requires that the fallback species does not
        // sparkle.
        exHerb(expected, fallback.palette, form);
        EXPECT_TRUE(sameDrawing(recordDraw(u"unknown"_s, stage), expected));
    }
}

TEST(PlantDrawEntryTest, SeedlingDispatchPicksTheFamilySeedling)
{
    using Drawer = std::function<void(RecordingCanvas &, const PlantSpec::Palette &)>;
    struct Case {
        QString id;
        Drawer seedling;
    };
    // Bamboo is the row that sparkles, so its drawer adds the shimmer itself, after the plant;
    // another species that began to shimmer would need the same extra call. Bonsai is put together
    // from three parts, the pot first. Oak's tree seedling takes the alternate accent where the
    // other rows with that drawer take the main one.
    const Case cases[] = {
        { u"sprout"_s, [](auto &c, const auto &p) { exHerb(c, p, Form::Seedling); } },
        { u"fern"_s, [](auto &c, const auto &p) { exFern(c, p, Form::Seedling); } },
        { u"daisy"_s, [](auto &c, const auto &p) { drawFlowerSeedling(c, p, PlantSpec::FlowerKind::Daisy); } },
        { u"hibiscus"_s, [](auto &c, const auto &p) { drawFlowerSeedling(c, p, PlantSpec::FlowerKind::Hibiscus); } },
        { u"lavender"_s, [](auto &c, const auto &p) { drawLavenderSeedling(c, p); } },
        { u"cactus"_s, [](auto &c, const auto &p) { drawCactusSeedling(c, p); } },
        { u"mushroom"_s, [](auto &c, const auto &p) { drawMushroomSeedling(c, p); } },
        { u"bonsai"_s,
          [](auto &c, const auto &p) {
              drawBonsaiPot(c, p);
              bonsaiTrunk(c, p, false);
              drawBonsaiPad(c, { 51, 51.5 }, 12.5, 8.8, 0.2, p);
          } },
        { u"bamboo"_s,
          [](auto &c, const auto &p) {
              drawBambooSeedling(c, p);
              drawShimmer(c, PlantSpec::Archetype::Family::Bamboo, Form::Seedling);
          } },
        { u"oak"_s, [](auto &c, const auto &p) { drawTreeSeedling(c, p, p.accentAlt); } },
        { u"maple"_s, [](auto &c, const auto &p) { drawTreeSeedling(c, p, p.accent); } },
        { u"sakura"_s, [](auto &c, const auto &p) { drawTreeSeedling(c, p, p.accent); } },
        { u"lemon"_s, [](auto &c, const auto &p) { drawTreeSeedling(c, p, p.accent); } },
        { u"cherry"_s, [](auto &c, const auto &p) { drawTreeSeedling(c, p, p.accent); } },
        { u"willow"_s, [](auto &c, const auto &p) { drawWillowSeedling(c, p); } },
        { u"pine"_s, [](auto &c, const auto &p) { drawConiferSeedling(c, p); } },
        { u"coconut"_s, [](auto &c, const auto &p) { drawPalmSeedling(c, p); } },
        { u"baobab"_s, [](auto &c, const auto &p) { drawBaobabSeedling(c, p); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        RecordingCanvas expected;
        // Ground details are left out here because they draw nothing for a seedling.
        drawSoil(expected);
        drawContactShadow(expected, 15);
        c.seedling(expected, PlantSpec::forID(c.id).palette);
        EXPECT_TRUE(sameDrawing(recordDraw(c.id, 2), expected));
    }
}

TEST(PlantDrawEntryTest, TreeSeedlingsCarryTheirAccentDots)
{
    const std::pair<QString, bool> cases[] = {
        { u"oak"_s, true }, { u"maple"_s, false }, { u"sakura"_s, false }, { u"lemon"_s, false }, { u"cherry"_s, false }
    };
    for (const auto &[id, usesAccentAlt] : cases) {
        SCOPED_TRACE(id.toStdString());
        const PlantSpec::Palette palette = PlantSpec::forID(id).palette;
        // Counting from the end works because the accent dots are painted last; a tree that
        // sparkled at this stage would have paints after them.
        const std::vector<Op> fills = recordDraw(id, 2).fills();
        // The last dot is three discs: shadow, dot, highlight.
        EXPECT_EQ(fills[fills.size() - 2].color, usesAccentAlt ? palette.accentAlt : palette.accent);
    }
}
