import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A menu item whose icon is a symbol of the symbol font; its text is shown as plain text. A
// destructive entry is drawn in red; one without a symbol lines up with the plain entries.
StyledMenuItem {
    id: item

    property string symbol
    property bool destructive
    property color tint: !enabled ? Theme.secondaryTextColor : destructive ? Theme.destructiveColor : Theme.textColor

    contentItem: RowLayout {
        spacing: Theme.spacingMd

        SymbolIcon {
            Layout.preferredWidth: 16
            visible: item.symbol.length > 0
            name: item.symbol
            size: Theme.bodySize
            color: item.tint
        }
        Text {
            Layout.fillWidth: true
            text: item.text
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySize
            color: item.tint
            elide: Text.ElideRight
        }
    }
}
