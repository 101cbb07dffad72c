import QtQuick
import Quorvale

// A task's tag capsules, in the order its face gives them; they go into the enclosing row.
Repeater {
    id: chips

    // A TaskRowFace.
    required property var face
    // Wider chips elide their names.
    property real maximumChipWidth: Infinity

    model: face.tags

    TaskListTagChip {
        required property var modelData

        tagChip: modelData
        width: Math.min(implicitWidth, chips.maximumChipWidth)
    }
}
