#pragma once

#include <QDate>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A day cell of the heat map as a screen reader reaches it: where it lies in the map and what
// it says ("March 14: done").
struct HabitHeatCell {
    Q_GADGET
    QML_VALUE_TYPE(habitHeatCell)
    Q_PROPERTY(QDate day MEMBER day)
    Q_PROPERTY(double x MEMBER x)
    Q_PROPERTY(double y MEMBER y)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(QString label MEMBER label)
public:
    QDate day;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QString label;

    friend bool operator==(const HabitHeatCell &, const HabitHeatCell &) = default;
};
