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
        Accessible.description: TaskDetail.listName
        padding: Theme.spacingXs
        onClicked: menu.popup(button, 0, button.height)
        FocusRing {}
        background: Rectangle {
            radius: 5
            color: button.hovered ? Theme.hoverWash : "transparent"
        }
        contentItem: RowLayout {
            spacing: Theme.spacingSm

            SymbolIcon {
                name: TaskDetail.listSymbol
                size: 13
                color: TaskDetail.listColor
            }
            BodyText {
                text: TaskDetail.listName
            }
            SymbolIcon {
                visible: TaskDetail.listIsShared
                name: "person.2"
                size: 9
                color: Theme.secondaryTextColor
            }
            SymbolIcon {
                name: "chevron.up.chevron.down"
                size: 9
                color: Theme.secondaryTextColor
            }
        }

        MenuLoader {
            id: menu

            sourceComponent: StyledMenu {
                Repeater {
                    model: TaskDetail.listChoices

                    SymbolMenuItem {
                        required property var modelData
                        text: modelData.label
                        symbol: modelData.symbol
                        onTriggered: TaskDetail.moveTo(modelData.value)
                    }
                }
            }
        }
    }
}
