/*
 * Checks how colours are read from text and blended, and how a plant id leads to its drawing
 * family, palette and shimmer flag. The RGB tests pin the parsing rules and the arithmetic that
 * the palettes rest on. The PlantSpec tests then go through forID() and knownIDs(), comparing
 * archetypes, single palette slots and the fallback given to ids it does not know. No state passes
 * between tests, so they can run in any order.
 */
#include "core/support/plantart/plantspec.h"

#include "core/support/plantart/rgb.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Family = PlantSpec::Archetype::Family;

// Channels are given as 0 to 255 and divided by 255.0 here, so 0xC3 is compared as 195 / 255.0.
// The double comparison allows a few units in the last place.
void expectColor(const RGB &actual, int r, int g, int b)
{
    EXPECT_DOUBLE_EQ(actual.r, r / 255.0);
    EXPECT_DOUBLE_EQ(actual.g, g / 255.0);
    EXPECT_DOUBLE_EQ(actual.b, b / 255.0);
}
} // namespace

TEST(RGBTest, ReadsHexTextLikeAStringScanner)
{
    struct Case {
        QString text;
        int r, g, b;
    };
    // Digits are read as one hexadecimal number and its low 24 bits become red, green and blue.
    // "ABC" is 0x000ABC, hence 0x00, 0x0A, 0xBC rather than a doubled short form. "12G456" stops
    // at the G with 0x12, which lands in blue. Leading spaces and a 0x prefix are accepted, but a
    // # is not.
    const Case cases[] = {
        { u"F7B733"_s, 247, 183, 51 },
        { u"7CC36AFF"_s, 0xC3, 0x6A, 0xFF }, // eight digits: the last six count
        { u"#7CC36A"_s, 0, 0, 0 }, // the scan stops at once
        { u"  0x10ff00"_s, 0x10, 0xFF, 0x00 },
        { u"ABC"_s, 0x00, 0x0A, 0xBC },
        { u"12G456"_s, 0, 0, 0x12 },
        { u""_s, 0, 0, 0 },
        { u"FFFFFFFFFFFFFFFFFF"_s, 255, 255, 255 }, // too long for 64 bits saturates
    };
    for (const Case &c : cases) {
        // Failures are reported inside expectColor, so the trace is what names the text that went
        // wrong.
        SCOPED_TRACE(c.text.toStdString());
        expectColor(RGB(c.text), c.r, c.g, c.b);
    }
}

TEST(RGBTest, ColourArithmeticWorksPerComponent)
{
    // The two factors run in opposite directions: darkened(1) and lightened(0) both leave a colour
    // alone. Lightening by 0.5 goes half the way to white, 0.2 to 0.6 and 0.8 to 0.9, while
    // darkening by 0.5 multiplies, 0.5 to 0.25.
    const RGB c(0.2, 0.5, 0.8);
    EXPECT_EQ(c.darkened(1), c);
    EXPECT_EQ(c.lightened(0), c);
    EXPECT_EQ(c.lightened(1), RGB(1, 1, 1));
    const RGB lighter = c.lightened(0.5);
    EXPECT_DOUBLE_EQ(lighter.r, 0.6);
    EXPECT_DOUBLE_EQ(lighter.b, 0.9);
    const RGB darker = c.darkened(0.5);
    EXPECT_DOUBLE_EQ(darker.g, 0.25);
    // The weight belongs to the other colour: red is 0.2 * 0.75 + 1 * 0.25 = 0.4.
    const RGB mixed = c.mixed(RGB(1, 0, 0), 0.25);
    EXPECT_DOUBLE_EQ(mixed.r, 0.4);
    EXPECT_DOUBLE_EQ(mixed.g, 0.375);
    EXPECT_DOUBLE_EQ(mixed.b, 0.6);
}

