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
    // MenuChoice entries; choosing one hands its value on.
    property var choices: []

    signal chosen(string value)

    readonly property bool active: selection.length > 0

    hoverEnabled: true
    leftPadding: Theme.spacingXl
    rightPadding: Theme.spacingXl
    topPadding: Theme.spacingXs
    bottomPadding: Theme.spacingXs
    Accessible.name: accessibleName
    PlainToolTip {
        visible: chip.hovered
        text: chip.helpText
    }
    onClicked: menu.popup(chip, 0, chip.height + 4)

    background: Rectangle {
        radius: height / 2
        color: chip.active ? Theme.accentWash : Theme.faintWash
    }
    contentItem: Row {
        spacing: Theme.spacingXs
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.symbol
            size: Theme.footnoteSize
            color: chip.active ? Theme.accentColor : Theme.secondaryTextColor
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 110)
            elide: Text.ElideRight
            text: chip.active ? chip.selectionText : chip.allLabel
            textFormat: Text.PlainText
            font.pixelSize: Theme.subheadlineSize
            color: chip.active ? Theme.accentColor : Theme.secondaryTextColor
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.down"
            size: Theme.tinySize
            color: Theme.tertiaryTextColor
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
            visible: chip.choices.length > 0
            height: visible ? implicitHeight : 0
        }
        Repeater {
            model: chip.choices
            StyledMenuItem {
                required property var modelData
                text: modelData.label
                checkable: true
                checked: modelData.isCurrent
                onTriggered: chip.chosen(modelData.value)
            }
        }
    }

    FocusRing {}
}
