/*
 * Pins the fixed tables of ForestCatalog and the growth rules of GroveGrowth: row counts and
 * order, lookups by id, achievement thresholds, and the stage and name of a plant. The checks work
 * on plain values and need no store or engine. Two tests share numbers: the achievement rows for
 * every species and every scene use the same 28 and 5 that the table test asserts, so a new
 * species or scene touches both.
 */
#include "core/services/focus/forestcatalog.h"

#include "core/services/focus/grovegrowth.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ForestCatalogTest, TablesHoldEveryRowInShopOrder)
{
    const QList<PlantSpecies> &plants = ForestCatalog::plants();
    ASSERT_EQ(plants.size(), 28);
    EXPECT_EQ(plants.first().id, u"sprout"_s);
    EXPECT_EQ(plants.last().id, u"bamboo"_s);
    // Costs must rise strictly from the third row on, while neighbouring rows may share a tier.
    for (qsizetype i = 0; i < plants.size(); ++i) {
        SCOPED_TRACE(plants[i].id.toStdString());
        EXPECT_EQ(plants[i].stages.size(), 4);
        EXPECT_EQ(plants[i].stages.first(), u"\U0001FAD8"_s);
        if (i >= 2) {
            EXPECT_GT(plants[i].cost, plants[i - 1].cost) << "costs rise after the free species";
        }
        if (i >= 1) {
            EXPECT_GE(plants[i].tier, plants[i - 1].tier) << "tiers never fall";
        }
    }
    ASSERT_EQ(ForestCatalog::scenes().size(), 5);
    ASSERT_EQ(ForestCatalog::achievements().size(), 16);
    EXPECT_EQ(ForestCatalog::achievements().last().id, u"wayfarer"_s);
}

// Lookups compare the whole id, including case and spaces, and a miss gives the first row instead
// of an error. So "desert", which is only the start of "desertNight", yields the meadow.
TEST(ForestCatalogTest, LookupsMatchExactlyAndFallBackToTheFirstRow)
{
    const PlantSpecies &bamboo = ForestCatalog::plant(u"bamboo"_s);
    EXPECT_EQ(bamboo.cost, 950);
    EXPECT_EQ(bamboo.tier, 5);
    EXPECT_EQ(bamboo.stages.last(), u"\U0001F38D"_s);
    for (const QString &unknown : { u"Bamboo"_s, QString(), u"bamboo "_s })
        EXPECT_EQ(ForestCatalog::plant(unknown), ForestCatalog::plants().first());
    EXPECT_TRUE(ForestCatalog::scene(u"desertNight"_s).isDark);
    EXPECT_EQ(ForestCatalog::scene(u"desert"_s).id, u"meadow"_s);
}

TEST(ForestCatalogTest, SpeciesAreEqualOnlyWhenEveryFieldIs)
{
    // A copy by value: writing to its stages below detaches the shared list, so the catalogue's
    // own row keeps its last stage.
    PlantSpecies copy = ForestCatalog::plant(u"oak"_s);
    EXPECT_EQ(copy, ForestCatalog::plant(u"oak"_s));
    EXPECT_EQ(qHash(copy), qHash(ForestCatalog::plant(u"oak"_s)));
    copy.stages[3] = u"\U0001F332"_s;
    EXPECT_NE(copy, ForestCatalog::plant(u"oak"_s));
}

