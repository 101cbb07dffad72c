import QtQuick
import Quorvale

// A segmented picker at a row's trailing edge over MenuChoices, handing back the value chosen.
SegmentedControl {
    id: segmented

    required property var choices

    signal chosen(var value)

    model: choices
    textRole: "label"
    currentIndex: choices.findIndex(choice => choice.isCurrent)
    minimumWidth: 0
    minimumSegmentWidth: 70
    // In a settings row a reader hears the row's help after the tab that has the keys.
    Accessible.description: parent && parent.help ? parent.help : ""
    Component.onCompleted: if (parent && parent.described !== undefined) parent.described = true
    onActivated: index => segmented.chosen(segmented.choices[index].value)
}
