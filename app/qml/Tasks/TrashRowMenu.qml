import QtQuick
import QtQuick.Controls
import Quorvale

// The context menu of a task row in the Trash.
StyledMenu {
    id: menu

    required property var task
    required property TaskRowCommands commands

    StyledMenuItem {
        text: qsTr("Restore")
        onTriggered: menu.commands.restore(menu.task)
    }
    StyledMenuSeparator {}
    StyledMenuItem {
        text: qsTr("Delete Forever")
        onTriggered: menu.commands.deleteForever(menu.task)
    }
}