TEST(PlantSpecTest, EveryKnownIdHasItsOwnFamily)
{
    struct Case {
        QString id;
        PlantSpec::Archetype archetype;
    };
    // Families without a kind convert straight from the enum value; the others need a factory that
    // stores the kind too, so daisy and lavender compare unequal although both are flowers.
    const Case cases[] = {
        { u"sprout"_s, Family::Herb },
        { u"daisy"_s, PlantSpec::Archetype::flower(PlantSpec::FlowerKind::Daisy) },
        { u"lavender"_s, PlantSpec::Archetype::flower(PlantSpec::FlowerKind::Lavender) },
        { u"hibiscus"_s, PlantSpec::Archetype::flower(PlantSpec::FlowerKind::Hibiscus) },
        { u"oak"_s, PlantSpec::Archetype::deciduous(PlantSpec::TreeKind::Oak) },
        { u"sakura"_s, PlantSpec::Archetype::deciduous(PlantSpec::TreeKind::Sakura) },
        { u"strawberry"_s, PlantSpec::Archetype::fruit(PlantSpec::FruitKind::Strawberry) },
        { u"olive"_s, PlantSpec::Archetype::fruit(PlantSpec::FruitKind::Olive) },
        { u"pine"_s, Family::Conifer },
        { u"coconut"_s, Family::Palm },
        { u"mushroom"_s, Family::Mushroom },
        { u"wildflower"_s, Family::Wildflower },
        { u"bamboo"_s, Family::Bamboo },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(PlantSpec::forID(c.id).archetype, c.archetype);
    }
    // Adding or removing an id breaks the count, and the two ends fix the order of the list, which
    // callers see through knownIDs().
    EXPECT_EQ(PlantSpec::knownIDs().size(), 28);
    EXPECT_EQ(PlantSpec::knownIDs().constFirst(), u"sprout"_s);
    EXPECT_EQ(PlantSpec::knownIDs().constLast(), u"bamboo"_s);
}

TEST(PlantSpecTest, UnknownOrDifferentlyCasedIdGetsTheFallbackHerb)
{
    // Lookup is case sensitive, so the capital S misses the entry. The real sprout is a herb
    // without shimmer as well, which means only palette colours can tell a hit from a miss.
    const PlantSpec fallback = PlantSpec::forID(u"Sprout"_s);
    EXPECT_EQ(fallback.archetype, PlantSpec::Archetype(Family::Herb));
    expectColor(fallback.palette.leafLight, 0x8B, 0xC6, 0x6A);
    EXPECT_FALSE(fallback.shimmer);
    EXPECT_EQ(PlantSpec::forID(u""_s).palette, fallback.palette);
    EXPECT_EQ(PlantSpec::forID(u"tree"_s).palette, fallback.palette);

    const PlantSpec sprout = PlantSpec::forID(u"sprout"_s);
    expectColor(sprout.palette.leafLight, 0xA6, 0xD9, 0x6B);
    EXPECT_NE(sprout.palette.leaf, fallback.palette.leaf);
    EXPECT_NE(sprout.palette.leafDark, fallback.palette.leafDark);
    EXPECT_NE(sprout.palette.accentAlt, fallback.palette.accentAlt);
    // Accent, bark and seed are the same in both palettes, so these slots cannot serve to detect
    // the fallback.
    EXPECT_EQ(sprout.palette.accent, fallback.palette.accent);
    EXPECT_EQ(sprout.palette.bark, fallback.palette.bark);
    EXPECT_EQ(sprout.palette.seed, fallback.palette.seed);
}

TEST(PlantSpecTest, OnlyLotusWildflowerAndBambooShimmer)
{
    for (const QString &id : PlantSpec::knownIDs()) {
        SCOPED_TRACE(id.toStdString());
        // Comparing with a computed flag tests both directions: the three named ids must shimmer
        // and the remaining ids must not.
        const bool shimmers = id == u"lotus"_s || id == u"wildflower"_s || id == u"bamboo"_s;
        EXPECT_EQ(PlantSpec::forID(id).shimmer, shimmers);
    }
}

TEST(PlantSpecTest, PaletteSlotsKeepTheTableOrder)
{
    // The seven mushroom colours all differ, so swapping any two slots in the table makes at least
    // one line fail.
    const PlantSpec::Palette mushroom = PlantSpec::forID(u"mushroom"_s).palette;
    expectColor(mushroom.leafLight, 0xF2, 0xE8, 0xD2);
    expectColor(mushroom.leaf, 0xD9, 0x48, 0x2E);
    expectColor(mushroom.leafDark, 0xA5, 0x32, 0x1F);
    expectColor(mushroom.accent, 0xF7, 0xF1, 0xE3);
    expectColor(mushroom.accentAlt, 0xE9, 0xC9, 0xA8);
    expectColor(mushroom.bark, 0x6F, 0xA8, 0x5C);
    expectColor(mushroom.seed, 0xD8, 0xC6, 0xA6);

    const PlantSpec::Palette maple = PlantSpec::forID(u"maple"_s).palette;
    const PlantSpec::Palette oak = PlantSpec::forID(u"oak"_s).palette;
    // These equalities tie palettes to each other: recolouring the oak's light or dark leaf
    // without the maple's fails here.
    EXPECT_EQ(maple.leafLight, oak.leafLight);
    EXPECT_EQ(maple.leafDark, oak.leafDark);
    const PlantSpec::Palette wildflower = PlantSpec::forID(u"wildflower"_s).palette;
    EXPECT_EQ(wildflower.leaf, wildflower.bark);
    EXPECT_EQ(wildflower.accentAlt, PlantSpec::forID(u"clover"_s).palette.accentAlt);
}
