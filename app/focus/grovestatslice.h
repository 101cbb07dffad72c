#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One subject's or project's share of the focused time, as the breakdown's bar shows it.
struct GroveStatSlice {
    Q_GADGET
    QML_VALUE_TYPE(groveStatSlice)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString duration MEMBER duration)
    Q_PROPERTY(double fraction MEMBER fraction)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
public:
    QString name;
    QString duration;
    // Of the largest slice's time, which fills the bar.
    double fraction = 0;
    QString accessibleName;

    friend bool operator==(const GroveStatSlice &, const GroveStatSlice &) = default;
};
