import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The task's comments, oldest first; the user's own can be edited and deleted from their menu.
ColumnLayout {
    id: section

    readonly property CommentsController comments: TaskDetail.comments

    spacing: 10

    RowLayout {
        SectionTitle {
            text: qsTr("Comments")
        }
        Text {
            visible: section.comments.count > 0
            text: section.comments.count
            textFormat: Text.PlainText
            font.pixelSize: 11 * Theme.textScale
            color: Qt.alpha(Theme.secondaryTextColor, 0.7)
        }
    }
    Repeater {
        model: section.comments.comments

        Rectangle {
            id: commentRow

            required property QtObject object
            required property string text
            required property bool hasAuthor
            required property string authorName
            required property string authorInitials
            required property var authorColor
            required property bool isOwn
            required property string relativeTime
            required property string timeTooltip
            readonly property bool editing: section.comments.editingComment === object
            Layout.fillWidth: true
            implicitHeight: commentLayout.implicitHeight + 16
            radius: 8
            color: Qt.alpha(Theme.textColor, 0.03)

            TapHandler {
                acceptedButtons: Qt.RightButton
                enabled: commentRow.isOwn
                onTapped: commentMenu.popup()
            }
            Menu {
                id: commentMenu

                SymbolMenuItem {
                    text: qsTr("Edit Comment")
                    symbol: "pencil"
                    onTriggered: section.comments.beginEdit(commentRow.object)
                }
                SymbolMenuItem {
                    text: qsTr("Delete Comment")
                    symbol: "trash"
                    onTriggered: section.comments.deleteComment(commentRow.object)
                }
            }

            RowLayout {
                id: commentLayout

                anchors.fill: parent
                anchors.margins: 8
                spacing: 8

                AvatarDot {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 1
                    size: 20
                    initials: commentRow.authorInitials
                    known: commentRow.hasAuthor
            personColor: commentRow.hasAuthor ? commentRow.authorColor : Theme.secondaryTextColor
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3

                    RowLayout {
                        spacing: 6

                        Text {
                            text: commentRow.authorName
                            textFormat: Text.PlainText
                            font.pixelSize: 11 * Theme.textScale
                            font.weight: Font.DemiBold
                            color: Theme.textColor
                        }
                        Text {
                            text: commentRow.relativeTime
                            textFormat: Text.PlainText
                            font.pixelSize: 10 * Theme.textScale
                            color: Qt.alpha(Theme.secondaryTextColor, 0.7)
                            ToolTip.visible: stampHover.hovered
                            ToolTip.text: commentRow.timeTooltip
                            HoverHandler {
                                id: stampHover
                            }
                        }
                    }
                    TextEdit {
                        visible: !commentRow.editing
                        Layout.fillWidth: true
                        text: commentRow.text
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 13 * Theme.textScale
                        color: Theme.textColor
                    }
                    ColumnLayout {
                        visible: commentRow.editing
                        Layout.fillWidth: true

                        TextArea {
                            id: editField

                            Layout.fillWidth: true
                            placeholderText: qsTr("Edit comment")
                            wrapMode: TextEdit.Wrap
                            font.pixelSize: 13 * Theme.textScale
                            background: null
                            padding: 0
                            Keys.onReturnPressed: event => {
                                if (event.modifiers & Qt.ShiftModifier) {
                                    event.accepted = false
                                    return
                                }
                                section.comments.commitEdit(commentRow.object, text)
                            }
                            Keys.onEscapePressed: section.comments.cancelEdit()
                        }
                        RowLayout {
                            spacing: 8

                            Button {
                                text: qsTr("Save")
                                highlighted: true
                                font.pixelSize: 11 * Theme.textScale
                                onClicked: section.comments.commitEdit(commentRow.object, editField.text)
                            }
                            Button {
                                text: qsTr("Cancel")
                                font.pixelSize: 11 * Theme.textScale
                                onClicked: section.comments.cancelEdit()
                            }
                        }
                    }
                }
            }
            onEditingChanged: if (editing) {
                editField.text = text
                editField.forceActiveFocus()
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: inputRow.implicitHeight + 14
        radius: 10
        color: Theme.raisedColor
        border.color: Theme.separatorColor

        RowLayout {
            id: inputRow

            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.topMargin: 7
            anchors.bottomMargin: 7
            spacing: 8

            AvatarDot {
                size: 20
                initials: section.comments.myInitials
                personColor: section.comments.myColor
            }
            TextArea {
                id: draft

                objectName: "commentDraft"
                Layout.fillWidth: true
                placeholderText: qsTr("Add a comment…")
                wrapMode: TextEdit.Wrap
                font.pixelSize: 13 * Theme.textScale
                background: null
                padding: 0
                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier) {
                        event.accepted = false
                        return
                    }
                    if (section.comments.submit(text))
                        clear()
                }
            }
            IconButton {
                readonly property bool ready: section.comments.canSubmit(draft.text)
                enabled: ready
                symbol: "arrow.up.circle.fill"
                symbolSize: 17
                symbolColor: ready ? Theme.accentColor : Qt.alpha(Theme.secondaryTextColor, 0.5)
                tooltip: qsTr("Send comment (Return)")
                Accessible.name: qsTr("Send comment")
                onClicked: if (section.comments.submit(draft.text)) draft.clear()
            }
        }
    }
}
