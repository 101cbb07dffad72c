import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Makes a saved filter or edits one: name, icon, colour and every criterion. The record changes
// only when the primary button saves the draft.
StyledDialog {
    id: sheet

    AccessibleSheet.name: sheet.editor.title

    readonly property FilterEditorController editor: Tasks.filterEditor

    // Opens the sheet for a new filter, or for the filter given.
    function openFor(filter) {
        if (filter)
            editor.startEditing(filter);
        else
            editor.startNew();
        open();
    }
    function save() {
        if (editor.save())
            close();
    }

    objectName: "filterEditorSheet"
    width: 440
    // Never taller than the window, whose content then scrolls.
    height: Math.min(540, Overlay.overlay.height - 32)
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onOpened: nameField.forceActiveFocus()

    component SectionLabel: Label {
        textFormat: Text.PlainText
        font.pixelSize: Theme.subheadlineSize
        font.weight: Font.DemiBold
        color: Theme.secondaryTextColor
    }
    component Pill: AbstractButton {
        id: pill

        required property var modelData
        readonly property bool on: modelData.isCurrent

        hoverEnabled: true
        leftPadding: Theme.spacingMd
        rightPadding: Theme.spacingMd
        topPadding: Theme.spacingXs
        bottomPadding: Theme.spacingXs
        PlainToolTip {
            visible: pill.hovered
            text: modelData.toolTip
        }
        Accessible.name: modelData.accessibleName
        FocusRing {}
        contentItem: RowLayout {
            spacing: Theme.spacingXs

            SymbolIcon {
                visible: pill.modelData.symbol.length > 0
                name: pill.modelData.symbol
                size: Theme.captionSize
                color: pill.on ? Theme.onAccentColor : pill.modelData.color
            }
            Label {
                text: pill.modelData.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.pixelSize: Theme.footnoteSize
                font.weight: Font.Medium
                color: pill.on ? Theme.onAccentColor : pill.modelData.color
            }
        }
        background: Rectangle {
            radius: height / 2
            color: pill.on ? pill.modelData.color : Theme.withAlpha(pill.modelData.color, Theme.pillOpacity)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleText {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing5xl
            Layout.rightMargin: Theme.spacing5xl
            Layout.topMargin: Theme.spacing4xl
            Layout.bottomMargin: Theme.spacingXl
            text: sheet.editor.title
        }
        ScrollView {
            id: scroller

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn

            FocusScroller {
                flickable: scroller.contentItem
            }
            ColumnLayout {
                x: 20
                width: scroller.availableWidth - 40
                spacing: Theme.spacing3xl

                // Identity: name, icon and colour.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacingLg

                    StyledTextField {
                        id: nameField

                        objectName: "filterNameField"
                        Layout.fillWidth: true
                        placeholderText: qsTr("Filter name")
                        text: sheet.editor.name
                        onTextEdited: sheet.editor.name = text
                        onAccepted: sheet.save()
                    }
                    Row {
                        spacing: Theme.spacingXs

                        Repeater {
                            model: sheet.editor.icons

                            AbstractButton {
                                id: iconTile

                                required property string modelData
                                readonly property bool chosen: sheet.editor.icon === modelData

                                width: Theme.frameRoundButton
                                height: Theme.frameRoundButton
                                hoverEnabled: true
                                PlainToolTip {
                                    visible: iconTile.hovered
                                    text: Symbols.spokenName(iconTile.modelData)
                                }
                                Accessible.name: qsTr("%1 icon").arg(Symbols.spokenName(modelData))
                                onClicked: sheet.editor.icon = modelData
                                FocusRing {}
                                contentItem: SymbolIcon {
                                    name: iconTile.modelData
                                    size: Theme.symbolMd
                                    color: iconTile.chosen ? Theme.onAccentColor : sheet.editor.color
                                }
                                background: Rectangle {
                                    radius: Theme.radiusMd
                                    color: iconTile.chosen ? sheet.editor.color : Theme.withAlpha(sheet.editor.color, Theme.washOpacity)
                                }
                            }
                        }
                    }
                    Row {
                        spacing: Theme.spacingSm

                        Repeater {
                            model: sheet.editor.colors

                            AbstractButton {
                                id: swatch

                                required property var modelData

                                width: Theme.frameRowButton
                                height: Theme.frameRowButton
                                Accessible.name: modelData.label
                                onClicked: sheet.editor.colorHex = modelData.value
                                FocusRing {}
                                background: Rectangle {
                                    radius: Theme.radiusLg
                                    color: swatch.modelData.color
                                    border.width: 2
                                    border.color: swatch.modelData.isCurrent ? Theme.withAlpha(Theme.textColor, Theme.strongOpacity)
                                                                             : "transparent"
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Theme.separatorColor
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacingSm

                    SectionLabel {
                        text: qsTr("Contains text")
                    }
                    StyledTextField {
                        Layout.fillWidth: true
                        placeholderText: qsTr("Match in title or notes (optional)")
                        font.pixelSize: Theme.bodySize
                        text: sheet.editor.text
                        onTextEdited: sheet.editor.text = text
                        onAccepted: sheet.save()
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacingSm

                    SectionLabel {
                        text: sheet.editor.listsCaption
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.spacingSm

                        Repeater {
                            model: sheet.editor.listPills

                            Pill {
                                objectName: "listPill"
                                onClicked: sheet.editor.toggleList(modelData.value)
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacingSm

                    SectionLabel {
                        text: sheet.editor.tagsCaption
                    }
                    SecondaryText {
                        visible: sheet.editor.tagPills.length === 0
                        text: qsTr("No tags yet.")
                        opacity: 0.7
                    }
                    Flow {
                        Layout.fillWidth: true
                        visible: sheet.editor.tagPills.length > 0
                        spacing: Theme.spacingSm

                        Repeater {
                            model: sheet.editor.tagPills

                            Pill {
                                onClicked: sheet.editor.toggleTag(modelData.value)
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacingSm

                    SectionLabel {
                        text: sheet.editor.prioritiesCaption
                    }
                    Row {
                        spacing: Theme.spacingSm

                        Repeater {
                            model: sheet.editor.priorityPills

                            Pill {
                                onClicked: sheet.editor.togglePriority(modelData.value)
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacingSm

                    SectionLabel {
                        text: qsTr("Date")
                    }
                    SegmentedControl {
                        objectName: "filterDateScopes"
                        Layout.fillWidth: true
                        rowHeight: 26
                        Accessible.name: qsTr("Date scope")
                        model: sheet.editor.dateScopes
                        textRole: "label"
                        fontPixelSize: Theme.footnoteSize
                        currentIndex: sheet.editor.dateScopeIndex
                        onActivated: index => sheet.editor.dateScope = sheet.editor.dateScopes[index].value
                    }
                }
                RowLayout {
                    Layout.fillWidth: true

                    SectionLabel {
                        text: qsTr("Sharing")
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    StyledComboBox {
                        objectName: "filterSharingBox"
                        implicitWidth: 150
                        Accessible.name: qsTr("Sharing scope")
                        model: sheet.editor.sharingScopes
                        textRole: "label"
                        valueRole: "value"
                        currentIndex: indexOfValue(sheet.editor.sharing)
                        onActivated: sheet.editor.sharing = currentValue
                    }
                }
                StyledCheckBox {
                    objectName: "filterIncludeCompleted"
                    Layout.bottomMargin: Theme.spacingXl
                    text: qsTr("Include completed tasks")
                    font.pixelSize: Theme.subheadlineSize
                    checked: sheet.editor.includeCompleted
                    onToggled: sheet.editor.includeCompleted = checked
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing5xl
            Layout.rightMargin: Theme.spacing5xl
            Layout.topMargin: Theme.spacing2xl
            Layout.bottomMargin: Theme.spacing2xl
            spacing: Theme.spacingMd

            Item {
                Layout.fillWidth: true
            }
            CapsuleButton {
                text: qsTr("Cancel")
                tint: Theme.textColor
                onClicked: sheet.close()
            }
            CapsuleButton {
                objectName: "filterSaveButton"
                text: sheet.editor.saveTitle
                prominent: true
                enabled: sheet.editor.canSave
                onClicked: sheet.save()
            }
        }
    }
}
