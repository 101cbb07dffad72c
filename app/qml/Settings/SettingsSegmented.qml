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
    onActivated: index => segmented.chosen(segmented.choices[index].value)
}
