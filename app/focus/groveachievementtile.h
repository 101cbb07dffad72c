#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One achievement of the catalog, unlocked or still to earn.
struct GroveAchievementTile {
    Q_GADGET
    QML_VALUE_TYPE(groveAchievementTile)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(bool unlocked MEMBER unlocked)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
public:
    QString id;
    QString name;
    QString icon;
    bool unlocked = false;
    // The unlock date's line, or the hint while locked.
    QString detail;
    QString accessibleName;

    friend bool operator==(const GroveAchievementTile &, const GroveAchievementTile &) = default;
};
