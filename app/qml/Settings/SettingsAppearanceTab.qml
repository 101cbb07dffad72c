import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Light or dark, the accent colour, the surface style, the text size with a live preview, and
// the accessibility switches; each change is applied and stored at once.
ColumnLayout {
    id: tab

    readonly property SettingsAppearanceController appearance: SettingsSheet.appearance

    spacing: Theme.spacing4xl

    SettingsSection {
        title: qsTr("Appearance")

        SettingsRow {
            title: qsTr("Theme")
            systemImage: "circle.lefthalf.filled"

            SettingsSegmented {
                objectName: "appearanceModePicker"
                Accessible.name: qsTr("Theme")
                choices: tab.appearance.modeChoices
                onChosen: value => tab.appearance.setAppearanceMode(value)
            }
        }
    }
    SettingsSection {
        title: qsTr("Accent Color")

        // One Tab stop: the arrow keys move the choice along the swatches.
        GridLayout {
            id: accentGrid

            objectName: "accentGrid"
            Layout.fillWidth: true
            Layout.margins: Theme.spacing2xl
            columns: 8
            columnSpacing: Theme.spacingXl
            rowSpacing: Theme.spacing2xl
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Accent Color")
            Keys.onLeftPressed: tab.appearance.moveAccent(-1)
            Keys.onRightPressed: tab.appearance.moveAccent(1)

            Repeater {
                model: tab.appearance.accentChoices

                AbstractButton {
                    id: swatch

                    required property var modelData

                    objectName: "accentSwatch"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 28
                    implicitHeight: 34
                    hoverEnabled: true
                    focusPolicy: Qt.NoFocus
                    Accessible.name: modelData.label
                    Accessible.selected: modelData.isCurrent
                    onClicked: tab.appearance.chooseAccent(modelData.value)
                    PlainToolTip {
                        visible: swatch.hovered
                        text: swatch.modelData.label
                    }

                    contentItem: Item {
                        Rectangle {
                            id: dot

                            anchors.centerIn: parent
                            width: Theme.frameRoundButton
                            height: Theme.frameRoundButton
                            radius: width / 2
                            color: swatch.modelData.color

                            SymbolIcon {
                                anchors.centerIn: parent
                                name: "checkmark"
                                size: Theme.symbolSm
                                color: Theme.onAccentColor
                                opacity: swatch.modelData.isCurrent ? 1 : 0
                            }
                        }
                        Rectangle {
                            anchors.fill: dot
                            anchors.margins: -Theme.spacingXs
                            radius: width / 2
                            color: "transparent"
                            border.width: 2
                            border.color: Theme.withAlpha(Theme.textColor, swatch.modelData.isCurrent ? Theme.softEdgeOpacity : 0)
                        }
                        FocusRing {
                            target: dot
                            spacing: Theme.spacingXs
                            shown: accentGrid.activeFocus && swatch.modelData.isCurrent
                        }
                    }
                    background: null
                }
            }
        }
    }
    SettingsSection {
        title: qsTr("Surface Style")

        RowLayout {
            id: themeCards

            objectName: "themeCards"
            Layout.fillWidth: true
            Layout.margins: Theme.spacingXl
            spacing: Theme.spacingLg
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Surface Style")
            Keys.onLeftPressed: tab.appearance.moveTheme(-1)
            Keys.onRightPressed: tab.appearance.moveTheme(1)

            Repeater {
                model: tab.appearance.themeChoices

                AbstractButton {
                    id: card

                    required property var modelData

                    objectName: "themeCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: Math.max(56, cardText.implicitHeight) + Theme.spacingXl * 2
                    padding: Theme.spacingXl
                    hoverEnabled: true
                    focusPolicy: Qt.NoFocus
                    Accessible.name: modelData.label
                    Accessible.description: modelData.detail
                    Accessible.selected: modelData.isCurrent
                    onClicked: tab.appearance.chooseTheme(modelData.value)
                    PlainToolTip {
                        visible: card.hovered
                        text: card.modelData.toolTip
                    }

                    contentItem: ColumnLayout {
                        id: cardText

                        spacing: Theme.spacingSm

                        TitleText {
                            Layout.fillWidth: true
                            text: card.modelData.label
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodySize
                        }
                        SecondaryText {
                            Layout.fillWidth: true
                            text: card.modelData.detail
                            wrapMode: Text.Wrap
                        }
                        Item {
                            Layout.fillHeight: true
                        }
                    }
                    background: Rectangle {
                        radius: Theme.radiusLg
                        color: card.modelData.isCurrent ? Theme.accentWash : Theme.windowColor
                        border.width: card.modelData.isCurrent ? 1.5 : 1
                        border.color: card.modelData.isCurrent ? Theme.accentColor : Theme.borderColor

                        FocusRing {
                            shown: themeCards.activeFocus && card.modelData.isCurrent
                        }
                    }
                }
            }
        }
    }
    SettingsSection {
        id: textSize

        title: qsTr("Text Size")
        footer: qsTr("Scales custom type throughout Quorvale.")
        footerDescribed: true

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spacingXl
            spacing: Theme.spacingXl

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: preview.implicitHeight + Theme.spacingXl * 2
                radius: Theme.radiusLg
                color: Theme.windowColor

                RowLayout {
                    id: preview

                    anchors.fill: parent
                    anchors.margins: Theme.spacingXl
                    spacing: Theme.spacingXl

                    SymbolIcon {
                        name: "checkmark.circle.fill"
                        size: Theme.titleSize
                        color: Theme.accentColor
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spacingXs

                        BodyText {
                            text: qsTr("Finish quarterly report")
                            font.pixelSize: Theme.calloutSize
                            font.weight: Font.Medium
                        }
                        SecondaryText {
                            text: qsTr("Today · High priority")
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingLg

                Label {
                    text: qsTr("A")
                    font.pixelSize: 11
                    color: Theme.secondaryTextColor
                }
                StyledSlider {
                    objectName: "textScaleSlider"
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Text Size")
                    Accessible.description: textSize.footer
                    from: tab.appearance.textScaleFrom
                    to: tab.appearance.textScaleTo
                    stepSize: tab.appearance.textScaleStepSize
                    snapMode: Slider.SnapAlways
                    value: Theme.textScale
                    onMoved: tab.appearance.setTextScale(value)
                }
                Label {
                    text: qsTr("A")
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: Theme.secondaryTextColor
                }
                SecondaryText {
                    objectName: "textScalePercent"
                    Layout.preferredWidth: 44
                    horizontalAlignment: Text.AlignRight
                    text: tab.appearance.textScaleText
                    font.pixelSize: Theme.subheadlineSize
                }
            }
        }
    }
    SettingsSection {
        title: qsTr("Accessibility")

        SettingsToggleRow {
            objectName: "reduceMotion"
            title: qsTr("Reduce motion")
            subtitle: qsTr("Minimizes animations and transitions.")
            systemImage: "wind"
            checked: Theme.reduceMotion
            onToggled: on => tab.appearance.setReduceMotion(on)
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            objectName: "colorBlindFriendly"
            title: qsTr("Colour-blind friendly palette")
            subtitle: qsTr("Uses an Okabe–Ito safe palette for priority colours.")
            systemImage: "eye"
            checked: Theme.colorBlindFriendly
            onToggled: on => tab.appearance.setColorBlindFriendly(on)
        }
    }
}
