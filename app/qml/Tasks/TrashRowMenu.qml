import QtQuick
import QtQuick.Controls
import Quorvale

// The context menu of a task row in the Trash.
StyledMenu {
    id: trashRowMenu

    required property var task
    required property TaskRowCommands commands

    objectName: "trashRowMenu"

    SymbolMenuItem {
        text: qsTr("Restore")
        symbol: "arrow.uturn.backward"
        onTriggered: trashRowMenu.commands.restore(trashRowMenu.task)
    }
    StyledMenuSeparator {}
    SymbolMenuItem {
        text: qsTr("Delete Forever")
        symbol: "trash"
        destructive: true
        shortcutHint: Commands.shortcutText("Delete")
        onTriggered: trashRowMenu.commands.deleteForever(trashRowMenu.task)
    }
}
