import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A borderless button that shows the current choice and opens the menu of choices; each choice
// is a text or an object with a label.
AbstractButton {
    id: button

    property var choices: []
    signal chosen(var choice, int index)

    hoverEnabled: true
    padding: Theme.spacingXs
    onClicked: menu.popup(button, 0, button.height)
    Keys.onSpacePressed: menu.popup(button, 0, button.height)

    background: Rectangle {
        radius: Theme.radiusMd
        color: button.hovered ? Theme.hoverWash : "transparent"
    }
    FocusRing {}
    contentItem: RowLayout {
        spacing: Theme.spacingSm

        BodyText {
            text: button.text
        }
        SymbolIcon {
            name: "chevron.up.chevron.down"
            size: Theme.tinySize
            color: Theme.secondaryTextColor
        }
    }

    StyledMenu {
        id: menu

        Repeater {
            model: button.choices

            StyledMenuItem {
                required property var modelData
                required property int index
                text: typeof modelData === "string" ? modelData : modelData.label
                onTriggered: button.chosen(modelData, index)
            }
        }
    }
}
