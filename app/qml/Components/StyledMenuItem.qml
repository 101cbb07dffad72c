import QtQuick
import QtQuick.Controls
import Quorvale

// A row of a StyledMenu: a check mark before the chosen entry, a soft wash under the pointer, and
// after the text either a chevron for an entry that opens a sub-menu or the keys that run it.
MenuItem {
    id: row

    // The keys that run the entry, as the desktop writes them; its action's shortcut by default.
    property string shortcutHint: action ? Commands.shortcutText(action.shortcut) : ""

    implicitWidth: Math.max(200, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 30
    leftPadding: Theme.spacing7xl
    rightPadding: subMenu ? Theme.spacing7xl : shortcutHint.length > 0 ? hint.implicitWidth + Theme.spacing7xl : Theme.spacing2xl
    font.pixelSize: Theme.bodySize

    indicator: SymbolIcon {
        x: 9
        y: (row.height - height) / 2
        visible: row.checked
        name: "checkmark"
        size: Theme.symbolMd
        color: Theme.accentColor
    }
    arrow: Item {
        x: row.width - width - 10
        y: (row.height - height) / 2
        implicitWidth: row.subMenu ? chevron.implicitWidth : hint.implicitWidth
        implicitHeight: row.subMenu ? chevron.implicitHeight : hint.implicitHeight

        SymbolIcon {
            id: chevron

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: row.subMenu
            name: "chevron.right"
            size: Theme.symbolXs
            color: Theme.secondaryTextColor
        }
        SecondaryText {
            id: hint

            objectName: "shortcutHint"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.subMenu && text.length > 0
            text: row.shortcutHint
            font.pixelSize: Theme.subheadlineSize
        }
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
        radius: Theme.radiusMd
        color: row.highlighted ? Theme.hoverWash : "transparent"
    }
}
