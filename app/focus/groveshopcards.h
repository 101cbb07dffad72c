#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What every offer of the shop shows: a name, its price and whether it is owned or affordable.
struct GroveShopOffer {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString flavor MEMBER flavor)
    Q_PROPERTY(int cost MEMBER cost)
    Q_PROPERTY(bool owned MEMBER owned)
    Q_PROPERTY(bool affordable MEMBER affordable)
    Q_PROPERTY(QString spokenCost MEMBER spokenCost)
    Q_PROPERTY(QString help MEMBER help)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
public:
    QString id;
    QString name;
    QString flavor;
    int cost = 0;
    bool owned = false;
    bool affordable = false;
    QString spokenCost;
    // The Unlock button's tooltip.
    QString help;
    QString accessibleName;

    friend bool operator==(const GroveShopOffer &, const GroveShopOffer &) = default;
};

// A plant species on sale in the shop.
struct GroveSpeciesCard : GroveShopOffer {
    Q_GADGET
    QML_VALUE_TYPE(groveSpeciesCard)
    Q_PROPERTY(QString tierName MEMBER tierName)
    Q_PROPERTY(int tier MEMBER tier)
public:
    // In capitals, for the tier's badge.
    QString tierName;
    int tier = 0;

    friend bool operator==(const GroveSpeciesCard &, const GroveSpeciesCard &) = default;
};

// A scene on sale in the shop, with the colours its preview paints.
struct GroveSceneCard : GroveShopOffer {
    Q_GADGET
    QML_VALUE_TYPE(groveSceneCard)
    Q_PROPERTY(QColor skyTop MEMBER skyTop)
    Q_PROPERTY(QColor skyBottom MEMBER skyBottom)
    Q_PROPERTY(QColor ground MEMBER ground)
    Q_PROPERTY(bool isDark MEMBER isDark)
public:
    QColor skyTop;
    QColor skyBottom;
    QColor ground;
    bool isDark = false;

    friend bool operator==(const GroveSceneCard &, const GroveSceneCard &) = default;
};
