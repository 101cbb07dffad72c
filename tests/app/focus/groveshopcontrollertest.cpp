#include "app/focus/groveshopcontroller.h"

#include "core/models/forestprofile.h"
#include "tests/app/focus/focusviewfixture.h"

using namespace Qt::StringLiterals;

namespace {
QVariantMap card(const QVariantList &cards, const QString &id)
{
    for (const QVariant &entry : cards) {
        if (entry.toMap().value(u"id"_s).toString() == id)
            return entry.toMap();
    }
    return {};
}
} // namespace

class GroveShopControllerTest : public FocusViewFixture {
protected:
    GroveShopController m_shop { context(), m_rewarder };
};

TEST_F(GroveShopControllerTest, WithoutAProfileNothingIsOwnedOrBought)
{
    EXPECT_EQ(m_shop.points(), 0);
    EXPECT_FALSE(card(m_shop.species(), u"sprout"_s).value(u"owned"_s).toBool());
    EXPECT_FALSE(m_shop.canBuyShield());
    m_shop.unlockSpecies(u"sprout"_s);
    m_shop.buyShield();
    EXPECT_EQ(context().fetchCount<ForestProfile>().valueOr(-1), 0) << "the shop never makes a profile";
}

TEST_F(GroveShopControllerTest, CardsFollowTheBalanceAndPurchasesAreSaved)
{
    m_rewarder.install(m_store.container());
    ForestProfile *profile = m_rewarder.profile();
    profile->setPoints(190);
    QVariantMap rose = card(m_shop.species(), u"rose"_s);
    EXPECT_EQ(rose.value(u"tierName"_s).toString(), u"GARDEN"_s);
    EXPECT_TRUE(rose.value(u"affordable"_s).toBool());
    EXPECT_EQ(rose.value(u"help"_s).toString(), u"Unlock Rose"_s);
    EXPECT_EQ(rose.value(u"spokenCost"_s).toString(), u"160 points"_s);
    EXPECT_EQ(rose.value(u"accessibleName"_s).toString(), u"Rose, Garden tier, costs 160 points. Worth the thorns."_s);

    m_shop.unlockSpecies(u"rose"_s);
    EXPECT_EQ(profile->points(), 30);
    EXPECT_FALSE(context().hasChanges()) << "saved at once";
    rose = card(m_shop.species(), u"rose"_s);
    EXPECT_TRUE(rose.value(u"owned"_s).toBool());
    EXPECT_EQ(rose.value(u"accessibleName"_s).toString(), u"Rose, Garden tier, unlocked. Worth the thorns."_s);
    const QVariantMap lakeside = card(m_shop.scenes(), u"lakeside"_s);
    EXPECT_FALSE(lakeside.value(u"affordable"_s).toBool());
    EXPECT_EQ(lakeside.value(u"help"_s).toString(), u"Needs 150 more points"_s);
    EXPECT_EQ(lakeside.value(u"spokenCost"_s).toString(), u"180 points, not enough points"_s);
    EXPECT_EQ(m_shop.shieldHelp(), u"Needs 120 more points"_s);
    EXPECT_EQ(m_shop.shieldSpokenCost(), u"150 points, not enough points"_s);
    EXPECT_FALSE(m_shop.shieldAffordable());

    m_shop.unlockScene(u"lakeside"_s);
    EXPECT_EQ(profile->points(), 30) << "refused";
    EXPECT_EQ(profile->unlockedSceneIDs(), QStringList { u"meadow"_s });
}
