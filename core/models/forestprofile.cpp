/*
 * Describes the grove's profile to the store and converts its achievements between a map and JSON
 * bytes. The bytes are the stored field; the map is built anew at each read and written back as a
 * whole. Both directions are all or nothing: one bad moment gives an empty map when read, and
 * clears the field when written.
 */
#include "core/models/forestprofile.h"

#include "platform/jsoncoding.h"

using namespace Qt::StringLiterals;

EntityType &ForestProfile::staticEntityType()
{
    static EntityType type = EntityType::make<ForestProfile>(
        u"ForestProfile"_s,
        {
            FieldDescriptor::of<&ForestProfile::m_points>(u"points"_s),
            FieldDescriptor::of<&ForestProfile::m_totalPointsEarned>(u"totalPointsEarned"_s),
            FieldDescriptor::of<&ForestProfile::m_unlockedPlantIDs>(u"unlockedPlantIDs"_s),
            FieldDescriptor::of<&ForestProfile::m_unlockedSceneIDs>(u"unlockedSceneIDs"_s),
            FieldDescriptor::of<&ForestProfile::m_selectedPlantID>(u"selectedPlantID"_s),
            FieldDescriptor::of<&ForestProfile::m_selectedSceneID>(u"selectedSceneID"_s),
            FieldDescriptor::of<&ForestProfile::m_dailyGoalMinutes>(u"dailyGoalMinutes"_s),
            FieldDescriptor::of<&ForestProfile::m_weeklyGoalMinutes>(u"weeklyGoalMinutes"_s),
            FieldDescriptor::of<&ForestProfile::m_streakProtectionTokens>(u"streakProtectionTokens"_s),
            FieldDescriptor::of<&ForestProfile::m_protectedDays>(u"protectedDays"_s),
            FieldDescriptor::of<&ForestProfile::m_achievementsData>(u"achievementsData"_s),
        },
        {});
    return type;
}

ForestProfile::ForestProfile(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// The starting plants, scene, goals and shield come from the initialisers in the header.
ForestProfile::ForestProfile()
    : PersistentModel(staticEntityType())
{
}

QMap<QString, QDateTime> ForestProfile::unlockedAchievements() const
{
    // Missing bytes and bytes that are not a JSON object both end up as std::nullopt, so one check
    // covers them.
    const auto object = m_achievementsData ? JsonCoding::parseObject(*m_achievementsData) : std::nullopt;
    if (!object)
        return {};
    QMap<QString, QDateTime> achievements;
    for (auto it = object->constBegin(); it != object->constEnd(); ++it) {
        // Moments are numbers of seconds since 2001; anything else (such as ISO 8601 text) spoils the map.
        const QJsonValue value = it.value();
        // A value that is not a number becomes an invalid QDateTime, so the check below catches it
        // along with numbers that give no valid moment. As an example, 86400 is one day after the
        // start of 2001.
        const QDateTime moment = value.isDouble() ? JsonCoding::fromReferenceSeconds(value.toDouble()) : QDateTime();
        // Drops the entries already read too: one good and one bad entry give an empty map, not a
        // map of one.
        if (!moment.isValid())
            return {};
        achievements.insert(it.key(), moment);
    }
    return achievements;
}

// To add one achievement, read the map, insert into it and pass it back; passing only the new one
// loses the rest.
void ForestProfile::setUnlockedAchievements(const QMap<QString, QDateTime> &achievements)
{
    QJsonObject object;
    for (auto it = achievements.constBegin(); it != achievements.constEnd(); ++it) {
        if (!it.value().isValid()) {
            // An invalid moment has no number to store. Clearing the field here also discards what
            // was stored before, not just the new map.
            setAchievementsData(std::nullopt);
            return;
        }
        object.insert(it.key(), JsonCoding::toReferenceSeconds(it.value()));
    }
    // An empty map skips the loop and stores an empty object, not std::nullopt. Both read back as
    // an empty map.
    setAchievementsData(JsonCoding::toCompactBytes(object));
}
