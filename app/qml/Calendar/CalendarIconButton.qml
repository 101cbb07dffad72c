import QtQuick
import QtQuick.Controls
import Quorvale

// A borderless toolbar button showing one symbol, with its help as a tooltip.
AbstractButton {
    id: button

    property string symbol
    property real symbolSize: Theme.symbolMd
    property string helpText

    implicitWidth: Theme.frameIconButton
    implicitHeight: Theme.frameIconButton
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button

    background: Rectangle {
        radius: Theme.radiusMd
        color: button.down ? Theme.hoverWash : button.hovered ? Theme.faintWash : "transparent"
    }
    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: button.symbol
            size: button.symbolSize
            color: Theme.secondaryTextColor
            opacity: button.enabled ? 1 : 0.4
        }
    }
    FocusRing {}
    PlainToolTip {
        visible: button.hovered && button.helpText.length > 0
        text: button.helpText
    }
}
