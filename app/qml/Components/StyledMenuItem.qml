import QtQuick
import QtQuick.Controls
import Quorvale

// A row of a StyledMenu: a check mark before the chosen entry, a chevron after one that opens a
// sub-menu, a soft wash under the pointer.
MenuItem {
    id: row

    implicitWidth: Math.max(200, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 30
    leftPadding: 30
    rightPadding: subMenu ? 28 : 14
    font.pixelSize: Math.round(13 * Theme.textScale)

    indicator: SymbolIcon {
        x: 9
        y: (row.height - height) / 2
        visible: row.checked
        name: "checkmark"
        size: 14
        color: Theme.accentColor
    }
    arrow: SymbolIcon {
        x: row.width - width - 10
        y: (row.height - height) / 2
        visible: row.subMenu
        name: "chevron.right"
        size: 10
        color: Theme.secondaryTextColor
    }
    contentItem: Label {
        text: row.text
        font: row.font
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: row.enabled ? Theme.textColor : Theme.secondaryTextColor
    }
    background: Rectangle {
        radius: 6
        color: row.highlighted ? Theme.hoverWash : "transparent"
    }
}
