/*
 * Declares the profile record, with typed accessors for C++ and read-only properties for QML. Each
 * field is set by itself and nothing here ties one to another, so spending points, unlocking and
 * selecting are separate calls the caller puts together. Achievements are the exception in form:
 * they are stored as bytes, and a pair of methods presents them as a map.
 */
#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The grove's one profile: points, unlocked species and scenes, the selected ones, focus goals,
// streak shields with the days they covered, and the unlocked achievements.
class ForestProfile : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(int points READ points NOTIFY changed)
    Q_PROPERTY(int totalPointsEarned READ totalPointsEarned NOTIFY changed)
    Q_PROPERTY(QStringList unlockedPlantIDs READ unlockedPlantIDs NOTIFY changed)
    Q_PROPERTY(QStringList unlockedSceneIDs READ unlockedSceneIDs NOTIFY changed)
    Q_PROPERTY(QString selectedPlantID READ selectedPlantID NOTIFY changed)
    Q_PROPERTY(QString selectedSceneID READ selectedSceneID NOTIFY changed)
    Q_PROPERTY(int dailyGoalMinutes READ dailyGoalMinutes NOTIFY changed)
    Q_PROPERTY(int weeklyGoalMinutes READ weeklyGoalMinutes NOTIFY changed)
    Q_PROPERTY(int streakProtectionTokens READ streakProtectionTokens NOTIFY changed)
    /// Each the start of a day that a streak shield covered.
    Q_PROPERTY(QVariantList protectedDays READ protectedDaysForQml NOTIFY changed)
    Q_PROPERTY(QVariant achievementsData READ achievementsDataForQml NOTIFY changed)

public:
    ForestProfile();
    explicit ForestProfile(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] int points() const { return m_points; }
    // Leaves totalPointsEarned alone. A caller that awards 10 points raises both, while one that
    // spends points lowers only this.
    void setPoints(int value) { assign(m_points, value, "points"); }
    [[nodiscard]] int totalPointsEarned() const { return m_totalPointsEarned; }
    void setTotalPointsEarned(int value) { assign(m_totalPointsEarned, value, "totalPointsEarned"); }
    [[nodiscard]] QStringList unlockedPlantIDs() const { return m_unlockedPlantIDs; }
    // Replaces the whole list, so unlocking one more plant means passing the old ids along with
    // the new one. Duplicates are not removed here.
    void setUnlockedPlantIDs(const QStringList &value) { assign(m_unlockedPlantIDs, value, "unlockedPlantIDs"); }
    [[nodiscard]] QStringList unlockedSceneIDs() const { return m_unlockedSceneIDs; }
    void setUnlockedSceneIDs(const QStringList &value) { assign(m_unlockedSceneIDs, value, "unlockedSceneIDs"); }
    [[nodiscard]] QString selectedPlantID() const { return m_selectedPlantID; }
    // The id is taken as given, with no look-up in unlockedPlantIDs.
    void setSelectedPlantID(const QString &value) { assign(m_selectedPlantID, value, "selectedPlantID"); }
    [[nodiscard]] QString selectedSceneID() const { return m_selectedSceneID; }
    // As with the plant, the id is not looked up in unlockedSceneIDs.
    void setSelectedSceneID(const QString &value) { assign(m_selectedSceneID, value, "selectedSceneID"); }
    [[nodiscard]] int dailyGoalMinutes() const { return m_dailyGoalMinutes; }
    // The weekly goal is not recalculated from this; it has its own setter.
    void setDailyGoalMinutes(int value) { assign(m_dailyGoalMinutes, value, "dailyGoalMinutes"); }
    [[nodiscard]] int weeklyGoalMinutes() const { return m_weeklyGoalMinutes; }
    void setWeeklyGoalMinutes(int value) { assign(m_weeklyGoalMinutes, value, "weeklyGoalMinutes"); }
    [[nodiscard]] int streakProtectionTokens() const { return m_streakProtectionTokens; }
    // Covering a day takes two calls: this one with the lower count, and setProtectedDays() with
    // the day added.
    void setStreakProtectionTokens(int value) { assign(m_streakProtectionTokens, value, "streakProtectionTokens"); }
    [[nodiscard]] QList<QDateTime> protectedDays() const { return m_protectedDays; }
    // Replaces the whole list. The moments are stored as given and not moved to the start of their
    // day, so the caller passes day starts.
    void setProtectedDays(const QList<QDateTime> &value) { assign(m_protectedDays, value, "protectedDays"); }
    [[nodiscard]] std::optional<QByteArray> achievementsData() const { return m_achievementsData; }
    // Takes raw bytes without parsing them. Bytes that are not valid show up only later, as an
    // empty map from unlockedAchievements().
    void setAchievementsData(const std::optional<QByteArray> &value)
    {
        assign(m_achievementsData, value, "achievementsData");
    }

    // Achievement id to the moment it was unlocked; empty when nothing is stored or the bytes
    // don't read. Writing replaces the whole map.
    [[nodiscard]] QMap<QString, QDateTime> unlockedAchievements() const;
    // One invalid moment in the map clears the stored achievements altogether.
    void setUnlockedAchievements(const QMap<QString, QDateTime> &achievements);

private:
    // QML gets the days as a QVariantList, while C++ code keeps the typed list.
    [[nodiscard]] QVariantList protectedDaysForQml() const { return QmlForm::of(m_protectedDays); }
    [[nodiscard]] QVariant achievementsDataForQml() const { return QmlForm::of(m_achievementsData); }

    int m_points = 0;
    int m_totalPointsEarned = 0;
    // The starting plants include "sprout", the default selection below, so a new profile has
    // selected something it has unlocked. Changing one default means checking the other.
    QStringList m_unlockedPlantIDs { QStringLiteral("sprout"), QStringLiteral("daisy") };
    // Holds the scene selected by default, for the same reason.
    QStringList m_unlockedSceneIDs { QStringLiteral("meadow") };
    QString m_selectedPlantID = QStringLiteral("sprout");
    QString m_selectedSceneID = QStringLiteral("meadow");
    // Two hours a day. The weekly default of 600 is five such days, 5 x 120, and not seven.
    int m_dailyGoalMinutes = 120;
    int m_weeklyGoalMinutes = 600;
    // A new profile can cover one missed day before it has earned anything.
    int m_streakProtectionTokens = 1;
    QList<QDateTime> m_protectedDays;
    // None until achievements are first written, which reads as an empty map.
    std::optional<QByteArray> m_achievementsData;
};
