import QtQuick
import QtQuick.Controls
import Quorvale

// The context menu of a task row in the Trash.
Menu {
    id: menu

    required property var task
    required property TaskRowCommands commands

    MenuItem {
        text: qsTr("Restore")
        onTriggered: menu.commands.restore(menu.task)
    }
    MenuSeparator {}
    MenuItem {
        text: qsTr("Delete Forever")
        onTriggered: menu.commands.deleteForever(menu.task)
    }
}
