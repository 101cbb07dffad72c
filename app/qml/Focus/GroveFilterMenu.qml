import QtQuick
import QtQuick.Controls
import Quorvale

// A filter chip that opens its menu: everything, or one of the options.
AbstractButton {
    id: chip

    property string symbol
    property string placeholder
    property string allLabel
    required property string helpText
    required property string accessibleName
    // The chosen option; empty for everything.
    property string selection
    property string selectionText: selection
    property var options: []
    // Shown for the options when they are ids.
    property var optionNames: options

    signal chosen(string value)

    readonly property bool active: selection.length > 0

    hoverEnabled: true
    leftPadding: 11
    rightPadding: 11
    topPadding: 5
    bottomPadding: 5
    Accessible.name: accessibleName
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: helpText
    onClicked: menu.popup(chip, 0, chip.height + 4)

    background: Rectangle {
        radius: height / 2
        color: chip.active ? Qt.alpha(Theme.accentColor, 0.1) : Qt.alpha(Theme.textColor, 0.05)
    }
    contentItem: Row {
        spacing: 5
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.symbol
            size: 11
            color: chip.active ? Theme.accentColor : Theme.secondaryTextColor
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 110)
            elide: Text.ElideRight
            text: chip.active ? chip.selectionText : chip.allLabel
            textFormat: Text.PlainText
            font.pixelSize: Math.round(12 * Theme.textScale)
            color: chip.active ? Theme.accentColor : Theme.secondaryTextColor
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.down"
            size: 9
            color: Qt.alpha(Theme.secondaryTextColor, 0.7)
        }
    }

    StyledMenu {
        id: menu
        StyledMenuItem {
            text: chip.placeholder
            checkable: true
            checked: !chip.active
            onTriggered: chip.chosen("")
        }
        StyledMenuSeparator {
            visible: chip.options.length > 0
            height: visible ? implicitHeight : 0
        }
        Repeater {
            model: chip.options
            StyledMenuItem {
                required property string modelData
                required property int index
                text: chip.optionNames[index]
                checkable: true
                checked: chip.selection === modelData
                onTriggered: chip.chosen(modelData)
            }
        }
    }

    FocusRing {}
}
