#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What a settings stepper shows: its value's label ("25 min") and which way it can still move.
struct SettingsStepperState {
    Q_GADGET
    QML_VALUE_TYPE(settingsStepperState)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool canDecrease MEMBER canDecrease)
    Q_PROPERTY(bool canIncrease MEMBER canIncrease)
public:
    QString label;
    bool canDecrease = false;
    bool canIncrease = false;

    friend bool operator==(const SettingsStepperState &, const SettingsStepperState &) = default;
};
