#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <functional>

// One species of the grove: what the shop sells and the renderer draws.
struct PlantSpecies {
    QString id;
    QString name;
    QStringList stages; // one emoji per growth step, seed to grown
    int cost = 0;
    int tier = 1;
    QString flavor;

    friend bool operator==(const PlantSpecies &, const PlantSpecies &) = default;
};
[[nodiscard]] size_t qHash(const PlantSpecies &species, size_t seed = 0);

// One backdrop of the grove.
struct GroveScene {
    QString id;
    QString name;
    QStringList gradientHexes; // the sky, top to bottom
    QString groundHex;
    int cost = 0;
    QString flavor;
    bool isDark = false;

    friend bool operator==(const GroveScene &, const GroveScene &) = default;
};
[[nodiscard]] size_t qHash(const GroveScene &scene, size_t seed = 0);

// The figures the achievement tests read.
struct GroveStatsSnapshot {
    int completedSessions = 0;
    qint64 totalFocusSeconds = 0;
    int maxSessionsInOneDay = 0;
    int currentStreak = 0;
    bool hasEarlyBird = false;
    bool hasNightOwl = false;
    int plantedCount = 0;
    int unlockedSpeciesCount = 0;
    int unlockedSceneCount = 0;
    bool didCompleteLinkedTask = false;

    friend bool operator==(const GroveStatsSnapshot &, const GroveStatsSnapshot &) = default;
};

// One achievement with the test that earns it.
struct GroveAchievement {
    QString id;
    QString name;
    QString icon;
    QString hint;
    std::function<bool(const GroveStatsSnapshot &)> check;
};

// One bar of the focus chart: the start of a day and the whole minutes started on it.
struct GroveDayStat {
    QDateTime day;
    int minutes = 0;

    friend bool operator==(const GroveDayStat &, const GroveDayStat &) = default;
};

// Focus time of one subject or project.
struct GroveBreakdownSlice {
    QString name;
    qint64 seconds = 0;

    friend bool operator==(const GroveBreakdownSlice &, const GroveBreakdownSlice &) = default;
};

// The points for one completed session, in its parts.
struct GrovePointsAward {
    int base = 0;
    int streakBonus = 0;
    int linkedTaskBonus = 0;

    [[nodiscard]] int total() const { return base + streakBonus + linkedTaskBonus; }
    friend bool operator==(const GrovePointsAward &, const GrovePointsAward &) = default;
};
