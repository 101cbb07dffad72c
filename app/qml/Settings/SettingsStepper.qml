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
    // In a settings row a reader hears the row's help after the stepper's value.
    Accessible.description: parent && parent.help ? parent.help : ""
    Component.onCompleted: if (parent && parent.described !== undefined) parent.described = true
    onIncrease: SettingsSheet.focus.step(stepper.kind, 1)
    onDecrease: SettingsSheet.focus.step(stepper.kind, -1)
}
