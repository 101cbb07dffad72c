import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The plant and the scene of the grove, each chosen from what is unlocked, and the button of the
// floating mini timer.
RowLayout {
    id: row

    spacing: Theme.spacingLg

    signal openShop

    GroveCustomizeController {
        id: customize
    }

    GroveMenuButton {
        id: plantButton
        objectName: "plantMenuButton"
        text: customize.plantName
        helpText: qsTr("Choose the plant this session grows")
        Accessible.name: customize.plantAccessibleName
        onClicked: plantMenu.built().popup(plantButton, 0, plantButton.height + 4)
        picture: PlantArtView {
            width: Theme.frameRowButton
            height: Theme.frameRowButton
            speciesID: customize.plantID
            stage: 6
        }

        // Built the first time it opens.
        DeferredLoader {
            id: plantMenu

            sourceComponent: StyledMenu {
                objectName: "plantMenu"
                Repeater {
                    model: customize.plants
                    StyledMenuItem {
                        required property var modelData
                        text: modelData.label
                        checkable: true
                        checked: modelData.isCurrent
                        onTriggered: customize.selectPlant(modelData.value)
                    }
                }
                StyledMenuSeparator {}
                StyledMenuItem {
                    text: qsTr("Get more plants…")
                    onTriggered: row.openShop()
                }
            }
        }
    }
    GroveMenuButton {
        id: sceneButton
        text: customize.sceneName
        helpText: qsTr("Choose your grove's backdrop")
        Accessible.name: customize.sceneAccessibleName
        onClicked: sceneMenu.built().popup(sceneButton, 0, sceneButton.height + 4)
        picture: Rectangle {
            width: Theme.frameSwatch
            height: Theme.frameSwatch
            radius: width / 2
            border.width: 0.5
            border.color: Theme.strongWash
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: customize.skyTop
                }
                GradientStop {
                    position: 1
                    color: customize.skyBottom
                }
            }
        }

        // Built the first time it opens.
        DeferredLoader {
            id: sceneMenu

            sourceComponent: StyledMenu {
                Repeater {
                    model: customize.scenes
                    StyledMenuItem {
                        required property var modelData
                        text: modelData.label
                        checkable: true
                        checked: modelData.isCurrent
                        onTriggered: customize.selectScene(modelData.value)
                    }
                }
            }
        }
    }
    AbstractButton {
        id: miniTimerButton

        objectName: "miniTimerButton"
        implicitWidth: 34
        implicitHeight: 27
        hoverEnabled: true
        Accessible.name: customize.miniTimerAccessibleName
        PlainToolTip {
            visible: miniTimerButton.hovered
            text: customize.miniTimerToolTip
        }
        onClicked: customize.toggleMiniTimer(miniTimerButton.Window.window)
        FocusRing {}
        background: Rectangle {
            radius: height / 2
            color: customize.miniTimerPresented ? Theme.accentWash : Theme.faintWash
        }
        contentItem: SymbolIcon {
            name: customize.miniTimerSymbol
            size: Theme.symbolMd
            color: customize.miniTimerPresented ? Theme.accentColor : Theme.secondaryTextColor
        }
    }
}
