/*
 * Builds the shop's cards from the fixed catalog and the rewarder's profile, and runs purchases
 * against that profile. Cards and balance are computed on each read, so they follow the profile
 * without a copy kept here. A purchase looks its row up in the catalog, lets GroveShop decide, and
 * saves only if that succeeds; it emits nothing itself, since the refresh comes through the store
 * watch set up in attach(). That call must precede any read or purchase, as it sets the borrowed
 * context and rewarder.
 */
#include "app/focus/groveshopcontroller.h"

#include "app/focus/groveshopcards.h"
#include "app/qmlvaluelist.h"
#include "app/viewservices.h"
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/groverewarder.h"
#include "core/services/focus/groveshop.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace {
QString status(bool owned, int cost)
{
    return owned ? GroveShopController::tr("unlocked") : GroveShopController::tr("costs %1 points").arg(cost);
}

// What the price label says to a screen reader, which cannot see its colour.
QString spokenCost(int cost, bool affordable)
{
    return (affordable ? GroveShopController::tr("%1 points") : GroveShopController::tr("%1 points, not enough points"))
        .arg(cost);
}

// Takes the digits without their "#". An empty string leaves a bare "#", which gives an invalid
// QColor.
QColor hexColor(const QString &hex)
{
    return QColor(u"#"_s + hex);
}

// The part of a card every offer shares; a species and a scene each add their own.
template<typename Row> void fillOffer(GroveShopOffer &offer, const Row &row, bool owned, int balance)
{
    // Row can be any type with these member names, as the two catalog types have no shared base
    // here. accessibleName is left to the caller, because its wording differs between species and
    // scenes.
    offer.id = row.id;
    offer.name = row.name;
    offer.flavor = row.flavor;
    offer.cost = row.cost;
    offer.owned = owned;
    // A balance equal to the price is enough. Ownership plays no part, so an owned offer can be
    // unaffordable too.
    offer.affordable = balance >= row.cost;
    offer.spokenCost = spokenCost(row.cost, offer.affordable);
    offer.help = GroveShop::buttonHelp(row.cost, balance, GroveShopController::tr("Unlock %1").arg(row.name));
}
} // namespace

GroveShopController::GroveShopController(QObject *parent)
    : QObject(parent)
{
}

GroveShopController::GroveShopController(ModelContext &context, GroveRewarder &rewarder, QObject *parent)
    : QObject(parent)
{
    attach(context, rewarder);
}

void GroveShopController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.groveRewarder());
}

void GroveShopController::attach(ModelContext &context, GroveRewarder &rewarder)
{
    m_context = &context;
    m_rewarder = &rewarder;
    m_store.watch(context, rewarder, { &ForestProfile::staticEntityType() });
    connect(&m_store, &GroveStoreWatch::changed, this, &GroveShopController::changed);
}

// No profile reads as a balance of 0, which the cards and the shield's texts build on.
int GroveShopController::points() const
{
    const ForestProfile *profile = m_rewarder->profile();
    return profile ? profile->points() : 0;
}

// Every catalog row gets a card even without a profile; then nothing is owned and the prices are
// set against a balance of 0.
QVariantList GroveShopController::species() const
{
    const ForestProfile *profile = m_rewarder->profile();
    const int balance = points();
    QList<GroveSpeciesCard> cards;
    for (const PlantSpecies &row : ForestCatalog::plants()) {
        const bool owned = profile && profile->unlockedPlantIDs().contains(row.id);
        const QString tier = GroveShop::tierName(row.tier);
        GroveSpeciesCard card;
        fillOffer(card, row, owned, balance);
        card.tierName = tier.toUpper();
        card.tier = row.tier;
        // The spoken name keeps the tier as GroveShop spells it, not the badge's capitals. Passing
        // all four texts to one arg() call fills them in a single pass, so a "%1" inside a text
        // would not be replaced.
        card.accessibleName = tr("%1, %2 tier, %3. %4").arg(row.name, tier, status(owned, row.cost), row.flavor);
        cards.append(card);
    }
    return qmlValueList(cards);
}

