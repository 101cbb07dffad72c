/*
 * Holds the fixed tables of plants, scenes and achievements, and finds a plant or a scene by its
 * id. Each table is built the first time it is asked for, with its texts translated at that
 * moment, and then stays in place until the program ends, so callers share it by reference. Row
 * order matters, because a lookup with an unknown id falls back on the first row. An achievement
 * carries a test over a statistics snapshot and no earned state of its own. The hash functions let
 * species and scenes serve as keys in Qt's hash containers.
 */
#include "core/services/focus/forestcatalog.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Every species grows from the same bean and seedling.
QStringList stages(const QString &young, const QString &grown)
{
    // Gives four stages, youngest first. Species that pass the same symbol twice, such as cactus
    // and pine, look alike in the last two stages, and sprout repeats the seedling as its third.
    // Each symbol lies beyond the 16-bit range and so takes two QChars; handle a stage as a
    // string, not as a single character.
    return { u"\U0001FAD8"_s, u"\U0001F331"_s, young, grown };
}
} // namespace

// Equal species have to hash alike, so a field that equality ignores must not be mixed in here.
// The translated name and flavor take part, which makes the hash depend on the language as well as
// the seed: use it within one run and do not store it.
size_t qHash(const PlantSpecies &species, size_t seed)
{
    return qHashMulti(seed, species.id, species.name, species.stages, species.cost, species.tier, species.flavor);
}

// Follows the same rule as the species hash: whatever is mixed in here has to be part of equality
// too, or equal scenes could land in different buckets. The gradient is hashed as a list, so the
// order of its colors counts.
size_t qHash(const GroveScene &scene, size_t seed)
{
    return qHashMulti(seed, scene.id, scene.name, scene.gradientHexes, scene.groundHex, scene.cost, scene.flavor,
                      scene.isDark);
}

