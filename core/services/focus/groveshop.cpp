/*
 * Spends grove points on species, scenes and shields, and supplies the shop's texts. Both kinds of
 * unlock share one helper, which receives the getter and setter of the matching id list as member
 * pointers. Only the balance is lowered, never the lifetime total.
 */
#include "core/services/focus/groveshop.h"

#include "core/models/forestprofile.h"
#include "core/services/focus/forestcatalog.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
// Spends the cost on an id not yet in the list; the list is read and written through the getter
// and setter of one of the profile's unlocked lists.
bool unlock(ForestProfile &profile, const QString &id, int cost, QStringList (ForestProfile::*owned)() const,
            void (ForestProfile::*setOwned)(const QStringList &), const QList<FocusSession *> &sessions,
            const QDateTime &now, const Calendar &calendar)
{
    const QStringList ids = (profile.*owned)();
    // Both conditions are tested before anything is written, so a refusal leaves the profile
    // untouched. A balance equal to the cost is enough.
    if (profile.points() < cost || ids.contains(id))
        return false;
    // The id joins the list before the achievements are evaluated, so this purchase can itself
    // complete one, such as the fifth species.
    profile.setPoints(profile.points() - cost);
    (profile.*setOwned)(ids + QStringList { id });
    (void)ForestCatalog::evaluateAchievements(profile, sessions, false, now, calendar);
    return true;
}
} // namespace

bool GroveShop::unlockSpecies(ForestProfile &profile, const PlantSpecies &species,
                              const QList<FocusSession *> &sessions, const QDateTime &now, const Calendar &calendar)
{
    return unlock(profile, species.id, species.cost, &ForestProfile::unlockedPlantIDs,
                  &ForestProfile::setUnlockedPlantIDs, sessions, now, calendar);
}

bool GroveShop::unlockScene(ForestProfile &profile, const GroveScene &scene, const QList<FocusSession *> &sessions,
                            const QDateTime &now, const Calendar &calendar)
{
    return unlock(profile, scene.id, scene.cost, &ForestProfile::unlockedSceneIDs, &ForestProfile::setUnlockedSceneIDs,
                  sessions, now, calendar);
}

bool GroveShop::buyShield(ForestProfile &profile)
{
    // With 150 points the purchase leaves 0; with 149 it is refused.
    if (profile.points() < shieldCost)
        return false;
    profile.setPoints(profile.points() - shieldCost);
    profile.setStreakProtectionTokens(profile.streakProtectionTokens() + 1);
    return true;
}

QString GroveShop::tierName(int tier)
{
    // Every name is a literal in its own translate call because Qt's lupdate collects texts from
    // the source.
    switch (tier) {
    case 1:
        return QCoreApplication::translate("GroveShop", "Meadow");
    case 2:
        return QCoreApplication::translate("GroveShop", "Garden");
    case 3:
        return QCoreApplication::translate("GroveShop", "Woodland");
    case 4:
        return QCoreApplication::translate("GroveShop", "Ancient");
    default:
        return QCoreApplication::translate("GroveShop", "Mythic");
    }
}

QString GroveShop::buttonHelp(int cost, int points, const QString &affordableHelp)
{
    // A cost of 160 against 130 points reports 30 missing; an equal balance already gets the
    // action's help.
    return points < cost ? QCoreApplication::translate("GroveShop", "Needs %1 more points").arg(cost - points)
                         : affordableHelp;
}
