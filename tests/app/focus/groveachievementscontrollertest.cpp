#include "app/focus/groveachievementscontroller.h"

#include "core/models/forestprofile.h"
#include "tests/app/focus/focusviewfixture.h"

using namespace Qt::StringLiterals;

class GroveAchievementsControllerTest : public FocusViewFixture {
protected:
    [[nodiscard]] QList<QVariantMap> tiles() const
    {
        QList<QVariantMap> maps;
        for (const QVariant &tile : m_cards.achievements())
            maps.append(tile.toMap());
        return maps;
    }

    GroveAchievementsController m_cards { context(), m_rewarder };
};

TEST_F(GroveAchievementsControllerTest, WithoutAProfileEverythingIsLockedAndNoShieldIsHeld)
{
    EXPECT_EQ(m_cards.tokens(), 0);
    EXPECT_EQ(m_cards.tokenUnit(), u"tokens"_s);
    EXPECT_TRUE(m_cards.usedLine().isEmpty());
    EXPECT_EQ(m_cards.countText(), u"0 of 16"_s);
    const QList<QVariantMap> all = tiles();
    ASSERT_EQ(all.size(), 16);
    EXPECT_EQ(all.first().value(u"id"_s).toString(), u"first-bloom"_s) << "catalog order";
    for (const QVariantMap &tile : all) {
        SCOPED_TRACE(tile.value(u"id"_s).toString().toStdString());
        EXPECT_FALSE(tile.value(u"unlocked"_s).toBool());
        EXPECT_FALSE(tile.value(u"detail"_s).toString().isEmpty()) << "the hint";
    }
}

TEST_F(GroveAchievementsControllerTest, ShieldsHeldAndDaysCovered)
{
    m_rewarder.install(m_store.container());
    ForestProfile *profile = m_rewarder.profile();
    EXPECT_EQ(m_cards.tokens(), 1) << "a new profile holds one shield";
    EXPECT_EQ(m_cards.tokenUnit(), u"token"_s);
    EXPECT_TRUE(m_cards.usedLine().isEmpty());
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
    EXPECT_EQ(m_cards.countText(), u"2 of 16"_s);
    const QList<QVariantMap> all = tiles();
    ASSERT_EQ(all.size(), 16);
    int unlocked = 0;
    for (const QVariantMap &tile : all) {
        if (!tile.value(u"unlocked"_s).toBool())
            continue;
        ++unlocked;
        EXPECT_EQ(tile.value(u"id"_s).toString(), u"night-owl"_s);
        EXPECT_EQ(tile.value(u"detail"_s).toString(), u"Unlocked Mar 9, 2026"_s);
        EXPECT_EQ(tile.value(u"accessibleName"_s).toString(),
                  u"Night Owl, unlocked. Finish a session started after 10 PM."_s)
            << "the hint is spoken, the date is not";
    }
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(all.first().value(u"accessibleName"_s).toString(),
              u"First Bloom, locked. Complete your first focus session."_s);
}

TEST_F(GroveAchievementsControllerTest, ColumnsOfAtLeast240WithGapsOf10)
{
    const std::pair<qreal, int> cases[] = { { 0, 1 },   { 239, 1 }, { 489.5, 1 }, { 490, 2 },
                                            { 739, 2 }, { 740, 3 }, { 832, 3 } };
    for (const auto &[width, columns] : cases)
        EXPECT_EQ(GroveAchievementsController::columnCount(width), columns) << "width " << width;
}
