import QtQuick
import Quorvale

// The one mark of keyboard focus: an accent ring around the item it is placed in, shown while
// that item has the active focus and the keyboard is in use (Commands.keyboardInUse says when),
// however the focus came: a click, a link or the window coming forward leaves none until the next
// key. Outside the item it stands off by a gap, so it shows beside a fill of its own colour.
Rectangle {
    id: ring

    // The item whose focus the ring shows: its parent unless told otherwise.
    property Item target: parent
    // Set by views whose focus moves inside them (a list's current row).
    property bool shown: target !== null && target.activeFocus
    // The gap between the item's edge and the ring; zero or less puts the ring that far inside
    // the item (a row of a list, whose neighbours would hide a ring outside it).
    property real spacing: Theme.spacing2xs
    // The corner radius of the target's own shape: a rectangle's, or a control's background's.
    property real targetRadius: target === null ? Theme.radiusMd
                              : target.radius !== undefined ? target.radius
                              : target.background && target.background.radius !== undefined ? target.background.radius : Theme.radiusMd
    readonly property real outset: spacing > 0 ? spacing + border.width : spacing

    objectName: "focusRing"
    anchors.fill: target
    anchors.margins: -outset
    // Square while hidden: the software renderer keeps a painter for each rounded rectangle's
    // corners, drawn or not, and most rings never show.
    radius: visible ? Math.max(0, targetRadius + outset) : 0
    visible: shown && Commands.keyboardInUse
    color: "transparent"
    border.width: 2
    border.color: Theme.accentColor
    z: 10
}
