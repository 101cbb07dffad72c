#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class Calendar;
class FocusSession;
class ForestProfile;
struct GroveScene;
struct PlantSpecies;

// What the grove's points buy: species, scenes and streak shields. Each purchase checks the
// balance and what is owned again and changes the profile only when it goes through; the caller
// saves.
namespace GroveShop {
inline constexpr int shieldCost = 150;

// Unlocking records the achievements it completes, dated now. Returns whether it went through.
bool unlockSpecies(ForestProfile &profile, const PlantSpecies &species, const QList<FocusSession *> &sessions,
                   const QDateTime &now, const Calendar &calendar);
bool unlockScene(ForestProfile &profile, const GroveScene &scene, const QList<FocusSession *> &sessions,
                 const QDateTime &now, const Calendar &calendar);
bool buyShield(ForestProfile &profile);

// "Meadow", "Garden", "Woodland", "Ancient", and "Mythic" for anything else.
[[nodiscard]] QString tierName(int tier);
// "Needs 30 more points" while the balance falls short, otherwise the action's own help.
[[nodiscard]] QString buttonHelp(int cost, int points, const QString &affordableHelp);
} // namespace GroveShop
