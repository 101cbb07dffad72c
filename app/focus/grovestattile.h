#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One figure of the statistics page's top row: "Total Focus" and its duration, with an icon.
struct GroveStatTile {
    Q_GADGET
    QML_VALUE_TYPE(groveStatTile)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QColor tint MEMBER tint)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString label MEMBER label)
public:
    QString icon;
    // The icon's colour; invalid for the accent colour.
    QColor tint;
    QString value;
    QString label;

    friend bool operator==(const GroveStatTile &, const GroveStatTile &) = default;
};
