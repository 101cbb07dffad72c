import QtQuick
import QtQuick.Controls
import Quorvale

// The context menu of a task row outside the Trash.
Menu {
    id: menu

    required property var task
    required property TaskRowCommands commands

    objectName: "taskRowMenu"

    MenuItem {
        objectName: "completeItem"
        text: menu.task.isCompleted ? qsTr("Mark Incomplete") : qsTr("Complete")
        onTriggered: menu.commands.toggleCompleted(menu.task)
    }
    MenuItem {
        visible: !menu.task.isCompleted
        height: visible ? implicitHeight : 0
        text: qsTr("Won't Do")
        onTriggered: menu.commands.markWontDo(menu.task)
    }
    MenuItem {
        text: menu.task.isPinned ? qsTr("Unpin") : qsTr("Pin")
        onTriggered: menu.commands.togglePin(menu.task)
    }
    MenuItem {
        text: qsTr("Start Focus Session")
        onTriggered: menu.commands.startFocus(menu.task)
    }
    MenuSeparator {
    }
    Menu {
        title: qsTr("Priority")

        Repeater {
            model: [
                { level: 3, name: qsTr("High") },
                { level: 2, name: qsTr("Medium") },
                { level: 1, name: qsTr("Low") },
                { level: 0, name: qsTr("None") }
            ]

            MenuItem {
                required property var modelData

                text: modelData.name
                enabled: !!menu.task && menu.task.priority !== modelData.level
                onTriggered: menu.commands.setPriority(menu.task, modelData.level)
            }
        }
    }
    Menu {
        title: qsTr("Date")

        MenuItem {
            text: qsTr("Today")
            onTriggered: menu.commands.setDueDay(menu.task, TaskRowCommands.Today)
        }
        MenuItem {
            text: qsTr("Tomorrow")
            onTriggered: menu.commands.setDueDay(menu.task, TaskRowCommands.Tomorrow)
        }
        MenuItem {
            text: qsTr("This Week")
            onTriggered: menu.commands.setDueDay(menu.task, TaskRowCommands.ThisWeek)
        }
        MenuItem {
            text: qsTr("This Weekend")
            onTriggered: menu.commands.setDueDay(menu.task, TaskRowCommands.ThisWeekend)
        }
        MenuSeparator {
            visible: menu.task.dueDate !== undefined
            height: visible ? implicitHeight : 0
        }
        MenuItem {
            visible: menu.task.dueDate !== undefined
            height: visible ? implicitHeight : 0
            text: qsTr("Clear Date")
            onTriggered: menu.commands.setDueDay(menu.task, TaskRowCommands.NoDate)
        }
    }
    Menu {
        id: moveMenu

        title: qsTr("Move To")

        Repeater {
            model: menu.commands.lists

            MenuItem {
                required property var modelData

                text: modelData.name
                enabled: !!menu.task && menu.task.list !== modelData
                onTriggered: menu.commands.moveTo(menu.task, modelData)
            }
        }
    }
    MenuSeparator {}
    MenuItem {
        text: qsTr("Duplicate")
        onTriggered: menu.commands.duplicate(menu.task)
    }
    MenuItem {
        text: qsTr("Delete")
        onTriggered: menu.commands.moveToTrash(menu.task)
    }
}
