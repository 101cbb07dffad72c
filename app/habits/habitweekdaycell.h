#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A weekday of the habit editor's Repeat row: its letter, its name and whether the habit is
// scheduled on it.
struct HabitWeekdayCell {
    Q_GADGET
    QML_VALUE_TYPE(habitWeekdayCell)
    /// 1 = Sunday … 7 = Saturday.
    Q_PROPERTY(int weekday MEMBER weekday)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool selected MEMBER selected)
public:
    int weekday = 0;
    QString symbol;
    QString name;
    bool selected = false;

    friend bool operator==(const HabitWeekdayCell &, const HabitWeekdayCell &) = default;
};
