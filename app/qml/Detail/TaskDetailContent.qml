import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One task's details: the fixed head row and the scrolling column of sections.
Item {
    id: content

    readonly property QtObject task: TaskDetail.task

    // Escape left a field that would otherwise keep the keys.
    signal escaped

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TaskDetailHeader {
            Layout.fillWidth: true
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        ScrollView {
            id: scroller

            objectName: "detailScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            FocusScroller {
                flickable: scroller.contentItem
            }
            ColumnLayout {
                width: scroller.availableWidth - 32
                x: 16
                y: 16
                spacing: Theme.spacing4xl

                StyledTextArea {
                    id: titleField

                    objectName: "titleField"
                    Layout.fillWidth: true
                    text: content.task ? TaskDetail.text.shownTitle(content.task.title) : ""
                    placeholderText: qsTr("Title")
                    Accessible.name: qsTr("Title")
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.pixelSize: Theme.largeTitleSize
                    font.weight: Font.DemiBold
                    color: content.task && content.task.isCompleted ? Theme.secondaryTextColor : Theme.textColor
                    background: null
                    leftPadding: 0
                    rightPadding: 0
                    onTextChanged: if (activeFocus) TaskDetail.text.editTitle(text)
                    Keys.onReturnPressed: event => { event.accepted = true }
                }
                Divider {}
                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(80, notesField.implicitHeight)

                    StyledTextArea {
                        id: notesField

                        objectName: "notesField"
                        Accessible.name: qsTr("Notes")
                        anchors.fill: parent
                        text: content.task ? content.task.notes : ""
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font.pixelSize: Theme.bodySize
                        color: Theme.textColor
                        background: null
                        leftPadding: Theme.spacingXs
                        topPadding: Theme.spacingMd
                        onTextChanged: if (activeFocus) TaskDetail.text.editNotes(text)
                    }
                    Text {
                        x: 5
                        y: 8
                        visible: notesField.length === 0
                        text: qsTr("Notes…")
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.bodySize
                        color: Theme.tertiaryTextColor
                    }
                }
                TaskDetailSubtasks {
                    Layout.fillWidth: true
                    onEscaped: content.escaped()
                }
                Divider {}
                TaskDetailTags {
                    Layout.fillWidth: true
                }
                TaskDetailListRow {
                    Layout.fillWidth: true
                }
                TaskDetailEstimateRow {
                    Layout.fillWidth: true
                }
                Divider {}
                TaskDetailDependencies {
                    Layout.fillWidth: true
                }
                TaskDetailAttachments {
                    Layout.fillWidth: true
                }
                Divider {}
                TaskDetailActivity {
                    Layout.fillWidth: true
                }
                Divider {}
                TaskDetailComments {
                    Layout.fillWidth: true
                }
                Divider {}
                // The lines stand in a positioner: a layout would keep freed lines until its next pass.
                Column {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.spacing3xl
                    spacing: Theme.spacing2xs

                    Repeater {
                        model: TaskDetail.dateSummary.footerLines

                        SecondaryText {
                            required property string modelData
                            text: modelData
                            // A paragraph, as a label a reader read again each time the keys
                            // came back to the panel.
                            Accessible.role: Accessible.Paragraph
                            Accessible.name: text
                            color: Theme.tertiaryTextColor
                        }
                    }
                }
            }
        }
    }

    Connections {
        target: TaskDetail.completion
        function onConfirmBlockedCompleteChanged() {
            if (TaskDetail.completion.confirmBlockedComplete) {
                confirmation.active = true
                confirmation.item.open()
            } else if (confirmation.item) {
                confirmation.item.close()
            }
        }
    }

    // Made the first time it asks: most tasks are never refused.
    Loader {
        id: confirmation

        active: false
        sourceComponent: StyledDialog {
            objectName: "blockedConfirmation"
            parent: content.Overlay.overlay
            width: 320
            topPadding: Theme.spacing5xl
            // The task's blockers are still open: Return keeps it open too.
            keyButton: blockedCancel
            onAccepted: TaskDetail.completion.completeAnyway()
            onClosed: TaskDetail.completion.dismissConfirmation()

            footer: StyledDialogButtonBox {
                CapsuleButton {
                    text: qsTr("Complete Anyway")
                    prominent: true
                    DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                }
                CapsuleButton {
                    id: blockedCancel

                    text: qsTr("Cancel")
                    tint: Theme.textColor
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
            }

            ColumnLayout {
                anchors.fill: parent
                spacing: Theme.spacingMd

                Label {
                    Layout.fillWidth: true
                    text: qsTr("Complete anyway?")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: qsTr("This task is still blocked by incomplete tasks in its “Blocked by” list.")
                }
            }
        }
    }
}
