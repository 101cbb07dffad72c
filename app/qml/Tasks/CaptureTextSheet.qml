import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// "Add from Text": paste text, tick the dated commitments found in it, and add them as tasks.
StyledDialog {
    id: sheet

    AccessibleSheet.name: qsTr("Add from text")

    readonly property CaptureTextController capture: Tasks.capture

    function add() {
        if (!capture.canAdd)
            return;
        capture.addSelected();
        close();
    }

    objectName: "captureTextSheet"
    width: 560
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: capture.reset()
    onOpened: textArea.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spacingXl
            spacing: Theme.spacingXs

            TitleText {
                text: qsTr("Add from text")
                font.pixelSize: Theme.title3Size
            }
            SecondaryText {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("Paste an email, a roster, or an announcement, and Quorvale suggests the commitments it finds. Only what you approve is added, and the text stays on this computer.")
                font.pixelSize: Theme.subheadlineSize
            }
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: 140
            Layout.minimumHeight: 120
            Layout.maximumHeight: 160

            background: Rectangle {
                radius: Theme.radiusLg
                color: Theme.windowColor
                border.color: Theme.strongWash
            }

            StyledTextArea {
                id: textArea

                objectName: "captureTextArea"
                padding: Theme.spacingSm
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font.pixelSize: Theme.bodySize
                color: Theme.textColor
                background: null
                text: sheet.capture.text
                onTextChanged: sheet.capture.text = text
                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ControlModifier)
                        sheet.add();
                    else
                        event.accepted = false;
                }
            }
        }
        PlainListView {
            id: proposals

            objectName: "captureProposals"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingSm
            Layout.preferredHeight: Math.min(220, Math.max(120, contentHeight + 12))
            visible: count > 0
            clip: true
            spacing: Theme.spacing2xs
            topMargin: Theme.spacingSm
            bottomMargin: Theme.spacingSm
            model: sheet.capture.proposals
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }

            delegate: RowLayout {
                id: proposalRow

                required property var modelData

                width: ListView.view.width
                spacing: Theme.spacingMd

                StyledCheckBox {
                    objectName: "proposalCheck"
                    Layout.alignment: Qt.AlignTop
                    checked: proposalRow.modelData.chosen
                    Accessible.name: proposalRow.modelData.checkLabel
                    onToggled: sheet.capture.setChosen(proposalRow.modelData.id, checked)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spacingXs
                    Layout.bottomMargin: Theme.spacingXs
                    spacing: 1

                    TextField {
                        id: titleField

                        // A long title shows its start while the field is not being edited.
                        function showStart() {
                            if (!activeFocus)
                                cursorPosition = 0;
                        }

                        objectName: "proposalTitle"
                        Layout.fillWidth: true
                        placeholderText: qsTr("Title")
                        text: proposalRow.modelData.title
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Medium
                        color: Theme.textColor
                        background: null
                        leftPadding: 0
                        topPadding: 0
                        bottomPadding: 0
                        onTextEdited: sheet.capture.setTitle(proposalRow.modelData.id, text)
                        onAccepted: sheet.add()
                        onTextChanged: showStart()
                        onActiveFocusChanged: showStart()
                        Component.onCompleted: showStart()
                    }
                    SecondaryText {
                        text: proposalRow.modelData.dateLabel
                    }
                }
            }
        }
        SecondaryText {
            Layout.fillWidth: true
            Layout.minimumHeight: 120
            visible: proposals.count === 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: sheet.capture.emptyMessage
            font.pixelSize: Theme.subheadlineSize
            opacity: 0.7
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingLg
            Layout.bottomMargin: Theme.spacingLg
            implicitHeight: 1
            color: Theme.separatorColor
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingMd

            ToolButton {
                FocusRing {}
                id: targetButton

                objectName: "captureTargetButton"
                PlainToolTip {
                    visible: targetButton.hovered
                    text: qsTr("Choose which list approved commitments are added to")
                }
                contentItem: RowLayout {
                    spacing: Theme.spacingXs

                    SymbolIcon {
                        name: "tray"
                        size: Theme.bodySize
                        color: Theme.secondaryTextColor
                    }
                    BodyText {
                        text: sheet.capture.targetName
                        font.pixelSize: Theme.subheadlineSize
                    }
                }
                onClicked: targetMenu.popup(targetButton, 0, targetButton.height)

                StyledMenu {
                    id: targetMenu

                    StyledMenuItem {
                        text: qsTr("Inbox")
                        onTriggered: sheet.capture.chooseList(null)
                    }
                    StyledMenuSeparator {}
                    Repeater {
                        model: sheet.capture.lists

                        StyledMenuItem {
                            required property var modelData

                            text: modelData.label
                            onTriggered: sheet.capture.chooseList(modelData.value)
                        }
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
            CapsuleButton {
                text: qsTr("Cancel")
                tint: Theme.textColor
                onClicked: sheet.close()
            }
            CapsuleButton {
                objectName: "captureAddButton"
                text: sheet.capture.addButtonTitle
                prominent: true
                enabled: sheet.capture.canAdd
                onClicked: sheet.add()
            }
        }
    }
}
