/*
 * Holds the fixed tables of species, scenes and achievements, and finds species and scenes by id.
 * Each table is a function-local static, built on the first call and handed out by const
 * reference, so references to its rows stay valid between calls. The ids tie the tables to the
 * profile: GroveShop stores them in the unlocked lists, so changing one here would leave saved
 * unlocks pointing at no row. The first row of the species and scene tables doubles as the
 * fallback for an unknown id.
 */
#include "forestcatalog.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Every species grows from the same bean and seedling.
QStringList stages(const QString &young, const QString &grown)
{
    // The result has four steps, and callers supply just the last two. Steps may repeat: the
    // cactus passes one emoji twice, so its last step looks like the one before, and the sprout's
    // young form equals the shared seedling.
    return { u"\U0001FAD8"_s, u"\U0001F331"_s, young, grown };
}
} // namespace

size_t qHash(const PlantSpecies &species, size_t seed)
{
    // The hash covers the same fields as the defaulted operator==, so equal species hash alike, as
    // Qt's hash containers require. A field added to the struct joins the comparison by itself but
    // not this list; leaving it out would still be correct and only cause more collisions.
    return qHashMulti(seed, species.id, species.name, species.stages, species.cost, species.tier, species.flavor);
}

size_t qHash(const GroveScene &scene, size_t seed)
{
    // The gradient is an ordered list, so the same two colors swapped make a different scene for
    // the comparison and normally a different hash.
    return qHashMulti(seed, scene.id, scene.name, scene.gradientHexes, scene.groundHex, scene.cost, scene.flavor,
                      scene.isDark);
}

const QList<PlantSpecies> &ForestCatalog::plants()
{
    // Rows are filled by position: id, name, stages, cost, tier, flavor. Cost and tier are both
    // plain integers, so swapping them would still compile. Costs never fall from one row to the
    // next, and tiers follow them: tier 1 runs from 0 to 100 points, tier 2 from 130 to 230, tier
    // 3 from 270 to 420, tier 4 from 450 to 580 and tier 5 from 700 to 950. GroveShop::tierName
    // names tier 5 through its default case. The sprout has to stay first, as plant() falls back
    // to it.
    static const QList<PlantSpecies> table {
        { u"sprout"_s, u"Sprout"_s, stages(u"\U0001F331"_s, u"\U0001F33F"_s), 0, 1, u"Where every grove begins."_s },
        { u"daisy"_s, u"Daisy"_s, stages(u"\U0001F33F"_s, u"\U0001F33C"_s), 0, 1, u"Cheerful and dependable."_s },
        { u"tulip"_s, u"Tulip"_s, stages(u"\U0001F33F"_s, u"\U0001F337"_s), 50, 1, u"First color after the thaw."_s },
        { u"lavender"_s, u"Lavender"_s, stages(u"\U0001F33F"_s, u"\U0001FABB"_s), 60, 1,
          u"Calm, bottled in a stem."_s },
        { u"fern"_s, u"Fern"_s, stages(u"\U0001F33F"_s, u"\U0001F33F"_s), 90, 1, u"Unfurls one frond at a time."_s },
        { u"clover"_s, u"Clover"_s, stages(u"\U0001F33F"_s, u"\U0001F340"_s), 100, 1, u"Luck favors the patient."_s },
        { u"sunflower"_s, u"Sunflower"_s, stages(u"\U0001F33F"_s, u"\U0001F33B"_s), 130, 2,
          u"Always turns toward the light."_s },
        { u"cactus"_s, u"Cactus"_s, stages(u"\U0001F335"_s, u"\U0001F335"_s), 150, 2, u"Thrives on the hard days."_s },
        { u"rose"_s, u"Rose"_s, stages(u"\U0001F33F"_s, u"\U0001F339"_s), 160, 2, u"Worth the thorns."_s },
        { u"mushroom"_s, u"Mushroom"_s, stages(u"\U0001F344"_s, u"\U0001F344"_s), 170, 2,
          u"Quiet work in the dark."_s },
        { u"strawberry"_s, u"Strawberry"_s, stages(u"\U0001F33F"_s, u"\U0001F353"_s), 190, 2,
          u"Sweetness, earned slowly."_s },
        { u"bonsai"_s, u"Bonsai"_s, stages(u"\U0001FAB4"_s, u"\U0001FAB4"_s), 220, 2,
          u"Patience, carefully shaped."_s },
        { u"wheat"_s, u"Wheat"_s, stages(u"\U0001F33F"_s, u"\U0001F33E"_s), 230, 2, u"Bows low when it's ready."_s },
        { u"hibiscus"_s, u"Hibiscus"_s, stages(u"\U0001F33F"_s, u"\U0001F33A"_s), 270, 3, u"Opens wide to the day."_s },
        { u"maple"_s, u"Maple"_s, stages(u"\U0001F333"_s, u"\U0001F341"_s), 280, 3,
          u"Saves its best color for last."_s },
        { u"sakura"_s, u"Sakura"_s, stages(u"\U0001F333"_s, u"\U0001F338"_s), 320, 3,
          u"Blooms briefly, brilliantly."_s },
        { u"cherry"_s, u"Cherry"_s, stages(u"\U0001F333"_s, u"\U0001F352"_s), 340, 3, u"Small fruit, long wait."_s },
        { u"oak"_s, u"Oak"_s, stages(u"\U0001F33F"_s, u"\U0001F333"_s), 360, 3, u"Strength, one ring at a time."_s },
        { u"lemon"_s, u"Lemon"_s, stages(u"\U0001F333"_s, u"\U0001F34B"_s), 380, 3, u"Bright enough to wake you."_s },
        { u"willow"_s, u"Willow"_s, stages(u"\U0001F333"_s, u"\U0001F38B"_s), 400, 3, u"Bends without breaking."_s },
        { u"grape"_s, u"Grape"_s, stages(u"\U0001F33F"_s, u"\U0001F347"_s), 420, 3, u"Time makes it finer."_s },
        { u"pine"_s, u"Pine"_s, stages(u"\U0001F332"_s, u"\U0001F332"_s), 450, 4, u"Green through every season."_s },
        { u"olive"_s, u"Olive"_s, stages(u"\U0001F333"_s, u"\U0001FAD2"_s), 490, 4,
          u"Older than the road beside it."_s },
        { u"baobab"_s, u"Baobab"_s, stages(u"\U0001F333"_s, u"\U0001F334"_s), 550, 4, u"An ancient among trees."_s },
        { u"coconut"_s, u"Coconut"_s, stages(u"\U0001F333"_s, u"\U0001F965"_s), 580, 4, u"Weathers every tide."_s },
        { u"lotus"_s, u"Lotus"_s, stages(u"\U0001F33F"_s, u"\U0001FAB7"_s), 700, 5,
          u"Rises clean from still water."_s },
        { u"wildflower"_s, u"Wildflower"_s, stages(u"\U0001F33F"_s, u"\U0001F490"_s), 800, 5,
          u"A whole meadow, gathered."_s },
        { u"bamboo"_s, u"Bamboo"_s, stages(u"\U0001F33F"_s, u"\U0001F38D"_s), 950, 5, u"Grows faster than doubt."_s },
    };
    return table;
}

