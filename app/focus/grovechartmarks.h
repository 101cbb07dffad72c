#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One day's bar of the minutes chart.
struct GroveChartBar {
    Q_GADGET
    QML_VALUE_TYPE(groveChartBar)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(int minutes MEMBER minutes)
    Q_PROPERTY(double fraction MEMBER fraction)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
public:
    // The date under the bar; empty between the axis's marks.
    QString label;
    int minutes = 0;
    // Of the chart's height.
    double fraction = 0;
    QString accessibleName;

    friend bool operator==(const GroveChartBar &, const GroveChartBar &) = default;
};

// One mark of the chart's value axis: "30m" at its height.
struct GroveChartMark {
    Q_GADGET
    QML_VALUE_TYPE(groveChartMark)
    Q_PROPERTY(double fraction MEMBER fraction)
    Q_PROPERTY(QString label MEMBER label)
public:
    // Of the chart's height.
    double fraction = 0;
    QString label;

    friend bool operator==(const GroveChartMark &, const GroveChartMark &) = default;
};
