/*
 * Checks the shop's cards and purchases against the points in the profile. Cards are values worked
 * out from the balance and from what is unlocked, and a purchase goes through the controller into
 * the profile and is saved. Without a profile the shop shows nothing as owned and its purchases do
 * nothing.
 */
#include "app/focus/groveshopcontroller.h"

#include "app/focus/groveshopcards.h"
#include "core/models/forestprofile.h"
#include "tests/app/focus/focusviewfixture.h"

using namespace Qt::StringLiterals;

namespace {
// The card of the species or scene with the id, of the type the list holds.
template<typename Card> Card card(const QVariantList &cards, const QString &id)
{
    // An id that is not in the list gives a default-made card, so a wrong id shows up as empty
    // texts.
    for (const QVariant &entry : cards) {
        if (entry.value<Card>().id == id)
            return entry.value<Card>();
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
    EXPECT_FALSE(card<GroveSpeciesCard>(m_shop.species(), u"sprout"_s).owned);
    EXPECT_FALSE(m_shop.canBuyShield());
    m_shop.unlockSpecies(u"sprout"_s);
    m_shop.buyShield();
    EXPECT_EQ(context().fetchCount<ForestProfile>().valueOr(-1), 0) << "the shop never makes a profile";
}

TEST_F(GroveShopControllerTest, CardsFollowTheBalanceAndPurchasesAreSaved)
{
    m_rewarder.install(m_store.container());
    ForestProfile *profile = m_rewarder.profile();
    // Enough for the rose at 160, which leaves 30. From there the scene at 180 lacks 150 points
    // and the shield at 150 lacks 120.
    profile->setPoints(190);
    GroveSpeciesCard rose = card<GroveSpeciesCard>(m_shop.species(), u"rose"_s);
    EXPECT_EQ(rose.tierName, u"GARDEN"_s);
    EXPECT_TRUE(rose.affordable);
    EXPECT_EQ(rose.help, u"Unlock Rose"_s);
    EXPECT_EQ(rose.spokenCost, u"160 points"_s);
    EXPECT_EQ(rose.accessibleName, u"Rose, Garden tier, costs 160 points. Worth the thorns."_s);

    m_shop.unlockSpecies(u"rose"_s);
    EXPECT_EQ(profile->points(), 30);
    EXPECT_FALSE(context().hasChanges()) << "saved at once";
    // The card is a copy from before the purchase, so it has to be fetched again to show the new
    // state.
    rose = card<GroveSpeciesCard>(m_shop.species(), u"rose"_s);
    EXPECT_TRUE(rose.owned);
    EXPECT_EQ(rose.accessibleName, u"Rose, Garden tier, unlocked. Worth the thorns."_s);
    const GroveSceneCard lakeside = card<GroveSceneCard>(m_shop.scenes(), u"lakeside"_s);
    EXPECT_FALSE(lakeside.affordable);
    EXPECT_EQ(lakeside.help, u"Needs 150 more points"_s);
    EXPECT_EQ(lakeside.spokenCost, u"180 points, not enough points"_s);
    EXPECT_EQ(m_shop.shieldHelp(), u"Needs 120 more points"_s);
    EXPECT_EQ(m_shop.shieldSpokenCost(), u"150 points, not enough points"_s);
    EXPECT_FALSE(m_shop.shieldAffordable());

    // With 30 points against a price of 180, the call must change neither the balance nor the list
    // of scenes.
    m_shop.unlockScene(u"lakeside"_s);
    EXPECT_EQ(profile->points(), 30) << "refused";
    EXPECT_EQ(profile->unlockedSceneIDs(), QStringList { u"meadow"_s });
}