QVariantList GroveShopController::scenes() const
{
    const ForestProfile *profile = m_rewarder->profile();
    const int balance = points();
    QList<GroveSceneCard> cards;
    for (const GroveScene &row : ForestCatalog::scenes()) {
        const bool owned = profile && profile->unlockedSceneIDs().contains(row.id);
        GroveSceneCard card;
        fillOffer(card, row, owned, balance);
        card.accessibleName = tr("%1 scene, %2. %3").arg(row.name, status(owned, row.cost), row.flavor);
        // value() returns an empty string for a missing entry, where indexing would be out of
        // range; the colour is then invalid.
        card.skyTop = hexColor(row.gradientHexes.value(0));
        card.skyBottom = hexColor(row.gradientHexes.value(1));
        card.ground = hexColor(row.groundHex);
        card.isDark = row.isDark;
        cards.append(card);
    }
    return qmlValueList(cards);
}

int GroveShopController::shieldCost() const
{
    return GroveShop::shieldCost;
}

int GroveShopController::shieldCount() const
{
    const ForestProfile *profile = m_rewarder->profile();
    return profile ? profile->streakProtectionTokens() : 0;
}

bool GroveShopController::shieldAffordable() const
{
    return points() >= GroveShop::shieldCost;
}

bool GroveShopController::canBuyShield() const
{
    return m_rewarder->profile() && shieldAffordable();
}

QString GroveShopController::shieldSpokenCost() const
{
    return spokenCost(GroveShop::shieldCost, shieldAffordable());
}

QString GroveShopController::shieldHelp() const
{
    return GroveShop::buttonHelp(GroveShop::shieldCost, points(), tr("Buy one streak shield"));
}

// Takes only an ID from the view; the price comes from the catalog row. An unknown ID or a missing
// profile does nothing. The sessions go along to GroveShop, and a failed fetch passes an empty
// list.
void GroveShopController::unlockSpecies(const QString &speciesID)
{
    ForestProfile *profile = m_rewarder->profile();
    // One reference serves the search, the comparison with cend() and the later dereference, since
    // iterators may only be compared within the same list.
    const QList<PlantSpecies> &table = ForestCatalog::plants();
    const auto row =
        std::find_if(table.cbegin(), table.cend(), [&](const PlantSpecies &s) { return s.id == speciesID; });
    if (!profile || row == table.cend())
        return;
    const QList<FocusSession *> sessions = m_context->fetch<FocusSession>().valueOr({});
    if (GroveShop::unlockSpecies(*profile, *row, sessions, Clock::now(), Calendar::current()))
        save();
}

// Follows the same steps as unlockSpecies(), on the scene table.
void GroveShopController::unlockScene(const QString &sceneID)
{
    ForestProfile *profile = m_rewarder->profile();
    const QList<GroveScene> &table = ForestCatalog::scenes();
    const auto row = std::find_if(table.cbegin(), table.cend(), [&](const GroveScene &s) { return s.id == sceneID; });
    if (!profile || row == table.cend())
        return;
    const QList<FocusSession *> sessions = m_context->fetch<FocusSession>().valueOr({});
    if (GroveShop::unlockScene(*profile, *row, sessions, Clock::now(), Calendar::current()))
        save();
}

void GroveShopController::buyShield()
{
    ForestProfile *profile = m_rewarder->profile();
    // The profile is checked first because buyShield() takes it by reference.
    if (profile && GroveShop::buyShield(*profile))
        save();
}

// A failure is only logged: the callers get no result.
void GroveShopController::save() const
{
    if (const StoreStatus saved = m_context->save(); !saved.isOk())
        qCWarning(lcFocus, "saving a grove purchase failed: %s", qUtf8Printable(saved.error()));
}