const QList<GroveScene> &ForestCatalog::scenes()
{
    // The two gradient colors come before the ground color, and all are hex digits without a
    // leading number sign. The dark flag is set by hand for each scene, not derived from the
    // colors, so changing a sky means checking it too. The meadow costs nothing and must stay
    // first for the fallback in scene(); the other four cost 100, 180, 260 and 340, together 880
    // points.
    static const QList<GroveScene> table {
        { u"meadow"_s,
          u"Meadow"_s,
          { u"BFE3F5"_s, u"DDF0CB"_s },
          u"9CC97C"_s,
          0,
          u"Open sky and soft grass."_s,
          false },
        { u"forestFloor"_s,
          u"Forest Floor"_s,
          { u"35543F"_s, u"7FA868"_s },
          u"4F7747"_s,
          100,
          u"Dappled light under the canopy."_s,
          true },
        { u"lakeside"_s,
          u"Lakeside"_s,
          { u"8FCFE8"_s, u"CBE8D8"_s },
          u"7FB89B"_s,
          180,
          u"Still water, clear mind."_s,
          false },
        { u"alpine"_s,
          u"Alpine"_s,
          { u"B8C9E8"_s, u"E8EFF7"_s },
          u"ABBBD1"_s,
          260,
          u"Thin air, sharp focus."_s,
          false },
        { u"desertNight"_s,
          u"Desert Night"_s,
          { u"1B2440"_s, u"4A3B69"_s },
          u"8A6E4B"_s,
          340,
          u"Cool sand under starlight."_s,
          true },
    };
    return table;
}

