import QtQuick
import QtQuick.Controls
import Quorvale

// A chevron that moves the heat map by a month.
AbstractButton {
    id: button

    property string symbol
    property string label

    implicitWidth: Theme.frameIconButton
    implicitHeight: Theme.frameIconButton
    Accessible.name: label
    PlainToolTip {
        visible: button.hovered
        text: button.label
    }
    contentItem: SymbolIcon {
        name: button.symbol
        size: Theme.symbolMd
        color: Theme.secondaryTextColor
        opacity: button.enabled ? 1 : 0.35
    }

    FocusRing {}
}
