import QtQuick
import Quorvale

// A task's tag capsules, in the order its face gives them; they go into the enclosing row.
Repeater {
    id: chips

    // A TaskRowFace.
    required property var face

    model: face.tags

    TaskListTagChip {
        required property var modelData

        tagChip: modelData
    }
}
