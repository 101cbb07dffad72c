import QtQuick
import QtQuick.Controls
import Quorvale

// The round completion checkbox of a task in rows, cards and the detail panel: a ring in its
// priority's colour while open, a grey ring with a lock while blocked, filled with a mark once
// done. It shakes when a completion is refused; a click always runs the caller's action.
AbstractButton {
    id: check

    property bool isCompleted
    property int priority
    property bool blocked
    property bool wontDo
    property string help
    property string accessibleName: help
    property real size: 18
    // The mark of a task marked won't do.
    property string wontDoSymbol: "xmark"
    // A done task fills with its priority's colour, or the accent colour, instead of grey (won't
    // do stays grey).
    property bool fillsWithPriority: false
    property bool fillsWithAccent: false
    // A faint check shows under the pointer.
    property bool marksHover: false
    // Off while a list rebinds a reused row to another task.
    property bool animated: Theme.animationsEnabled
    // Each whole step plays one shake.
    property real shakes: 0
    // Read from the theme's list, so that it follows a switch between light and dark.
    readonly property color priorityColor: Theme.priorityColors[check.priority] ?? Theme.priorityColors[0]
    readonly property color fillColor: !check.isCompleted ? "transparent"
                                     : check.wontDo ? Theme.tertiaryTextColor
                                     : check.fillsWithAccent ? Theme.accentColor
                                     : check.fillsWithPriority ? check.priorityColor
                                     : Theme.tertiaryTextColor

    function shake() {
        shakes = Math.round(shakes) + 1;
    }

    implicitWidth: size
    implicitHeight: size
    hoverEnabled: true
    opacity: enabled ? 1 : 0.4
    // Checkable, so that a screen reader reads it as a check box with its state (Qt sets both
    // from the button's own); a click still leaves the state to the caller's action.
    checkable: true
    checked: isCompleted
    onToggled: checked = Qt.binding(() => check.isCompleted)
    Accessible.name: accessibleName
    PlainToolTip {
        visible: check.hovered && check.help.length > 0
        text: check.help
    }

    Behavior on shakes {
        enabled: check.animated

        NumberAnimation {
            duration: Theme.relaxedDuration
            easing.type: Easing.InOutQuad
        }
    }
    transform: Translate {
        x: 4 * Math.sin(check.shakes * Math.PI * 3)
    }

    contentItem: Item {}
    FocusRing {
        radius: width / 2
    }
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: check.fillColor
            border.width: check.isCompleted && !check.fillsWithPriority ? 0 : 1.5
            border.color: check.blocked && !check.isCompleted ? Theme.tertiaryTextColor
                                                              : check.priorityColor

            Behavior on color {
                enabled: check.animated

                ColorAnimation {
                    duration: Theme.fastDuration
                    easing.type: Easing.OutQuad
                }
            }
        }
        SymbolIcon {
            anchors.centerIn: parent
            visible: check.isCompleted || check.blocked || (check.marksHover && check.hovered)
            name: check.isCompleted ? (check.wontDo ? check.wontDoSymbol : "checkmark")
                                    : check.blocked ? "lock.fill" : "checkmark"
            size: Math.floor((check.isCompleted ? 0.55 : check.blocked ? 0.45 : 0.5) * check.size)
            font.weight: check.blocked && !check.isCompleted ? Font.DemiBold : Font.Bold
            color: check.isCompleted ? Theme.onAccentColor
                 : check.blocked ? Theme.secondaryTextColor : Theme.withAlpha(check.priorityColor, Theme.mutedOpacity)
        }
    }
}
