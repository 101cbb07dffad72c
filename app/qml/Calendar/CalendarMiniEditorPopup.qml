import QtQuick
import QtQuick.Controls
import Quorvale

// The mini editor of one task in a pop-up that closes on Escape, a click outside or when the
// editor is done.
Popup {
    id: popup

    property QtObject task

    objectName: "miniEditorPopup"
    margins: Theme.spacingMd
    padding: 0
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: Theme.radiusXl
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }
    contentItem: CalendarMiniEditor {
        task: popup.task
        onDone: popup.close()
    }
}
