import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The grove shop: points buy plant species, scenes and streak shields.
StyledDialog {
    id: sheet

    width: 680
    // Never taller than the window, whose content then scrolls.
    height: Math.min(600, Overlay.overlay.height - 32)
    padding: 0
    closePolicy: Popup.CloseOnEscape
    // Nothing here is a default answer: the keys start on Close.
    keyButton: closeButton

    GroveShopController {
        id: shop
    }

    AccessibleSheet.name: qsTr("Grove Shop")

    background: Rectangle {
        radius: Theme.radius2xl
        color: Theme.windowColor
        border.color: Theme.separatorColor
    }

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing5xl
            Layout.rightMargin: Theme.spacing5xl
            Layout.topMargin: Theme.spacing2xl
            Layout.bottomMargin: Theme.spacing2xl
            spacing: Theme.spacingXl

            TitleText {
                text: qsTr("Grove Shop")
                font.pixelSize: Theme.titleSize
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item {
                Layout.fillWidth: true
            }
            GrovePointsChip {
                points: shop.points
                helpText: qsTr("Points earned by finishing focus sessions. Spend them in the shop")
            }
            GroveRoundButton {
                id: closeButton

                objectName: "shopCloseButton"
                symbol: "xmark"
                symbolSize: Theme.symbolSm
                symbolColor: Theme.secondaryTextColor
                fill: Theme.faintWash
                helpText: qsTr("Close")
                Accessible.name: qsTr("Close shop")
                onClicked: sheet.close()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            FocusScroller {
                flickable: scroller.contentItem
            }
            ColumnLayout {
                x: 22
                width: scroller.availableWidth - 44
                spacing: Theme.spacing6xl

                Item {
                    implicitHeight: 0
                }
                GroveShopHeading {
                    title: qsTr("Plants")
                    subtitle: qsTr("Unlock with points from finished sessions")
                }
                GridLayout {
                    objectName: "shopPlants"
                    Layout.fillWidth: true
                    columns: Math.max(1, Math.floor((width + 12) / 207))
                    columnSpacing: Theme.spacingXl
                    rowSpacing: Theme.spacingXl
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Plants")
                    Repeater {
                        model: shop.species
                        GroveShopCard {
                            id: speciesCard
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            item: modelData
                            onUnlock: shop.unlockSpecies(modelData.id)
                            picture: PlantArtView {
                                width: 44
                                height: 44
                                speciesID: speciesCard.modelData.id
                                stage: 6
                            }
                        }
                    }
                }
                GroveShopHeading {
                    title: qsTr("Scenes")
                    subtitle: qsTr("Backdrops for your grove.")
                }
                GridLayout {
                    objectName: "shopScenes"
                    Layout.fillWidth: true
                    columns: Math.max(1, Math.floor((width + 12) / 207))
                    columnSpacing: Theme.spacingXl
                    rowSpacing: Theme.spacingXl
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Scenes")
                    Repeater {
                        model: shop.scenes
                        GroveShopCard {
                            id: sceneCard
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            item: modelData
                            onUnlock: shop.unlockScene(modelData.id)
                            picture: Rectangle {
                                width: 170
                                height: 56
                                radius: Theme.radiusLg
                                clip: true
                                gradient: Gradient {
                                    GradientStop {
                                        position: 0
                                        color: sceneCard.modelData.skyTop
                                    }
                                    GradientStop {
                                        position: 1
                                        color: sceneCard.modelData.skyBottom
                                    }
                                }
                                GroveHills {
                                    anchors.fill: parent
                                    ground: sceneCard.modelData.ground
                                    dark: sceneCard.modelData.isDark
                                }
                            }
                        }
                    }
                }
                GroveShopHeading {
                    title: qsTr("Streak Protection")
                    subtitle: qsTr("Cover a missed day and keep your streak.")
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: shieldRow.implicitHeight + Theme.spacing2xl * 2
                    radius: Theme.radius3xl
                    color: Theme.withAlpha(Theme.raisedColor, Theme.raisedOpacity)
                    border.color: Theme.borderColor

                    RowLayout {
                        id: shieldRow
                        anchors.fill: parent
                        anchors.margins: Theme.spacing2xl
                        spacing: Theme.spacing2xl

                        SymbolIcon {
                            Layout.preferredWidth: 40
                            name: "shield.lefthalf.filled"
                            size: Theme.symbol2xl
                            color: Theme.accentColor
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacingXs
                            RowLayout {
                                spacing: Theme.spacingMd
                                Label {
                                    text: qsTr("Streak Shield")
                                    font.pixelSize: Theme.bodySize
                                    font.weight: Font.DemiBold
                                }
                                SecondaryText {
                                    visible: shop.shieldCount >= 1
                                    text: qsTr("×%1 owned").arg(shop.shieldCount)
                                    font.weight: Font.Medium
                                }
                            }
                            SecondaryText {
                                Layout.fillWidth: true
                                wrapMode: Text.WordWrap
                                text: qsTr("Spent automatically to cover one missed day and keep your streak going.")
                                font.pixelSize: Theme.subheadlineSize
                            }
                        }
                        GroveCostLabel {
                            cost: shop.shieldCost
                            affordable: shop.shieldAffordable
                            spokenCost: shop.shieldSpokenCost
                        }
                        CapsuleButton {
                            objectName: "buyShieldButton"
                            text: qsTr("Buy")
                            prominent: true
                            enabled: shop.canBuyShield
                            helpText: shop.shieldHelp
                            onClicked: shop.buyShield()
                        }
                    }
                }
                Item {
                    implicitHeight: 0
                }
            }
        }
    }
}
