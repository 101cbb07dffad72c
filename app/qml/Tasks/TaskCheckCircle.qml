import QtQuick
import QtQuick.Controls
import Quorvale

// The round checkbox of a task: a ring in its priority's colour while open, a grey ring with a
// lock while blocked, filled with a mark once done. It shakes when a completion is refused.
AbstractButton {
    id: check

    required property var task
    property bool blocked
    property string help
    // The mark of a task marked won't do.
    property string wontDoSymbol: "xmark"
    // Each whole step plays one shake.
    property real shakes: 0

    function shake() {
        shakes = Math.round(shakes) + 1;
    }

    implicitWidth: 18
    implicitHeight: 18
    hoverEnabled: true
    opacity: enabled ? 1 : 0.4
    Accessible.name: help
    ToolTip.visible: hovered && help.length > 0
    ToolTip.text: help
    ToolTip.delay: 600
    onClicked: toggled()

    signal toggled

    Behavior on shakes {
        enabled: Theme.animationsEnabled

        NumberAnimation {
            duration: 350
            easing.type: Easing.InOutQuad
        }
    }
    transform: Translate {
        x: 4 * Math.sin(check.shakes * Math.PI * 3)
    }

    contentItem: Item {}
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: check.task.isCompleted ? Qt.alpha(Theme.secondaryTextColor, 0.5) : "transparent"
            border.width: check.task.isCompleted ? 0 : 1.5
            border.color: check.blocked ? Qt.alpha(Theme.secondaryTextColor, 0.6)
                                        : Theme.priorityColor(check.task.priority)
        }
        SymbolIcon {
            anchors.centerIn: parent
            visible: check.task.isCompleted || check.blocked
            name: check.task.isCompleted ? (check.task.wontDo ? check.wontDoSymbol : "checkmark") : "lock.fill"
            size: check.task.isCompleted ? 9 : 8
            font.weight: check.task.isCompleted ? Font.Bold : Font.DemiBold
            color: check.task.isCompleted ? "white" : Theme.secondaryTextColor
        }
    }
}
