import QtQuick
import QtQuick.Controls
import Quorvale

// The round completion checkbox: ring in the priority's colour, filled when done, a padlock while
// blocked, a faint check under the pointer. A click always runs the caller's action.
AbstractButton {
    id: box

    property bool isCompleted
    property int priority
    property bool locked
    property bool wontDo
    property real size: 20

    implicitWidth: size
    implicitHeight: size
    hoverEnabled: true
    readonly property color ringColor: locked && !isCompleted ? Qt.alpha(Theme.secondaryTextColor, 0.6)
                                                              : Theme.priorityColor(priority)
    readonly property string tip: isCompleted ? (wontDo ? qsTr("Won't do. Mark incomplete") : qsTr("Mark incomplete"))
                                              : (locked ? qsTr("Blocked by other tasks") : qsTr("Complete"))
    Accessible.name: isCompleted ? qsTr("Mark incomplete") : (locked ? qsTr("Blocked task checkbox") : qsTr("Complete task"))
    ToolTip.visible: hovered
    ToolTip.text: tip
    ToolTip.delay: 600

    background: null
    contentItem: Item {
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            border.width: 1.6
            border.color: box.ringColor
            color: !box.isCompleted ? "transparent"
                                    : box.wontDo ? Qt.alpha(Theme.secondaryTextColor, 0.5) : Theme.priorityColor(box.priority)
            Behavior on color {
                enabled: Theme.animationsEnabled
                ColorAnimation { duration: 120; easing.type: Easing.OutQuad }
            }
        }
        SymbolIcon {
            anchors.centerIn: parent
            visible: box.isCompleted || box.locked || box.hovered
            name: box.isCompleted ? (box.wontDo ? "minus" : "checkmark") : (box.locked ? "lock.fill" : "checkmark")
            size: (box.isCompleted ? 0.55 : box.locked ? 0.45 : 0.5) * box.size
            font.weight: box.locked && !box.isCompleted ? Font.DemiBold : Font.Bold
            color: box.isCompleted ? "white"
                                   : box.locked ? Theme.secondaryTextColor : Qt.alpha(Theme.priorityColor(box.priority), 0.45)
        }
    }
}
