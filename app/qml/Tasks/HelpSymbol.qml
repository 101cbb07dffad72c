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
    ToolTip.visible: hover.hovered && help.length > 0
    ToolTip.text: help
    ToolTip.delay: 600

    HoverHandler {
        id: hover
    }
}
