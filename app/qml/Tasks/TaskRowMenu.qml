import QtQuick
import QtQuick.Controls
import Quorvale

// The context menu of a task row outside the Trash.
StyledMenu {
    id: menu

    required property var task
    required property TaskRowCommands commands

    objectName: "taskRowMenu"

    StyledMenuItem {
        objectName: "completeItem"
        text: menu.task.isCompleted ? qsTr("Mark Incomplete") : qsTr("Complete")
        onTriggered: menu.commands.toggleCompleted(menu.task)
    }
    StyledMenuItem {
        visible: !menu.task.isCompleted
        height: visible ? implicitHeight : 0
        text: qsTr("Won't Do")
        onTriggered: menu.commands.markWontDo(menu.task)
    }
    StyledMenuItem {
        text: menu.task.isPinned ? qsTr("Unpin") : qsTr("Pin")
        onTriggered: menu.commands.togglePin(menu.task)
    }
    StyledMenuItem {
        text: qsTr("Start Focus Session")
        onTriggered: menu.commands.startFocus(menu.task)
    }
    StyledMenuSeparator {
    }
    StyledMenu {
        title: qsTr("Priority")

        Repeater {
            model: [
                { level: 3, name: qsTr("High") },
                { level: 2, name: qsTr("Medium") },
                { level: 1, name: qsTr("Low") },
                { level: 0, name: qsTr("None") }
            ]

            StyledMenuItem {
                required property var modelData

                text: modelData.name
                enabled: !!menu.task && menu.task.priority !== modelData.level
                onTriggered: menu.commands.setPriority(menu.task, modelData.level)
            }
        }
    }
    StyledMenu {
        title: qsTr("Date")

        StyledMenuItem {
            text: qsTr("Today")
            onTriggered: menu.commands.setDueDay(menu.task, TaskRowCommands.Today)
        }
        StyledMenuItem {
            text: qsTr("Tomorrow")
            onTriggered: menu.commands.setDueDay(menu.task, TaskRowCommands.Tomorrow)
        }
        StyledMenuItem {
            text: qsTr("This Week")
            onTriggered: menu.commands.setDueDay(menu.task, TaskRowCommands.ThisWeek)
        }
        StyledMenuItem {
            text: qsTr("This Weekend")
            onTriggered: menu.commands.setDueDay(menu.task, TaskRowCommands.ThisWeekend)
        }
        StyledMenuSeparator {
            visible: menu.task.dueDate !== undefined
            height: visible ? implicitHeight : 0
        }
        StyledMenuItem {
            visible: menu.task.dueDate !== undefined
            height: visible ? implicitHeight : 0
            text: qsTr("Clear Date")
            onTriggered: menu.commands.setDueDay(menu.task, TaskRowCommands.NoDate)
        }
    }
    StyledMenu {
        id: moveMenu

        title: qsTr("Move To")

        Repeater {
            model: menu.commands.lists

            StyledMenuItem {
                required property var modelData

                text: modelData.label
                enabled: !!menu.task && menu.task.list !== modelData.value
                onTriggered: menu.commands.moveTo(menu.task, modelData.value)
            }
        }
    }
    StyledMenuSeparator {}
    StyledMenuItem {
        text: qsTr("Duplicate")
        onTriggered: menu.commands.duplicate(menu.task)
    }
    StyledMenuItem {
        text: qsTr("Delete")
        onTriggered: menu.commands.moveToTrash(menu.task)
    }
}
