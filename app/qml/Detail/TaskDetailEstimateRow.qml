import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The number of focus sessions planned for the task, as leaves, and the menu that sets it.
RowLayout {
    SectionTitle {
        text: qsTr("Focus estimate")
    }
    Item {
        Layout.fillWidth: true
    }
    AbstractButton {
        id: button

        objectName: "estimateMenuButton"
        hoverEnabled: true
        padding: Theme.spacingXs
        Accessible.name: TaskDetail.estimate.accessibleName
        PlainToolTip {
            visible: button.hovered
            text: qsTr("Planned focus sessions")
        }
        onClicked: menu.popup(button, 0, button.height)
        FocusRing {}
        background: Rectangle {
            radius: Theme.radiusMd
            color: button.hovered ? Theme.hoverWash : "transparent"
        }
        contentItem: RowLayout {
            spacing: Theme.spacingSm

            SecondaryText {
                visible: TaskDetail.estimate.leaves < 1
                text: qsTr("None")
                font.pixelSize: Theme.bodySize
            }
            Row {
                spacing: Theme.spacing2xs

                Repeater {
                    model: TaskDetail.estimate.leaves

                    SymbolIcon {
                        name: "leaf.fill"
                        size: Theme.tinySize
                        color: Theme.accentColor
                    }
                }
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
                    model: TaskDetail.estimate.choices

                    SymbolMenuItem {
                        required property var modelData
                        text: modelData.label
                        symbol: modelData.symbol
                        onTriggered: TaskDetail.estimate.setEstimatedPomos(modelData.value)
                    }
                }
            }
        }
    }
}