// In each row the first number is the cost and the second the tier. Costs never fall from one row
// to the next, and tiers follow them: 0 to 100 is tier 1, 130 to 230 tier 2, 270 to 420 tier 3,
// 450 to 580 tier 4 and 700 to 950 tier 5. The ids matter beyond this table, since the focus
// engine copies one into every session record; after renaming an id, older records would resolve
// to the first row.
const QList<PlantSpecies> &ForestCatalog::plants()
{
    // Initialised once, even if several threads make the first call together. The translations are
    // fetched then, so the translator has to be installed before that call, and a later change of
    // language does not reach the table. Context and text stay literals inside each translate call
    // so that Qt's extraction tool can find them.
    static const QList<PlantSpecies> table {
        { u"sprout"_s, QCoreApplication::translate("ForestCatalog", "Sprout"), stages(u"\U0001F331"_s, u"\U0001F33F"_s),
          0, 1, QCoreApplication::translate("ForestCatalog", "Where every grove begins.") },
        { u"daisy"_s, QCoreApplication::translate("ForestCatalog", "Daisy"), stages(u"\U0001F33F"_s, u"\U0001F33C"_s),
          0, 1, QCoreApplication::translate("ForestCatalog", "Cheerful and dependable.") },
        { u"tulip"_s, QCoreApplication::translate("ForestCatalog", "Tulip"), stages(u"\U0001F33F"_s, u"\U0001F337"_s),
          50, 1, QCoreApplication::translate("ForestCatalog", "First color after the thaw.") },
        { u"lavender"_s, QCoreApplication::translate("ForestCatalog", "Lavender"),
          stages(u"\U0001F33F"_s, u"\U0001FABB"_s), 60, 1,
          QCoreApplication::translate("ForestCatalog", "Calm, bottled in a stem.") },
        { u"fern"_s, QCoreApplication::translate("ForestCatalog", "Fern"), stages(u"\U0001F33F"_s, u"\U0001F33F"_s), 90,
          1, QCoreApplication::translate("ForestCatalog", "Unfurls one frond at a time.") },
        { u"clover"_s, QCoreApplication::translate("ForestCatalog", "Clover"), stages(u"\U0001F33F"_s, u"\U0001F340"_s),
          100, 1, QCoreApplication::translate("ForestCatalog", "Luck favors the patient.") },
        { u"sunflower"_s, QCoreApplication::translate("ForestCatalog", "Sunflower"),
          stages(u"\U0001F33F"_s, u"\U0001F33B"_s), 130, 2,
          QCoreApplication::translate("ForestCatalog", "Always turns toward the light.") },
        { u"cactus"_s, QCoreApplication::translate("ForestCatalog", "Cactus"), stages(u"\U0001F335"_s, u"\U0001F335"_s),
          150, 2, QCoreApplication::translate("ForestCatalog", "Thrives on the hard days.") },
        { u"rose"_s, QCoreApplication::translate("ForestCatalog", "Rose"), stages(u"\U0001F33F"_s, u"\U0001F339"_s),
          160, 2, QCoreApplication::translate("ForestCatalog", "Worth the thorns.") },
        { u"mushroom"_s, QCoreApplication::translate("ForestCatalog", "Mushroom"),
          stages(u"\U0001F344"_s, u"\U0001F344"_s), 170, 2,
          QCoreApplication::translate("ForestCatalog", "Quiet work in the dark.") },
        { u"strawberry"_s, QCoreApplication::translate("ForestCatalog", "Strawberry"),
          stages(u"\U0001F33F"_s, u"\U0001F353"_s), 190, 2,
          QCoreApplication::translate("ForestCatalog", "Sweetness, earned slowly.") },
        { u"bonsai"_s, QCoreApplication::translate("ForestCatalog", "Bonsai"), stages(u"\U0001FAB4"_s, u"\U0001FAB4"_s),
          220, 2, QCoreApplication::translate("ForestCatalog", "Patience, carefully shaped.") },
        { u"wheat"_s, QCoreApplication::translate("ForestCatalog", "Wheat"), stages(u"\U0001F33F"_s, u"\U0001F33E"_s),
          230, 2, QCoreApplication::translate("ForestCatalog", "Bows low when it's ready.") },
        { u"hibiscus"_s, QCoreApplication::translate("ForestCatalog", "Hibiscus"),
          stages(u"\U0001F33F"_s, u"\U0001F33A"_s), 270, 3,
          QCoreApplication::translate("ForestCatalog", "Opens wide to the day.") },
        { u"maple"_s, QCoreApplication::translate("ForestCatalog", "Maple"), stages(u"\U0001F333"_s, u"\U0001F341"_s),
          280, 3, QCoreApplication::translate("ForestCatalog", "Saves its best color for last.") },
        { u"sakura"_s, QCoreApplication::translate("ForestCatalog", "Sakura"), stages(u"\U0001F333"_s, u"\U0001F338"_s),
          320, 3, QCoreApplication::translate("ForestCatalog", "Blooms briefly, brilliantly.") },
        { u"cherry"_s, QCoreApplication::translate("ForestCatalog", "Cherry"), stages(u"\U0001F333"_s, u"\U0001F352"_s),
          340, 3, QCoreApplication::translate("ForestCatalog", "Small fruit, long wait.") },
        { u"oak"_s, QCoreApplication::translate("ForestCatalog", "Oak"), stages(u"\U0001F33F"_s, u"\U0001F333"_s), 360,
          3, QCoreApplication::translate("ForestCatalog", "Strength, one ring at a time.") },
        { u"lemon"_s, QCoreApplication::translate("ForestCatalog", "Lemon"), stages(u"\U0001F333"_s, u"\U0001F34B"_s),
          380, 3, QCoreApplication::translate("ForestCatalog", "Bright enough to wake you.") },
        { u"willow"_s, QCoreApplication::translate("ForestCatalog", "Willow"), stages(u"\U0001F333"_s, u"\U0001F38B"_s),
          400, 3, QCoreApplication::translate("ForestCatalog", "Bends without breaking.") },
        { u"grape"_s, QCoreApplication::translate("ForestCatalog", "Grape"), stages(u"\U0001F33F"_s, u"\U0001F347"_s),
          420, 3, QCoreApplication::translate("ForestCatalog", "Time makes it finer.") },
        { u"pine"_s, QCoreApplication::translate("ForestCatalog", "Pine"), stages(u"\U0001F332"_s, u"\U0001F332"_s),
          450, 4, QCoreApplication::translate("ForestCatalog", "Green through every season.") },
        { u"olive"_s, QCoreApplication::translate("ForestCatalog", "Olive"), stages(u"\U0001F333"_s, u"\U0001FAD2"_s),
          490, 4, QCoreApplication::translate("ForestCatalog", "Older than the road beside it.") },
        { u"baobab"_s, QCoreApplication::translate("ForestCatalog", "Baobab"), stages(u"\U0001F333"_s, u"\U0001F334"_s),
          550, 4, QCoreApplication::translate("ForestCatalog", "An ancient among trees.") },
        { u"coconut"_s, QCoreApplication::translate("ForestCatalog", "Coconut"),
          stages(u"\U0001F333"_s, u"\U0001F965"_s), 580, 4,
          QCoreApplication::translate("ForestCatalog", "Weathers every tide.") },
        { u"lotus"_s, QCoreApplication::translate("ForestCatalog", "Lotus"), stages(u"\U0001F33F"_s, u"\U0001FAB7"_s),
          700, 5, QCoreApplication::translate("ForestCatalog", "Rises clean from still water.") },
        { u"wildflower"_s, QCoreApplication::translate("ForestCatalog", "Wildflower"),
          stages(u"\U0001F33F"_s, u"\U0001F490"_s), 800, 5,
          QCoreApplication::translate("ForestCatalog", "A whole meadow, gathered.") },
        { u"bamboo"_s, QCoreApplication::translate("ForestCatalog", "Bamboo"), stages(u"\U0001F33F"_s, u"\U0001F38D"_s),
          950, 5, QCoreApplication::translate("ForestCatalog", "Grows faster than doubt.") },
    };
    return table;
}

