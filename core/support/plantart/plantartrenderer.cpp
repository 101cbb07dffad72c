/*
 * Turns a species and a growth stage into a sequence of drawing calls on one canvas. Control runs
 * from draw, which paints the ground and settles seed and sprout itself, to drawForm, which picks
 * a grown plant by family or hands the youngest form to drawSeedling. Nothing is kept between
 * calls, so the order of calls alone decides what covers what: later painting lies over earlier.
 */
#include "core/support/plantart/plantartrenderer.h"

#include <array>

namespace PlantArtRenderer {
namespace {
using Family = PlantSpec::Archetype::Family;

// Half-widths of the contact shadow by clamped stage.
constexpr std::array<double, 7> shadowWidths { 9, 12, 15, 20, 24, 27, 31 };
} // namespace

void draw(PlantCanvas &canvas, const PlantSpec &spec, int stage)
{
    drawSoil(canvas);
    const int clamped = std::clamp(stage, 0, 6);
    // The clamp keeps the index within the seven widths: stage -3 uses entry 0, half-width 9, and
    // stage 9 uses entry 6, half-width 31.
    drawContactShadow(canvas, shadowWidths[size_t(clamped)]);
    if (clamped == 0) {
        drawSeed(canvas, spec.palette);
        return;
    }
    if (clamped == 1) {
        drawSprout(canvas, spec.palette);
        return;
    }
    // Stages 2 to 6 become Form values 0 to 4, so the enumerators' numeric order has to follow
    // growth. Stages 0 and 1 have returned by now, which keeps the value from going negative.
    const Form form = static_cast<Form>(clamped - 2);
    drawGroundDetails(canvas, spec.palette, form);
    drawForm(canvas, spec, form);
}

void drawForm(PlantCanvas &canvas, const PlantSpec &spec, Form form)
{
    const Palette &palette = spec.palette;
    const PlantSpec::Archetype &archetype = spec.archetype;
    if (form == Form::Seedling) {
        drawSeedling(canvas, spec);
    } else {
        // There is no default case: a family added to the enum draws nothing until it gets a case
        // here and in drawSeedling.
        switch (archetype.family) {
        case Family::Flower:
            // std::get throws std::bad_variant_access if kind holds another alternative, so family
            // and kind must be set as a pair. Only flowers, deciduous trees and fruit read kind.
            drawFlower(canvas, palette, std::get<PlantSpec::FlowerKind>(archetype.kind), form);
            break;
        case Family::Deciduous:
            drawDeciduous(canvas, palette, std::get<PlantSpec::TreeKind>(archetype.kind), form);
            break;
        case Family::Fruit:
            drawFruitTree(canvas, palette, std::get<PlantSpec::FruitKind>(archetype.kind), form);
            break;
        case Family::Herb:
            exHerb(canvas, palette, form);
            break;
        case Family::Fern:
            exFern(canvas, palette, form);
            break;
        case Family::Cactus:
            drawCactus(canvas, palette, form);
            break;
        case Family::Mushroom:
            drawMushroom(canvas, palette, form);
            break;
        case Family::Bonsai:
            drawBonsai(canvas, palette, form);
            break;
        case Family::Willow:
            drawWillow(canvas, palette, form);
            break;
        case Family::Conifer:
            drawConifer(canvas, palette, form);
            break;
        case Family::Palm:
            drawPalm(canvas, palette, form);
            break;
        case Family::Baobab:
            drawBaobab(canvas, palette, form);
            break;
        case Family::Bamboo:
            drawBamboo(canvas, palette, form);
            break;
        case Family::Wheat:
            drawWheat(canvas, palette, form);
            break;
        case Family::Clover:
            drawClover(canvas, palette, form);
            break;
        case Family::Grape:
            drawGrape(canvas, palette, form);
            break;
        case Family::Lotus:
            drawLotus(canvas, palette, form);
            break;
        case Family::Wildflower:
            drawWildflower(canvas, palette, form);
            break;
        }
    }
    // Last, so the sparkles lie over the plant. Seedlings get them too, but seeds and sprouts do
    // not, since draw returns before reaching this function.
    if (spec.shimmer)
        drawShimmer(canvas, archetype, form);
}

void drawSeedling(PlantCanvas &canvas, const PlantSpec &spec)
{
    const Palette &palette = spec.palette;
    const PlantSpec::Archetype &archetype = spec.archetype;
    switch (archetype.family) {
    case Family::Flower: {
        const auto kind = std::get<PlantSpec::FlowerKind>(archetype.kind);
        if (kind == PlantSpec::FlowerKind::Lavender)
            drawLavenderSeedling(canvas, palette);
        else
            drawFlowerSeedling(canvas, palette, kind);
        break;
    }
    case Family::Deciduous: {
        const bool oak = std::get<PlantSpec::TreeKind>(archetype.kind) == PlantSpec::TreeKind::Oak;
        // Oak takes the second accent colour; the other deciduous kinds share the first.
        drawTreeSeedling(canvas, palette, oak ? palette.accentAlt : palette.accent);
        break;
    }
    case Family::Fruit:
        switch (std::get<PlantSpec::FruitKind>(archetype.kind)) {
        case PlantSpec::FruitKind::Lemon:
        case PlantSpec::FruitKind::Cherry:
            drawTreeSeedling(canvas, palette, palette.accent);
            break;
        case PlantSpec::FruitKind::Olive:
            drawOliveSeedling(canvas, palette);
            break;
        case PlantSpec::FruitKind::Strawberry:
            drawStrawberrySeedling(canvas, palette);
            break;
        }
        // The breaks above leave only the inner switch; without this one a fruit seedling would go
        // on to draw a herb as well.
        break;
    case Family::Herb:
        // Herb and fern use one function for all forms, so the form is passed along instead of
        // calling a separate seedling drawing.
        exHerb(canvas, palette, Form::Seedling);
        break;
    case Family::Fern:
        exFern(canvas, palette, Form::Seedling);
        break;
    case Family::Cactus:
        drawCactusSeedling(canvas, palette);
        break;
    case Family::Mushroom:
        drawMushroomSeedling(canvas, palette);
        break;
    case Family::Bonsai:
        // Pot, trunk, then foliage, so the pad covers the trunk where they overlap. Centred at y
        // 51.5 with a vertical radius of 8.8, it reaches from about 42.7 to 60.3 before any
        // variation in its outline.
        drawBonsaiPot(canvas, palette);
        bonsaiTrunk(canvas, palette, false);
        drawBonsaiPad(canvas, { 51, 51.5 }, 12.5, 8.8, 0.2, palette);
        break;
    case Family::Willow:
        drawWillowSeedling(canvas, palette);
        break;
    case Family::Conifer:
        drawConiferSeedling(canvas, palette);
        break;
    case Family::Palm:
        drawPalmSeedling(canvas, palette);
        break;
    case Family::Baobab:
        drawBaobabSeedling(canvas, palette);
        break;
    case Family::Bamboo:
        drawBambooSeedling(canvas, palette);
        break;
    case Family::Wheat:
        drawWheatSeedling(canvas, palette);
        break;
    case Family::Clover:
        drawCloverSeedling(canvas, palette);
        break;
    case Family::Grape:
        drawGrapeSeedling(canvas, palette);
        break;
    case Family::Lotus:
        drawLotusSeedling(canvas, palette);
        break;
    case Family::Wildflower:
        drawWildflowerSeedling(canvas, palette);
        break;
    }
}
} // namespace PlantArtRenderer
