import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One button of the icon rail: a symbol in a 38 point square that washes with the accent while
// selected and with the text colour while hovered.
AbstractButton {
    id: control

    property string symbol
    property real symbolSize: Theme.symbolLg
    property bool selected: false
    property color symbolColor: selected ? Theme.accentColor : Theme.secondaryTextColor
    property string tooltip

    Layout.alignment: Qt.AlignHCenter
    implicitWidth: Theme.frameBadge
    implicitHeight: Theme.frameBadge
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.name: tooltip


    PlainToolTip {
        visible: control.hovered && control.tooltip.length > 0
        text: control.tooltip
    }

    background: Rectangle {
        radius: Theme.radiusLg
        color: control.selected ? Theme.accentWash : control.hovered || control.pressed ? Theme.hoverWash : "transparent"
    }
    FocusRing {}

    contentItem: SymbolIcon {
        name: control.symbol
        size: control.symbolSize
        color: control.symbolColor
    }
}
