import QtQuick
import QtQuick.Controls
import Quorvale

// The context menu of a board card: the few commands a card offers.
Menu {
    id: menu

    required property var task
    required property TaskRowCommands commands

    // The card completes the task, so a refused completion is asked about there.
    signal completeRequested

    objectName: "boardCardMenu"

    MenuItem {
        text: qsTr("Open Details")
        onTriggered: Tasks.list.select(menu.task)
    }
    MenuItem {
        objectName: "cardCompleteItem"
        text: menu.task.isCompleted ? qsTr("Mark Incomplete") : qsTr("Complete")
        onTriggered: menu.completeRequested()
    }
    MenuItem {
        text: menu.task.isPinned ? qsTr("Unpin") : qsTr("Pin")
        onTriggered: menu.commands.togglePin(menu.task)
    }
    MenuSeparator {
    }
    MenuItem {
        objectName: "cardDeleteItem"
        text: qsTr("Delete")
        onTriggered: menu.commands.moveToTrash(menu.task)
    }
}
