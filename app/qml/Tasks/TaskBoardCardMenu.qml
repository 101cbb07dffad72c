import QtQuick
import QtQuick.Controls
import Quorvale

// The context menu of a board card: the few commands a card offers.
StyledMenu {
    id: boardCardMenu

    required property var task
    required property TaskRowCommands commands

    // The card completes the task, so a refused completion is asked about there.
    signal completeRequested

    objectName: "boardCardMenu"

    TaskOpenDetailsMenuItem {
        objectName: "cardOpenDetailsItem"
        onTriggered: Tasks.list.select(boardCardMenu.task)
    }
    SymbolMenuItem {
        objectName: "cardCompleteItem"
        text: boardCardMenu.commands.completeText(boardCardMenu.task.isCompleted)
        symbol: boardCardMenu.task.isCompleted ? "circle" : "checkmark.circle"
        onTriggered: boardCardMenu.completeRequested()
    }
    SymbolMenuItem {
        text: boardCardMenu.commands.pinText(boardCardMenu.task.isPinned)
        symbol: boardCardMenu.task.isPinned ? "pin.slash" : "pin"
        onTriggered: boardCardMenu.commands.togglePin(boardCardMenu.task)
    }
    StyledMenuSeparator {}
    TaskDeleteMenuItem {
        objectName: "cardDeleteItem"
        task: boardCardMenu.task
        onTriggered: boardCardMenu.commands.moveToTrash(boardCardMenu.task)
    }
}
