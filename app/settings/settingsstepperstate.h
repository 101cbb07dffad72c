#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What a settings stepper shows: its value's label ("25 min"), the value with its range and step,
// which a screen reader reads, and which way it can still move.
struct SettingsStepperState {
    Q_GADGET
    QML_VALUE_TYPE(settingsStepperState)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(int value MEMBER value)
    Q_PROPERTY(int minimum MEMBER minimum)
    Q_PROPERTY(int maximum MEMBER maximum)
    Q_PROPERTY(int step MEMBER step)
    Q_PROPERTY(bool canDecrease MEMBER canDecrease)
    Q_PROPERTY(bool canIncrease MEMBER canIncrease)
public:
    QString label;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    bool canDecrease = false;
    bool canIncrease = false;

    friend bool operator==(const SettingsStepperState &, const SettingsStepperState &) = default;
};
