import QtQuick
import QtQuick.Controls
import Quorvale

// The round checkbox of a task, ringed in its priority's colour.
AbstractButton {
    id: check

    required property var task

    signal toggled

    implicitWidth: 20
    implicitHeight: 20
    hoverEnabled: true
    Accessible.name: task.isCompleted ? qsTr("Mark incomplete") : qsTr("Complete")
    onClicked: toggled()

    contentItem: Item {}
    background: Rectangle {
        radius: width / 2
        color: check.task.isCompleted ? Theme.secondaryTextColor : "transparent"
        border.width: 1.5
        border.color: check.task.priority > 0 ? Theme.priorityColor(check.task.priority) : Theme.secondaryTextColor
        opacity: check.enabled ? 1 : 0.5

        SymbolIcon {
            anchors.centerIn: parent
            visible: check.task.isCompleted || check.hovered
            name: "checkmark"
            size: 12
            color: check.task.isCompleted ? Theme.windowColor : Theme.secondaryTextColor
        }
    }
}
