import QtQuick
import Quorvale

// A stepper at a row's trailing edge, over a stepper state of the focus controller (its label,
// its value and range, and whether it can go down or up).
GroveStepper {
    id: stepper

    required property settingsStepperState stepperState
    required property int kind

    label: stepperState.label
    value: stepperState.value
    minimumValue: stepperState.minimum
    maximumValue: stepperState.maximum
    stepSize: stepperState.step
    canDecrease: stepperState.canDecrease
    canIncrease: stepperState.canIncrease
    onIncrease: SettingsSheet.focus.step(stepper.kind, 1)
    onDecrease: SettingsSheet.focus.step(stepper.kind, -1)
}
