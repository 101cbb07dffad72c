import QtQuick
import QtQuick.Controls
import Quorvale

// A plain symbol button of the grove's header, 30 points square.
AbstractButton {
    id: button

    property string symbol
    property string helpText

    implicitWidth: Theme.frameTile
    implicitHeight: Theme.frameTile
    hoverEnabled: true
    Accessible.name: helpText
    PlainToolTip {
        visible: button.hovered
        text: button.helpText
    }

    background: Rectangle {
        radius: Theme.radiusMd
        color: button.hovered ? Theme.hoverWash : "transparent"
    }
    contentItem: SymbolIcon {
        name: button.symbol
        size: Theme.symbolLg
        color: Theme.secondaryTextColor
    }

    FocusRing {}
}