// Each row gives the gradient colors, then the ground color, the cost, the flavor and whether the
// scene is dark, which holds for forestFloor and desertNight. The colors are hex digits without a
// leading #, so a parser that expects one, such as QColor's, needs it added. The free meadow has
// to stay first, as it is what an unknown id resolves to.
const QList<GroveScene> &ForestCatalog::scenes()
{
    // Translated once on the first call, like the plants, so the names and flavors keep the
    // language of that moment.
    static const QList<GroveScene> table {
        { u"meadow"_s,
          QCoreApplication::translate("ForestCatalog", "Meadow"),
          { u"BFE3F5"_s, u"DDF0CB"_s },
          u"9CC97C"_s,
          0,
          QCoreApplication::translate("ForestCatalog", "Open sky and soft grass."),
          false },
        { u"forestFloor"_s,
          QCoreApplication::translate("ForestCatalog", "Forest Floor"),
          { u"35543F"_s, u"7FA868"_s },
          u"4F7747"_s,
          100,
          QCoreApplication::translate("ForestCatalog", "Dappled light under the canopy."),
          true },
        { u"lakeside"_s,
          QCoreApplication::translate("ForestCatalog", "Lakeside"),
          { u"8FCFE8"_s, u"CBE8D8"_s },
          u"7FB89B"_s,
          180,
          QCoreApplication::translate("ForestCatalog", "Still water, clear mind."),
          false },
        { u"alpine"_s,
          QCoreApplication::translate("ForestCatalog", "Alpine"),
          { u"B8C9E8"_s, u"E8EFF7"_s },
          u"ABBBD1"_s,
          260,
          QCoreApplication::translate("ForestCatalog", "Thin air, sharp focus."),
          false },
        { u"desertNight"_s,
          QCoreApplication::translate("ForestCatalog", "Desert Night"),
          { u"1B2440"_s, u"4A3B69"_s },
          u"8A6E4B"_s,
          340,
          QCoreApplication::translate("ForestCatalog", "Cool sand under starlight."),
          true },
    };
    return table;
}

