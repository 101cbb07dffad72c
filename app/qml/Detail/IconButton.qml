import QtQuick
import QtQuick.Controls
import Quorvale

// A borderless button that shows one symbol, with a tooltip.
AbstractButton {
    id: button

    property string symbol
    property real symbolSize: Theme.symbolMd
    property color symbolColor: Theme.secondaryTextColor
    property string tooltip
    property real frame: 22

    implicitWidth: frame
    implicitHeight: frame
    hoverEnabled: true
    Accessible.name: tooltip
    PlainToolTip {
        visible: button.hovered && button.tooltip.length > 0
        text: button.tooltip
    }

    background: Rectangle {
        radius: width / 2
        color: button.hovered ? Theme.hoverWash : "transparent"
    }
    FocusRing {}
    contentItem: SymbolIcon {
        name: button.symbol
        size: button.symbolSize
        color: button.symbolColor
    }
}
