import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The task's list, and the menu that moves it to another.
RowLayout {
    id: row

    SectionTitle {
        text: qsTr("List")
    }
    Item {
        Layout.fillWidth: true
    }
    AbstractButton {
        id: button

        objectName: "listMenuButton"
        hoverEnabled: true
        Accessible.name: qsTr("List")
        Accessible.description: TaskDetail.listRow.name
        padding: Theme.spacingXs
        onClicked: menu.popup(button, 0, button.height)
        FocusRing {}
        background: Rectangle {
            radius: Theme.radiusMd
            color: button.hovered ? Theme.hoverWash : "transparent"
        }
        contentItem: RowLayout {
            spacing: Theme.spacingSm

            SymbolIcon {
                name: TaskDetail.listRow.symbol
                size: Theme.bodySize
                color: TaskDetail.listRow.color
            }
            BodyText {
                text: TaskDetail.listRow.name
            }
            SymbolIcon {
                visible: TaskDetail.sharing.listIsShared
                name: "person.2"
                size: Theme.tinySize
                color: Theme.secondaryTextColor
            }
            SymbolIcon {
                name: "chevron.up.chevron.down"
                size: Theme.tinySize
                color: Theme.secondaryTextColor
            }
        }

        MenuLoader {
            id: menu

            sourceComponent: StyledMenu {
                Repeater {
                    model: TaskDetail.listRow.choices

                    SymbolMenuItem {
                        required property var modelData
                        text: modelData.label
                        symbol: modelData.symbol
                        onTriggered: TaskDetail.listRow.moveTo(modelData.value)
                    }
                }
            }
        }
    }
}
