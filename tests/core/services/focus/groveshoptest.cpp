/*
 * Checks GroveShop, which trades a profile's points for species, scenes and streak shields and
 * supplies the texts around the purchase. A purchase returns whether it went through and changes
 * the profile directly: it takes the cost, adds the item and, for species and scenes, unlocks
 * achievements that are now met. The tests look items up by ID in ForestCatalog and work on a
 * plain profile member that is not inserted into the store.
 */
#include "core/services/focus/groveshop.h"

#include "core/models/forestprofile.h"
#include "core/services/focus/forestcatalog.h"
#include "tests/support/servicesfixture.h"

using namespace Qt::StringLiterals;

class GroveShopTest : public ServicesFixture {
protected:
    // The empty list stands for the sessions, so any achievement unlocked here comes from what the
    // profile owns and not from focus time.
    bool unlockPlant(const QString &id)
    {
        return GroveShop::unlockSpecies(m_profile, ForestCatalog::plant(id), {}, m_clock.now(), m_calendar.calendar());
    }
    bool unlockScene(const QString &id)
    {
        return GroveShop::unlockScene(m_profile, ForestCatalog::scene(id), {}, m_clock.now(), m_calendar.calendar());
    }

    // New for each test, with the profile's own starting values until a test sets others.
    ForestProfile m_profile;
};

// Having exactly the cost is enough and one point less is not: the rose costs 160, a shield 150.
// The lakeside scene takes 180, leaving 20 of 200. An item already owned is refused without a
// charge.
TEST_F(GroveShopTest, PurchasesSpendPointsAndRefusalsChangeNothing)
{
    struct Case {
        const char *name;
        int points;
        // Called in the loop once the profile has been reset; a purchase made while the table is
        // built would act on the wrong points.
        std::function<bool()> buy;
        bool bought;
        int pointsAfter;
    };
    const Case cases[] = {
        { "rose with exactly its cost", 160, [this] { return unlockPlant(u"rose"_s); }, true, 0 },
        { "rose one point short", 159, [this] { return unlockPlant(u"rose"_s); }, false, 159 },
        { "a species already owned", 500, [this] { return unlockPlant(u"daisy"_s); }, false, 500 },
        { "a scene", 200, [this] { return unlockScene(u"lakeside"_s); }, true, 20 },
        { "a scene already owned", 200, [this] { return unlockScene(u"meadow"_s); }, false, 200 },
        { "a shield", 150, [this] { return GroveShop::buyShield(m_profile); }, true, 0 },
        { "a shield one point short", 149, [this] { return GroveShop::buyShield(m_profile); }, false, 149 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_profile.setUnlockedPlantIDs({ u"sprout"_s, u"daisy"_s });
        m_profile.setUnlockedSceneIDs({ u"meadow"_s });
        // Starting from 0 lets the token count stand for the shields bought in the sum below.
        m_profile.setStreakProtectionTokens(0);
        m_profile.setPoints(c.points);
        const QStringList plantsBefore = m_profile.unlockedPlantIDs();
        const QStringList scenesBefore = m_profile.unlockedSceneIDs();
        EXPECT_EQ(c.buy(), c.bought);
        EXPECT_EQ(m_profile.points(), c.pointsAfter);
        // Adds up everything a purchase could have given, so a purchase that also hands out
        // something else, or a refusal that still gives an item, is caught.
        const qsizetype added = (m_profile.unlockedPlantIDs().size() - plantsBefore.size())
            + (m_profile.unlockedSceneIDs().size() - scenesBefore.size()) + m_profile.streakProtectionTokens();
        EXPECT_EQ(added, c.bought ? 1 : 0);
    }
}

TEST_F(GroveShopTest, UnlocksAppendInOrderAndCompleteTheirAchievements)
{
    m_profile.setPoints(10000);
    // Replaces the starting species, so sprout is missing and can be unlocked for nothing.
    m_profile.setUnlockedPlantIDs({ u"daisy"_s });
    EXPECT_TRUE(unlockPlant(u"sprout"_s)) << "a free species that is missing costs nothing";
    EXPECT_EQ(m_profile.points(), 10000);
    for (const QString &id : { u"oak"_s, u"tulip"_s })
        EXPECT_TRUE(unlockPlant(id));
    // Daisy, sprout, oak and tulip make four; fern is the fifth and brings botanist within the
    // same call, dated with the time passed in.
    EXPECT_FALSE(m_profile.unlockedAchievements().contains(u"botanist"_s));
    EXPECT_TRUE(unlockPlant(u"fern"_s));
    EXPECT_EQ(m_profile.unlockedPlantIDs(), (QStringList { u"daisy"_s, u"sprout"_s, u"oak"_s, u"tulip"_s, u"fern"_s }));
    EXPECT_EQ(m_profile.unlockedAchievements().value(u"botanist"_s), m_clock.now());

    // Together with the scene a new profile starts with, these make five.
    for (const QString &id : { u"forestFloor"_s, u"lakeside"_s, u"alpine"_s, u"desertNight"_s })
        EXPECT_TRUE(unlockScene(id));
    EXPECT_EQ(m_profile.unlockedAchievements().value(u"wayfarer"_s), m_clock.now());
    EXPECT_EQ(m_profile.streakProtectionTokens(), 1) << "unlocking buys no shield";
}

// 0 shows that a number outside the named tiers gets the last name. The help text gives the
// missing points, 160 - 130 = 30, keeps the plural even for 1, and returns the given label once
// the points suffice.
TEST_F(GroveShopTest, TierNamesAndButtonHelp)
{
    const std::pair<int, QString> tiers[] = { { 1, u"Meadow"_s },  { 2, u"Garden"_s }, { 3, u"Woodland"_s },
                                              { 4, u"Ancient"_s }, { 5, u"Mythic"_s }, { 0, u"Mythic"_s } };
    for (const auto &[tier, name] : tiers)
        EXPECT_EQ(GroveShop::tierName(tier), name) << tier;
    EXPECT_EQ(GroveShop::buttonHelp(160, 130, u"Unlock Rose"_s), u"Needs 30 more points"_s);
    EXPECT_EQ(GroveShop::buttonHelp(150, 149, u"Buy one streak shield"_s), u"Needs 1 more points"_s);
    EXPECT_EQ(GroveShop::buttonHelp(160, 160, u"Unlock Rose"_s), u"Unlock Rose"_s);
}
