/*
 * Compares the counts, texts and tiles of the achievements cards with the profile held by the
 * reward service. The controller is built before install() has made a profile available, so it has
 * to look the profile up when asked; the tests change the profile directly and ask again. The
 * tiles come from a catalog of 16, whatever IDs the profile contains.
 */
#include "app/focus/groveachievementscontroller.h"

#include "app/focus/groveachievementtile.h"
#include "core/models/forestprofile.h"
#include "tests/app/focus/focusviewfixture.h"

using namespace Qt::StringLiterals;

class GroveAchievementsControllerTest : public FocusViewFixture {
protected:
    [[nodiscard]] QList<GroveAchievementTile> tiles() const
    {
        QList<GroveAchievementTile> all;
        for (const QVariant &tile : m_cards.achievements())
            all.append(tile.value<GroveAchievementTile>());
        return all;
    }

    GroveAchievementsController m_cards { context(), m_rewarder };
};

TEST_F(GroveAchievementsControllerTest, WithoutAProfileEverythingIsLockedAndNoShieldIsHeld)
{
    // install() is not called here, so there is no profile to read: the counts fall back to zero,
    // and zero takes the plural unit.
    EXPECT_EQ(m_cards.tokens(), 0);
    EXPECT_EQ(m_cards.tokenUnit(), u"tokens"_s);
    EXPECT_TRUE(m_cards.usedLine().isEmpty());
    EXPECT_EQ(m_cards.countText(), u"0 of 16"_s);
    const QList<GroveAchievementTile> all = tiles();
    ASSERT_EQ(all.size(), 16);
    EXPECT_EQ(all.first().id, u"first-bloom"_s) << "catalog order";
    for (const GroveAchievementTile &tile : all) {
        SCOPED_TRACE(tile.id.toStdString());
        EXPECT_FALSE(tile.unlocked);
        EXPECT_FALSE(tile.detail.isEmpty()) << "the hint";
    }
}

TEST_F(GroveAchievementsControllerTest, ShieldsHeldAndDaysCovered)
{
    m_rewarder.install(m_store.container());
    ForestProfile *profile = m_rewarder.profile();
    EXPECT_EQ(m_cards.tokens(), 1) << "a new profile holds one shield";
    EXPECT_EQ(m_cards.tokenUnit(), u"token"_s);
    EXPECT_TRUE(m_cards.usedLine().isEmpty());
    // The parts are joined with commas even after a full stop. The used line is left out while it
    // is empty and later stands before the token count.
    EXPECT_EQ(m_cards.protectionAccessibleName(),
              u"Streak Protection, Miss a day and a token is spent automatically to keep your streak going. Get "
              u"more in the Grove Shop., 1 token"_s);

    profile->setStreakProtectionTokens(0);
    profile->setProtectedDays({ day(-3), day(-5) });
    EXPECT_EQ(m_cards.tokens(), 0);
    EXPECT_EQ(m_cards.tokenUnit(), u"tokens"_s);
    EXPECT_EQ(m_cards.usedLine(), u"Used 2 so far."_s);
    EXPECT_TRUE(m_cards.protectionAccessibleName().endsWith(u"Used 2 so far., 0 tokens"_s));
}

TEST_F(GroveAchievementsControllerTest, UnlockedTilesShowTheirDateAndUnknownIdsOnlyCount)
{
    m_rewarder.install(m_store.container());
    m_rewarder.profile()->setUnlockedAchievements(
        { { u"night-owl"_s, day(-2, 23, 30) }, { u"retired-badge"_s, day(-40) } });
    // The count takes in both stored IDs, but only night-owl has a tile, so just one tile below is
    // unlocked.
    EXPECT_EQ(m_cards.countText(), u"2 of 16"_s);
    const QList<GroveAchievementTile> all = tiles();
    ASSERT_EQ(all.size(), 16);
    int unlocked = 0;
    for (const GroveAchievementTile &tile : all) {
        if (!tile.unlocked)
            continue;
        ++unlocked;
        EXPECT_EQ(tile.id, u"night-owl"_s);
        // Two days back from 11 March.
        EXPECT_EQ(tile.detail, u"Unlocked Mar 9, 2026"_s);
        EXPECT_EQ(tile.accessibleName, u"Night Owl, unlocked. Finish a session started after 10 PM."_s)
            << "the hint is spoken, the date is not";
    }
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(all.first().accessibleName, u"First Bloom, locked. Complete your first focus session."_s);
}

TEST_F(GroveAchievementsControllerTest, ColumnsOfAtLeast240WithGapsOf10)
{
    // Two columns need 240 + 10 + 240 = 490 and three need 740, so 489.5 still gives one. A width
    // of 0 gives one column, not none.
    const std::pair<qreal, int> cases[] = { { 0, 1 },   { 239, 1 }, { 489.5, 1 }, { 490, 2 },
                                            { 739, 2 }, { 740, 3 }, { 832, 3 } };
    for (const auto &[width, columns] : cases)
        EXPECT_EQ(GroveAchievementsController::columnCount(width), columns) << "width " << width;
}
