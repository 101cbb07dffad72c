#include "forestprofile.h"

#include "jsoncoding.h"

using namespace Qt::StringLiterals;

EntityType &ForestProfile::staticEntityType()
{
    static EntityType type = EntityType::make<ForestProfile>(u"ForestProfile"_s, {});
    return type;
}

ForestProfile::ForestProfile()
    : PersistentModel(staticEntityType())
{
}

QMap<QString, QDateTime> ForestProfile::unlockedAchievements() const
{
    const auto object = m_achievementsData ? JsonCoding::parseObject(*m_achievementsData) : std::nullopt;
    if (!object)
        return {};
    QMap<QString, QDateTime> achievements;
    for (auto it = object->constBegin(); it != object->constEnd(); ++it) {
        // Moments are numbers of seconds since 2001; anything else (such as ISO 8601 text) spoils the map.
        const QJsonValue value = it.value();
        const QDateTime moment = value.isDouble() ? JsonCoding::fromReferenceSeconds(value.toDouble()) : QDateTime();
        if (!moment.isValid())
            return {};
        achievements.insert(it.key(), moment);
    }
    return achievements;
}

void ForestProfile::setUnlockedAchievements(const QMap<QString, QDateTime> &achievements)
{
    QJsonObject object;
    for (auto it = achievements.constBegin(); it != achievements.constEnd(); ++it) {
        if (!it.value().isValid()) {
            setAchievementsData(std::nullopt);
            return;
        }
        object.insert(it.key(), JsonCoding::toReferenceSeconds(it.value()));
    }
    setAchievementsData(JsonCoding::toCompactBytes(object));
}
