import QtQuick
import QtQuick.Controls
import Quorvale

// The mini editor of one task in a pop-up that closes on Escape, a click outside, when the
// editor is done or when the view it opened over goes. Its content closes it on Escape: a popup
// that closes on Escape itself holds back the window's shortcuts.
Popup {
    id: popup

    property QtObject task
    // The editor trashed its task, whose item in the view goes with it.
    property bool trashedTask: false

    objectName: "miniEditorPopup"
    margins: Theme.spacingMd
    padding: 0
    modal: false
    focus: true
    closePolicy: Popup.CloseOnPressOutside
    AccessibleSheet.name: qsTr("Edit Task")
    onAboutToShow: trashedTask = false

    background: Rectangle {
        radius: Theme.radiusXl
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }
    // Opens with the keys on the title.
    contentItem: CalendarMiniEditor {
        task: popup.task
        focus: true
        Keys.onEscapePressed: popup.close()
        onDone: trashed => {
            popup.trashedTask = trashed;
            popup.close();
        }
    }
}
