/*
 * Turns the rewarder's profile and the achievement catalog into texts and tiles for QML. Nothing
 * is cached: each getter reads the profile again and treats a missing one as empty. One changed
 * signal, passed on from the store watch, covers all the properties. The getters use m_rewarder
 * unchecked, so attach() has to run first, through the second constructor or classBegin().
 */
#include "app/focus/groveachievementscontroller.h"

#include "app/focus/groveachievementtile.h"
#include "app/qmlvaluelist.h"
#include "app/viewservices.h"
#include "core/models/forestprofile.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/groverewarder.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

GroveAchievementsController::GroveAchievementsController(QObject *parent)
    : QObject(parent)
{
}

GroveAchievementsController::GroveAchievementsController(ModelContext &context, GroveRewarder &rewarder,
                                                         QObject *parent)
    : QObject(parent)
{
    attach(context, rewarder);
}

void GroveAchievementsController::classBegin()
{
    // QML calls classBegin() before it sets properties or evaluates bindings on the object, so the
    // rewarder is in place for the first read.
    const ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.groveRewarder());
}

void GroveAchievementsController::attach(ModelContext &context, GroveRewarder &rewarder)
{
    m_rewarder = &rewarder;
    m_store.watch(context, rewarder, { &ForestProfile::staticEntityType() });
    connect(&m_store, &GroveStoreWatch::changed, this, &GroveAchievementsController::changed);
}

int GroveAchievementsController::tokens() const
{
    const ForestProfile *profile = m_rewarder->profile();
    return profile ? profile->streakProtectionTokens() : 0;
}

int GroveAchievementsController::usedCount() const
{
    const ForestProfile *profile = m_rewarder->profile();
    return profile ? int(profile->protectedDays().size()) : 0;
}

QString GroveAchievementsController::tokenUnit() const
{
    const int n = tokens();
    // The count only picks the singular or plural form here; the number itself is not part of the
    // text.
    return tr("token(s)", nullptr, n);
}

QString GroveAchievementsController::usedLine() const
{
    const int used = usedCount();
    return used < 1 ? QString() : tr("Used %1 so far.").arg(used);
}

QString GroveAchievementsController::protectionAccessibleName() const
{
    QStringList parts { tr("Streak Protection"),
                        tr("Miss a day and a token is spent automatically to keep your streak going. Get more in "
                           "the Grove Shop.") };
    // The used line is left out while it is empty, so the joined text has no gap between two
    // commas.
    if (const QString used = usedLine(); !used.isEmpty())
        parts.append(used);
    parts.append(tr("%1 %2").arg(tokens()).arg(tokenUnit()));
    return parts.join(u", "_s);
}

QString GroveAchievementsController::countText() const
{
    const ForestProfile *profile = m_rewarder->profile();
    const qsizetype unlocked = profile ? profile->unlockedAchievements().size() : 0;
    return tr("%1 of %2").arg(unlocked).arg(ForestCatalog::achievements().size());
}

QVariantList GroveAchievementsController::achievements() const
{
    const ForestProfile *profile = m_rewarder->profile();
    const QMap<QString, QDateTime> unlocked = profile ? profile->unlockedAchievements() : QMap<QString, QDateTime>();
    const Calendar calendar = Calendar::current();
    QList<GroveAchievementTile> tiles;
    for (const GroveAchievement &achievement : ForestCatalog::achievements()) {
        const auto at = unlocked.constFind(achievement.id);
        const bool isUnlocked = at != unlocked.cend();
        // The iterator is read only in the unlocked branch, because the end iterator must not be
        // dereferenced.
        const QString detail = isUnlocked
            ? tr("Unlocked %1").arg(DateHelpers::mediumDate(calendar.dateOf(*at), calendar.locale()))
            : achievement.hint;
        // The date is shown, not spoken; the hint is spoken for every tile.
        const QString spoken =
            (isUnlocked ? tr("%1, unlocked. %2") : tr("%1, locked. %2")).arg(achievement.name, achievement.hint);
        tiles.append({ .id = achievement.id,
                       .name = achievement.name,
                       .icon = achievement.icon,
                       .unlocked = isUnlocked,
                       .detail = detail,
                       .accessibleName = spoken });
    }
    return qmlValueList(tiles);
}

int GroveAchievementsController::columnCount(qreal width)
{
    // Several tiles have one gap fewer than there are tiles, so one gap is added to the width
    // before dividing by 240 + 10. A width of 490 gives 500 / 250 = 2 columns, 489 gives just
    // under 2 and so 1, and a width of 0 gives 0, which is raised to 1.
    return std::max(1, int(std::floor((width + columnSpacing) / (minimumColumnWidth + columnSpacing))));
}
