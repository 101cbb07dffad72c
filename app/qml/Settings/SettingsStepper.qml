import QtQuick
import Quorvale

// A stepper at a row's trailing edge, over a stepper state of the focus controller (its label
// and whether it can go down or up).
GroveStepper {
    id: stepper

    required property settingsStepperState stepperState
    required property int kind

    label: stepperState.label
    canDecrease: stepperState.canDecrease
    canIncrease: stepperState.canIncrease
    onIncrease: SettingsSheet.focus.step(stepper.kind, 1)
    onDecrease: SettingsSheet.focus.step(stepper.kind, -1)
}
