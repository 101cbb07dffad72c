import QtQuick
import QtQuick.Controls
import Quorvale

// A symbol on a small filled circle, the circle being the button. Space, Enter and Return press it
// once it has focus.
AbstractButton {
    id: button

    property string symbol
    property real symbolSize: Theme.symbolSm
    property color symbolColor: Theme.textColor
    property color fill: Theme.faintWash
    property string helpText

    implicitWidth: Theme.frameRoundButton
    implicitHeight: Theme.frameRoundButton
    hoverEnabled: true
    PlainToolTip {
        visible: button.hovered
        text: button.helpText
    }

    background: Rectangle {
        radius: width / 2
        color: button.fill

        Behavior on color {
            enabled: Theme.animationsEnabled
            ColorAnimation {
                duration: Theme.quickDuration
            }
        }
    }
    contentItem: SymbolIcon {
        name: button.symbol
        size: button.symbolSize
        color: button.symbolColor
    }

    FocusRing {}
}
