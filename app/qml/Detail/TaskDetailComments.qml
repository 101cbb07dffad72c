import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The task's comments, oldest first; the user's own can be edited and deleted from their menu.
ColumnLayout {
    id: section

    readonly property CommentsController comments: TaskDetail.comments

    spacing: Theme.spacingLg

    RowLayout {
        SectionTitle {
            text: qsTr("Comments")
        }
        SecondaryText {
            visible: section.comments.count > 0
            text: section.comments.count
            Accessible.name: text
            color: Theme.tertiaryTextColor
        }
    }
    // The rows stand in a positioner: a layout would keep freed rows until its next pass.
    Column {
        id: commentRows

        Layout.fillWidth: true
        visible: commentRepeater.count > 0
        spacing: section.spacing

        Repeater {
            id: commentRepeater

            // A page of rows at once and the rest over the next frames, so a long thread does not
            // hold up the panel.
            model: LeadingRowsModel {
                // More than a screenful of comments.
                pageSize: 12
                sourceModel: section.comments.comments
            }

            TaskDetailCommentRow {
                width: commentRows.width
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: inputRow.implicitHeight + Theme.spacing2xl
        radius: Theme.radiusXl
        color: Theme.raisedColor
        border.color: Theme.separatorColor

        RowLayout {
            id: inputRow

            anchors.fill: parent
            anchors.leftMargin: Theme.spacingMd
            anchors.rightMargin: Theme.spacingMd
            anchors.topMargin: Theme.spacingMd
            anchors.bottomMargin: Theme.spacingMd
            spacing: Theme.spacingMd

            AvatarDot {
                size: 20
                initials: section.comments.myInitials
                symbol: section.comments.mySymbol
                known: true
                // The user without an account has no colour of their own.
                personColor: section.comments.hasMe ? section.comments.myColor : Theme.accentColor
            }
            StyledTextArea {
                id: draft

                objectName: "commentDraft"
                Layout.fillWidth: true
                placeholderText: qsTr("Add a comment…")
                Accessible.name: qsTr("Add a comment")
                wrapMode: TextEdit.Wrap
                font.pixelSize: Theme.bodySize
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
                symbolSize: Theme.symbolXl
                symbolColor: ready ? Theme.accentColor : Theme.tertiaryTextColor
                tooltip: qsTr("Send comment (Return)")
                Accessible.name: qsTr("Send comment")
                onClicked: if (section.comments.submit(draft.text)) draft.clear()
            }
        }
    }
}
