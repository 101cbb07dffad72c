import QtQuick
import Quorvale

// The one mark of keyboard focus: an accent ring just outside the item it is placed in, shown
// while that item (a control: when its focus came from the keyboard) has the active focus.
Rectangle {
    id: ring

    // The item whose focus the ring shows: its parent unless told otherwise.
    property Item target: parent
    // Set by views whose focus moves inside them (a list's current row).
    property bool shown: target !== null && (target.visualFocus !== undefined ? target.visualFocus : target.activeFocus)
    // Outside the target by this much; inside for a negative value.
    property real spacing: Theme.spacing2xs
    // The corner radius of the target's own shape: a rectangle's, or a control's background's.
    property real targetRadius: target === null ? 6
                              : target.radius !== undefined ? target.radius
                              : target.background && target.background.radius !== undefined ? target.background.radius : 6

    objectName: "focusRing"
    anchors.fill: target
    anchors.margins: -spacing
    radius: targetRadius + spacing
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: Theme.accentColor
    z: 10
}
