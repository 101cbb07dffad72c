import QtQuick
import QtQuick.Controls
import Quorvale

// A symbol that explains itself on hover and to assistive technology.
SymbolIcon {
    id: symbol

    property string help

    Accessible.ignored: help.length === 0
    Accessible.role: Accessible.StaticText
    Accessible.name: help
    PlainToolTip {
        visible: hover.hovered && symbol.help.length > 0
        text: symbol.help
    }

    HoverHandler {
        id: hover
    }
}