TEST(ForestCatalogTest, AchievementThresholds)
{
    // Collects the ids in catalogue order. List comparison respects order, so a row's expected ids
    // have to follow the table.
    const auto passing = [](const GroveStatsSnapshot &stats) {
        QStringList ids;
        for (const GroveAchievement &achievement : ForestCatalog::achievements()) {
            if (achievement.check(stats))
                ids.append(achievement.id);
        }
        return ids;
    };
    struct Case {
        const char *name;
        std::function<void(GroveStatsSnapshot &)> set;
        QStringList passes;
    };
    // Each row after the first changes one field of a default snapshot, which earns nothing by
    // itself. Thresholds include their own value and add up: 9 sessions earn one achievement and
    // 10 earn two. In seconds, 86400 is 24 hours and 360000 is 100 hours, which still earns the
    // one for a day.
    const Case cases[] = {
        { "nothing", [](GroveStatsSnapshot &) {}, {} },
        { "one session", [](GroveStatsSnapshot &s) { s.completedSessions = 1; }, { u"first-bloom"_s } },
        { "nine sessions", [](GroveStatsSnapshot &s) { s.completedSessions = 9; }, { u"first-bloom"_s } },
        { "ten sessions",
          [](GroveStatsSnapshot &s) { s.completedSessions = 10; },
          { u"first-bloom"_s, u"taking-root"_s } },
        { "a hundred sessions",
          [](GroveStatsSnapshot &s) { s.completedSessions = 100; },
          { u"first-bloom"_s, u"taking-root"_s, u"hundred-rings"_s } },
        { "three a day", [](GroveStatsSnapshot &s) { s.maxSessionsInOneDay = 3; }, {} },
        { "four a day", [](GroveStatsSnapshot &s) { s.maxSessionsInOneDay = 4; }, { u"marathon"_s } },
        { "six days", [](GroveStatsSnapshot &s) { s.currentStreak = 6; }, {} },
        { "a week", [](GroveStatsSnapshot &s) { s.currentStreak = 7; }, { u"streak-7"_s } },
        { "thirty days", [](GroveStatsSnapshot &s) { s.currentStreak = 30; }, { u"streak-7"_s, u"streak-30"_s } },
        { "early", [](GroveStatsSnapshot &s) { s.hasEarlyBird = true; }, { u"early-bird"_s } },
        { "late", [](GroveStatsSnapshot &s) { s.hasNightOwl = true; }, { u"night-owl"_s } },
        { "a second short of a day", [](GroveStatsSnapshot &s) { s.totalFocusSeconds = 86399; }, {} },
        { "a day", [](GroveStatsSnapshot &s) { s.totalFocusSeconds = 86400; }, { u"around-the-clock"_s } },
        { "a hundred hours",
          [](GroveStatsSnapshot &s) { s.totalFocusSeconds = 360000; },
          { u"around-the-clock"_s, u"deep-roots"_s } },
        { "49 plants", [](GroveStatsSnapshot &s) { s.plantedCount = 49; }, {} },
        { "50 plants", [](GroveStatsSnapshot &s) { s.plantedCount = 50; }, { u"flourishing-grove"_s } },
        { "4 species", [](GroveStatsSnapshot &s) { s.unlockedSpeciesCount = 4; }, {} },
        { "15 species", [](GroveStatsSnapshot &s) { s.unlockedSpeciesCount = 15; }, { u"botanist"_s, u"arborist"_s } },
        { "every species",
          [](GroveStatsSnapshot &s) { s.unlockedSpeciesCount = 28; },
          { u"botanist"_s, u"arborist"_s, u"living-library"_s } },
        { "a linked task", [](GroveStatsSnapshot &s) { s.didCompleteLinkedTask = true; }, { u"the-closer"_s } },
        { "four scenes", [](GroveStatsSnapshot &s) { s.unlockedSceneCount = 4; }, {} },
        { "every scene", [](GroveStatsSnapshot &s) { s.unlockedSceneCount = 5; }, { u"wayfarer"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GroveStatsSnapshot stats;
        c.set(stats);
        EXPECT_EQ(passing(stats), c.passes);
    }
}

// The length caps the stage, and the rows fit equal shares of progress from stage 2 up to that
// cap. At 60 minutes five stages share it, so 0.8 reaches 6 and 0.79 stays at 5; at 25 minutes
// three do, so 0.34 gives 3 and 0.67 gives 4. Progress outside 0 to 1 counts as the nearer end,
// and a length of 0 or below is capped at 3.
TEST(GroveGrowthTest, StageDependsOnProgressAndLength)
{
    struct Case {
        double progress;
        int minutes;
        int stage;
    };
    const Case cases[] = {
        { 0.0, 25, 2 }, { 0.34, 25, 3 }, { 0.67, 25, 4 }, { 1.0, 25, 4 },  { 1.0, 14, 3 },
        { 1.0, 15, 4 }, { 1.0, 49, 5 },  { 1.0, 50, 6 },  { -0.5, 50, 2 }, { 3.0, 45, 5 },
        { 0.99, 0, 3 }, { 0.5, -5, 3 },  { 0.49, 0, 2 },  { 0.8, 60, 6 },  { 0.79, 60, 5 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " of " << c.minutes << " min");
        EXPECT_EQ(GroveGrowth::stage(c.progress, c.minutes), c.stage);
    }
}

// Stage -1 reads names[0], hence the shift by one. Numbers past either end take the name at that
// end: -1 is Seed like 0, and 7 is Grand like 6.
TEST(GroveGrowthTest, StageNames)
{
    const QStringList names { u"Seed"_s,   u"Seed"_s,        u"Sprout"_s, u"Seedling"_s, u"Young"_s,
                              u"Mature"_s, u"Flourishing"_s, u"Grand"_s,  u"Grand"_s };
    for (int stage = -1; stage <= 7; ++stage)
        EXPECT_EQ(GroveGrowth::stageName(stage), names[stage + 1]) << stage;
}
