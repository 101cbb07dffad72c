import QtQuick
import Quorvale

// A drop-down at a row's trailing edge over MenuChoices: it shows the current entry (none when
// the stored value is not among them) and hands back the value of the entry chosen.
StyledComboBox {
    id: picker

    required property var choices

    signal chosen(var value)

    model: choices
    textRole: "label"
    valueRole: "value"
    currentIndex: choices.findIndex(choice => choice.isCurrent)
    implicitWidth: Math.max(130, implicitContentWidth + leftPadding + rightPadding)
    onActivated: index => picker.chosen(picker.choices[index].value)
}
