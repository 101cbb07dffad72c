import QtQuick
import QtQuick.Controls
import Quorvale

// The pop-up that holds quick create for a slot or a day; it closes on Return, Escape or a click
// outside, and what was typed is gone. Its content closes it on Escape: a popup that closes on
// Escape itself holds back the window's shortcuts.
Popup {
    id: popup

    property date slot
    property bool hasTime: false

    objectName: "quickCreatePopup"
    // Stays inside the window, also for the last column.
    margins: Theme.spacingMd
    padding: 0
    focus: true
    closePolicy: Popup.CloseOnPressOutside

    background: Rectangle {
        radius: Theme.radiusXl
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }
    contentItem: CalendarQuickCreateView {
        date: popup.slot
        hasTime: popup.hasTime
        focus: true
        Keys.onEscapePressed: popup.close()
        onDone: popup.close()
    }
}
