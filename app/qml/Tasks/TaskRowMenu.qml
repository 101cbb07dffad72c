import QtQuick
import QtQuick.Controls
import Quorvale

// The context menu of a task row outside the Trash. Its id is one no menu, item or delegate
// has as a property, so the entries made by the Repeaters below still reach it.
StyledMenu {
    id: taskRowMenu

    required property var task
    required property TaskRowCommands commands

    // The row completes the task, so a refused completion is asked about there.
    signal completeRequested

    objectName: "taskRowMenu"

    SymbolMenuItem {
        objectName: "completeItem"
        text: taskRowMenu.commands.completeText(taskRowMenu.task.isCompleted)
        symbol: taskRowMenu.task.isCompleted ? "circle" : "checkmark.circle"
        shortcutHint: Commands.shortcutText("Ctrl+K")
        onTriggered: taskRowMenu.completeRequested()
    }
    SymbolMenuItem {
        visible: !taskRowMenu.task.isCompleted
        height: visible ? implicitHeight : 0
        text: qsTr("Won't Do")
        symbol: "circle.slash"
        onTriggered: taskRowMenu.commands.markWontDo(taskRowMenu.task)
    }
    SymbolMenuItem {
        text: taskRowMenu.commands.pinText(taskRowMenu.task.isPinned)
        symbol: taskRowMenu.task.isPinned ? "pin.slash" : "pin"
        onTriggered: taskRowMenu.commands.togglePin(taskRowMenu.task)
    }
    SymbolMenuItem {
        text: qsTr("Start Focus Session")
        symbol: "timer"
        shortcutHint: Commands.shortcutText("Ctrl+Shift+F")
        onTriggered: taskRowMenu.commands.startFocus(taskRowMenu.task)
    }
    StyledMenuSeparator {}
    StyledMenu {
        title: qsTr("Priority")
        symbol: "flag"

        Repeater {
            model: taskRowMenu.commands.priorityChoices(taskRowMenu.task)

            SymbolMenuItem {
                required property var modelData

                text: modelData.label
                symbol: modelData.symbol
                tint: enabled ? Theme.priorityColors[modelData.value] : Theme.secondaryTextColor
                enabled: !modelData.isCurrent
                onTriggered: taskRowMenu.commands.setPriority(taskRowMenu.task, modelData.value)
            }
        }
    }
    StyledMenu {
        title: qsTr("Date")
        symbol: "calendar"

        SymbolMenuItem {
            text: qsTr("Today")
            onTriggered: taskRowMenu.commands.setDueDay(taskRowMenu.task, TaskRowCommands.Today)
        }
        SymbolMenuItem {
            text: qsTr("Tomorrow")
            onTriggered: taskRowMenu.commands.setDueDay(taskRowMenu.task, TaskRowCommands.Tomorrow)
        }
        SymbolMenuItem {
            text: qsTr("This Week")
            onTriggered: taskRowMenu.commands.setDueDay(taskRowMenu.task, TaskRowCommands.ThisWeek)
        }
        SymbolMenuItem {
            text: qsTr("This Weekend")
            onTriggered: taskRowMenu.commands.setDueDay(taskRowMenu.task, TaskRowCommands.ThisWeekend)
        }
        StyledMenuSeparator {
            visible: taskRowMenu.task.dueDate !== undefined
            height: visible ? implicitHeight : 0
        }
        SymbolMenuItem {
            visible: taskRowMenu.task.dueDate !== undefined
            height: visible ? implicitHeight : 0
            text: qsTr("Clear Date")
            onTriggered: taskRowMenu.commands.setDueDay(taskRowMenu.task, TaskRowCommands.NoDate)
        }
    }
    StyledMenu {
        title: qsTr("Move To")
        symbol: "folder"

        Repeater {
            model: taskRowMenu.commands.listChoices(taskRowMenu.task)

            SymbolMenuItem {
                required property var modelData

                text: modelData.label
                symbol: modelData.symbol
                enabled: !modelData.isCurrent
                onTriggered: taskRowMenu.commands.moveTo(taskRowMenu.task, modelData.value)
            }
        }
    }
    StyledMenuSeparator {}
    SymbolMenuItem {
        text: qsTr("Duplicate")
        symbol: "plus.square.on.square"
        onTriggered: taskRowMenu.commands.duplicate(taskRowMenu.task)
    }
    StyledMenuSeparator {}
    TaskDeleteMenuItem {
        task: taskRowMenu.task
        shortcutHint: Commands.shortcutText("Delete")
        onTriggered: Tasks.list.deleteTask(taskRowMenu.task)
    }
}
