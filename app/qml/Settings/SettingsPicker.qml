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
    // In a settings row a reader hears the row's help after the entry shown.
    readerHelp: parent && parent.help ? parent.help : ""
    Component.onCompleted: if (parent && parent.described !== undefined) parent.described = true
    onActivated: index => picker.chosen(picker.choices[index].value)
}
