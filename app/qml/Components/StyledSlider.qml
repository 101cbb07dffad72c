import QtQuick
import QtQuick.Controls
import Quorvale

// A slider in the theme's colours: an accent fill up to a white knob on a soft track.
Slider {
    id: control

    implicitWidth: 150
    implicitHeight: 22
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: 4
        radius: height / 2
        color: Theme.strongWash
        opacity: control.enabled ? 1 : 0.5

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: Theme.radiusXs
            color: Theme.accentColor
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        width: Theme.frameCheck
        height: Theme.frameCheck
        radius: width / 2
        color: Theme.onAccentColor
        border.color: Theme.withAlpha(Theme.scrimColor, control.pressed ? Theme.softEdgeOpacity : Theme.trackOpacity)

        FocusRing {
            target: parent
            shown: control.activeFocus
        }
    }
}