// Each check looks only at the snapshot it is given and keeps no state, so one snapshot can
// satisfy several at once: ten completed sessions pass both the 1 and the 10 threshold. Time is
// compared in seconds, 24 hours being 86400 and 100 hours 360000, so 86399 seconds is still short.
// A check describes the figures of the moment, and one based on the current streak can turn false
// again later. The 28 species and 5 scenes match the present tables, and adding a row leaves those
// thresholds where they are.
const QList<GroveAchievement> &ForestCatalog::achievements()
{
    // The thresholds of every species and every scene are fixed numbers, not the table sizes.
    static const QList<GroveAchievement> table {
        { u"first-bloom"_s, u"First Bloom"_s, u"leaf.fill"_s, u"Complete your first focus session."_s,
          [](const GroveStatsSnapshot &s) { return s.completedSessions >= 1; } },
        { u"taking-root"_s, u"Taking Root"_s, u"tree.fill"_s, u"Complete 10 focus sessions."_s,
          [](const GroveStatsSnapshot &s) { return s.completedSessions >= 10; } },
        { u"hundred-rings"_s, u"Hundred Rings"_s, u"circle.circle.fill"_s, u"Complete 100 focus sessions."_s,
          [](const GroveStatsSnapshot &s) { return s.completedSessions >= 100; } },
        { u"marathon"_s, u"Marathon"_s, u"figure.run"_s, u"Complete 4 focus sessions in a single day."_s,
          [](const GroveStatsSnapshot &s) { return s.maxSessionsInOneDay >= 4; } },
        { u"streak-7"_s, u"One Green Week"_s, u"flame.fill"_s, u"Keep a 7-day focus streak."_s,
          [](const GroveStatsSnapshot &s) { return s.currentStreak >= 7; } },
        { u"streak-30"_s, u"Evergreen"_s, u"flame.circle.fill"_s, u"Keep a 30-day focus streak."_s,
          [](const GroveStatsSnapshot &s) { return s.currentStreak >= 30; } },
        { u"early-bird"_s, u"Early Bird"_s, u"sunrise.fill"_s, u"Finish a session started before 8 AM."_s,
          [](const GroveStatsSnapshot &s) { return s.hasEarlyBird; } },
        { u"night-owl"_s, u"Night Owl"_s, u"moon.stars.fill"_s, u"Finish a session started after 10 PM."_s,
          [](const GroveStatsSnapshot &s) { return s.hasNightOwl; } },
        { u"around-the-clock"_s, u"Around the Clock"_s, u"clock.badge.checkmark"_s,
          u"Reach 24 hours of total focus time."_s,
          [](const GroveStatsSnapshot &s) { return s.totalFocusSeconds >= 86400; } },
        { u"deep-roots"_s, u"Deep Roots"_s, u"hourglass"_s, u"Reach 100 hours of total focus time."_s,
          [](const GroveStatsSnapshot &s) { return s.totalFocusSeconds >= 360000; } },
        { u"flourishing-grove"_s, u"Flourishing Grove"_s, u"leaf.circle.fill"_s, u"Grow a grove of 50 plants."_s,
          [](const GroveStatsSnapshot &s) { return s.plantedCount >= 50; } },
        { u"botanist"_s, u"Botanist"_s, u"books.vertical.fill"_s, u"Unlock 5 plant species."_s,
          [](const GroveStatsSnapshot &s) { return s.unlockedSpeciesCount >= 5; } },
        { u"arborist"_s, u"Arborist"_s, u"sparkles"_s, u"Unlock 15 plant species."_s,
          [](const GroveStatsSnapshot &s) { return s.unlockedSpeciesCount >= 15; } },
        { u"living-library"_s, u"Living Library"_s, u"crown.fill"_s, u"Unlock every plant species."_s,
          [](const GroveStatsSnapshot &s) { return s.unlockedSpeciesCount >= 28; } },
        { u"the-closer"_s, u"The Closer"_s, u"checkmark.seal.fill"_s,
          u"Complete a linked task right after a focus session."_s,
          [](const GroveStatsSnapshot &s) { return s.didCompleteLinkedTask; } },
        { u"wayfarer"_s, u"Wayfarer"_s, u"map.fill"_s, u"Unlock every scene."_s,
          [](const GroveStatsSnapshot &s) { return s.unlockedSceneCount >= 5; } },
    };
    return table;
}

// The result is always a usable species, so callers need no null check, but an unknown id cannot
// be noticed except by comparing the returned id with the one asked for.
const PlantSpecies &ForestCatalog::plant(const QString &id)
{
    const QList<PlantSpecies> &table = plants();
    // The match is exact and case-sensitive, and the scan stops at the first hit, so a duplicate
    // id further down would never be found.
    const auto found = std::find_if(table.cbegin(), table.cend(), [&id](const PlantSpecies &s) { return s.id == id; });
    // Either branch refers to a row inside the static table, not to a local copy, which is what
    // makes returning a reference valid.
    return found != table.cend() ? *found : table.first();
}

const GroveScene &ForestCatalog::scene(const QString &id)
{
    const QList<GroveScene> &table = scenes();
    const auto found = std::find_if(table.cbegin(), table.cend(), [&id](const GroveScene &s) { return s.id == id; });
    // The fallback needs a table with at least one row. Because case matters, "forestFloor" finds
    // its row while "forestfloor" ends up here with the meadow.
    return found != table.cend() ? *found : table.first();
}
