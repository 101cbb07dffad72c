#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One statistic card of the habit detail panel: symbol and title, the big number, a caption.
struct HabitStat {
    Q_GADGET
    QML_VALUE_TYPE(habitStat)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel)
public:
    QString icon;
    QString title;
    QString value;
    QString caption;
    QString accessibilityLabel;

    friend bool operator==(const HabitStat &, const HabitStat &) = default;
};
