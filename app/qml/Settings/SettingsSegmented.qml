import QtQuick
import Quorvale

// A segmented picker at a row's trailing edge over MenuChoices, handing back the value chosen.
SegmentedControl {
    id: segmented

    required property var choices
    property real segmentWidth: 70

    signal chosen(var value)

    model: choices
    textRole: "label"
    currentIndex: choices.findIndex(choice => choice.isCurrent)
    implicitWidth: segmentWidth * choices.length
    onActivated: index => segmented.chosen(segmented.choices[index].value)
}