// The tests hold no state and look only at the snapshot passed in, so one that is met can stop
// being met when its number falls, as a streak's can. With 12 completed sessions, first-bloom and
// taking-root pass and hundred-rings does not. Focus time is compared in seconds: 24 hours are
// 86400 and 100 hours are 360000. The hours named by early-bird and night-owl are not checked
// here; whoever fills the snapshot decides those flags.
const QList<GroveAchievement> &ForestCatalog::achievements()
{
    // The thresholds of every species and every scene are fixed numbers, not the table sizes.
    static const QList<GroveAchievement> table {
        { u"first-bloom"_s, QCoreApplication::translate("ForestCatalog", "First Bloom"), u"leaf.fill"_s,
          QCoreApplication::translate("ForestCatalog", "Complete your first focus session."),
          [](const GroveStatsSnapshot &s) { return s.completedSessions >= 1; } },
        { u"taking-root"_s, QCoreApplication::translate("ForestCatalog", "Taking Root"), u"tree.fill"_s,
          QCoreApplication::translate("ForestCatalog", "Complete 10 focus sessions."),
          [](const GroveStatsSnapshot &s) { return s.completedSessions >= 10; } },
        { u"hundred-rings"_s, QCoreApplication::translate("ForestCatalog", "Hundred Rings"), u"circle.circle.fill"_s,
          QCoreApplication::translate("ForestCatalog", "Complete 100 focus sessions."),
          [](const GroveStatsSnapshot &s) { return s.completedSessions >= 100; } },
        { u"marathon"_s, QCoreApplication::translate("ForestCatalog", "Marathon"), u"figure.run"_s,
          QCoreApplication::translate("ForestCatalog", "Complete 4 focus sessions in a single day."),
          [](const GroveStatsSnapshot &s) { return s.maxSessionsInOneDay >= 4; } },
        { u"streak-7"_s, QCoreApplication::translate("ForestCatalog", "One Green Week"), u"flame.fill"_s,
          QCoreApplication::translate("ForestCatalog", "Keep a 7-day focus streak."),
          [](const GroveStatsSnapshot &s) { return s.currentStreak >= 7; } },
        { u"streak-30"_s, QCoreApplication::translate("ForestCatalog", "Evergreen"), u"flame.circle.fill"_s,
          QCoreApplication::translate("ForestCatalog", "Keep a 30-day focus streak."),
          [](const GroveStatsSnapshot &s) { return s.currentStreak >= 30; } },
        { u"early-bird"_s, QCoreApplication::translate("ForestCatalog", "Early Bird"), u"sunrise.fill"_s,
          QCoreApplication::translate("ForestCatalog", "Finish a session started before 8 AM."),
          [](const GroveStatsSnapshot &s) { return s.hasEarlyBird; } },
        { u"night-owl"_s, QCoreApplication::translate("ForestCatalog", "Night Owl"), u"moon.stars.fill"_s,
          QCoreApplication::translate("ForestCatalog", "Finish a session started after 10 PM."),
          [](const GroveStatsSnapshot &s) { return s.hasNightOwl; } },
        { u"around-the-clock"_s, QCoreApplication::translate("ForestCatalog", "Around the Clock"),
          u"clock.badge.checkmark"_s,
          QCoreApplication::translate("ForestCatalog", "Reach 24 hours of total focus time."),
          [](const GroveStatsSnapshot &s) { return s.totalFocusSeconds >= 86400; } },
        { u"deep-roots"_s, QCoreApplication::translate("ForestCatalog", "Deep Roots"), u"hourglass"_s,
          QCoreApplication::translate("ForestCatalog", "Reach 100 hours of total focus time."),
          [](const GroveStatsSnapshot &s) { return s.totalFocusSeconds >= 360000; } },
        { u"flourishing-grove"_s, QCoreApplication::translate("ForestCatalog", "Flourishing Grove"),
          u"leaf.circle.fill"_s, QCoreApplication::translate("ForestCatalog", "Grow a grove of 50 plants."),
          [](const GroveStatsSnapshot &s) { return s.plantedCount >= 50; } },
        { u"botanist"_s, QCoreApplication::translate("ForestCatalog", "Botanist"), u"books.vertical.fill"_s,
          QCoreApplication::translate("ForestCatalog", "Unlock 5 plant species."),
          [](const GroveStatsSnapshot &s) { return s.unlockedSpeciesCount >= 5; } },
        { u"arborist"_s, QCoreApplication::translate("ForestCatalog", "Arborist"), u"sparkles"_s,
          QCoreApplication::translate("ForestCatalog", "Unlock 15 plant species."),
          [](const GroveStatsSnapshot &s) { return s.unlockedSpeciesCount >= 15; } },
        { u"living-library"_s, QCoreApplication::translate("ForestCatalog", "Living Library"), u"crown.fill"_s,
          QCoreApplication::translate("ForestCatalog", "Unlock every plant species."),
          [](const GroveStatsSnapshot &s) { return s.unlockedSpeciesCount >= 28; } },
        { u"the-closer"_s, QCoreApplication::translate("ForestCatalog", "The Closer"), u"checkmark.seal.fill"_s,
          QCoreApplication::translate("ForestCatalog", "Complete a linked task right after a focus session."),
          [](const GroveStatsSnapshot &s) { return s.didCompleteLinkedTask; } },
        { u"wayfarer"_s, QCoreApplication::translate("ForestCatalog", "Wayfarer"), u"map.fill"_s,
          QCoreApplication::translate("ForestCatalog", "Unlock every scene."),
          [](const GroveStatsSnapshot &s) { return s.unlockedSceneCount >= 5; } },
    };
    // The tables now have 28 species and 5 scenes, matching living-library and wayfarer. A row
    // added to either needs its threshold raised too, or the achievement would be met with one
    // still locked.
    return table;
}

// Gives a plant for any id, so a record with an empty or unknown one can still be drawn, as a
// sprout. A caller that must tell the two cases apart has to compare the id of the result with the
// one it asked for.
const PlantSpecies &ForestCatalog::plant(const QString &id)
{
    const QList<PlantSpecies> &table = plants();
    // A scan from the top with an exact comparison: "rose" is found, while "Rose" runs to the end
    // and gives the sprout. If two rows shared an id, the earlier one would win.
    const auto found = std::find_if(table.cbegin(), table.cend(), [&id](const PlantSpecies &s) { return s.id == id; });
    // Both branches name a row of the static table, so the reference returned outlives the call.
    // The fallback needs at least one row, as first() must not be called on an empty list.
    return found != table.cend() ? *found : table.first();
}

// Works like plant, with the meadow as the fallback for an empty or unknown id.
const GroveScene &ForestCatalog::scene(const QString &id)
{
    const QList<GroveScene> &table = scenes();
    // Case counts here too, and some ids have a capital inside: "forestFloor" is found,
    // "forestfloor" gives the meadow.
    const auto found = std::find_if(table.cbegin(), table.cend(), [&id](const GroveScene &s) { return s.id == id; });
    // Refers to a row of the static table, not to a copy, so it may be kept after the call.
    return found != table.cend() ? *found : table.first();
}
