import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A menu item whose icon is a symbol of the symbol font; its text is shown as plain text.
StyledMenuItem {
    id: item

    property string symbol

    contentItem: RowLayout {
        spacing: 8

        SymbolIcon {
            Layout.preferredWidth: 16
            name: item.symbol
            size: 13
            color: item.enabled ? Theme.textColor : Theme.secondaryTextColor
        }
        Text {
            Layout.fillWidth: true
            text: item.text
            textFormat: Text.PlainText
            font.pixelSize: 13 * Theme.textScale
            color: item.enabled ? Theme.textColor : Theme.secondaryTextColor
            elide: Text.ElideRight
        }
    }
}
