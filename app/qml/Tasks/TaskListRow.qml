import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One task in the list: its checkbox, title and details; a click selects it, a right-click
// opens its menu, and it can be dragged up or down to a new place.
Rectangle {
    id: row

    required property var task
    property int depth
    property string dueLabel
    property bool overdue
    property string detail
    property bool selected
    property bool inTrash
    property bool expanded
    // What a drop area reads: the task's UUID text.
    property string dragText
    readonly property bool dragging: pointer.drag.active

    signal clicked
    signal expandToggled
    // An open task still blocked by others was not completed.
    signal completionRefused

    readonly property TaskRowCommands commands: Tasks.rows

    objectName: "taskRow"
    implicitHeight: Math.max(36, content.implicitHeight + 14)
    radius: 7
    color: selected || dragging ? Theme.accentWash : (hover.hovered ? Theme.hoverWash : "transparent")
    opacity: dragging ? 0.85 : 1

    Drag.active: dragging
    Drag.source: row
    Drag.keys: ["text/plain"]
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2

    HoverHandler {
        id: hover
    }
    // Below the row's controls, so the checkbox and the chevron keep their presses. It keeps a
    // drag for itself: in the list a vertical drag would otherwise scroll instead.
    MouseArea {
        id: pointer

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        preventStealing: true
        drag.target: row
        drag.axis: Drag.YAxis
        // The row stays under the pointer where it was picked up.
        drag.smoothed: false
        onClicked: mouse => {
            row.clicked();
            if (mouse.button !== Qt.RightButton)
                return;
            menuLoader.active = true;
            menuLoader.item.popup(row, mouse.x, mouse.y);
        }
        // The drag is still on here, so the row is over its target when it lands.
        onReleased: {
            if (!drag.active)
                return;
            row.Drag.drop();
            row.y = 0;
        }
    }

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: 8 + row.depth * 22
        anchors.rightMargin: 8
        spacing: 8

        TaskCheckCircle {
            objectName: "rowCheckbox"
            task: row.task
            enabled: !row.inTrash
            onToggled: {
                if (!row.commands.toggleCompleted(row.task))
                    row.completionRefused();
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Label {
                Layout.fillWidth: true
                text: row.task.title.length > 0 ? row.task.title : qsTr("Untitled")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Math.round(13 * Theme.textScale)
                font.strikeout: row.task.isCompleted
                color: row.task.isCompleted ? Theme.secondaryTextColor : Theme.textColor
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: [row.dueLabel, row.detail].filter(part => part.length > 0).join("  ·  ")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Math.round(11 * Theme.textScale)
                color: row.overdue ? "#E03131" : Theme.secondaryTextColor
            }
        }
        SymbolIcon {
            visible: row.task.isPinned
            name: "pin.fill"
            size: 11
            color: Theme.accentColor
        }
        SymbolIcon {
            visible: row.task.priority > 0
            name: "flag.fill"
            size: 11
            color: Theme.priorityColor(row.task.priority)
        }
        ToolButton {
            visible: row.task.subtasks.length > 0
            implicitWidth: 22
            implicitHeight: 22
            contentItem: SymbolIcon {
                name: "chevron.right"
                size: 10
                color: Theme.secondaryTextColor
                rotation: row.expanded ? 90 : 0
            }
            onClicked: row.expandToggled()
        }
    }

    // Made on the first right-click: most rows never show their menu.
    Loader {
        id: menuLoader

        active: false
        sourceComponent: row.inTrash ? trashMenu : taskMenu
    }
    Component {
        id: taskMenu

        TaskRowMenu {
            task: row.task
            commands: row.commands
        }
    }
    Component {
        id: trashMenu

        TrashRowMenu {
            task: row.task
            commands: row.commands
        }
    }
}
