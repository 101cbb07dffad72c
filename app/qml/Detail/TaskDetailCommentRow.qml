import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One comment: its author, when it was written and its text; the user's own has a menu to edit or
// delete it.
Rectangle {
    id: commentRow

    required property QtObject object
    required property string text
    required property bool hasAuthor
    required property string authorName
    required property string accessibleName
    required property string authorInitials
    required property var authorColor
    required property string authorSymbol
    required property bool isOwn
    required property string relativeTime
    required property string timeTooltip
    readonly property bool editing: TaskDetail.comments.editingComment === object
    implicitHeight: commentLayout.implicitHeight + Theme.spacingMd * 2
    radius: Theme.radiusLg
    color: Theme.withAlpha(Theme.textColor, Theme.quietFillOpacity)
    // A comment to a screen reader, by its author and time; the text is its child. Press opens the
    // menu of one's own comment, as the right click does.
    Accessible.role: Accessible.Note
    Accessible.name: accessibleName
    Accessible.description: relativeTime
    Accessible.onPressAction: if (isOwn) commentMenu.createObject(commentRow).popup()

    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: commentRow.isOwn
        onTapped: commentMenu.createObject(commentRow).popup()
    }
    Component {
        id: commentMenu

        StyledMenu {
            onClosed: destroy()

            SymbolMenuItem {
                text: qsTr("Edit Comment")
                symbol: "pencil"
                onTriggered: TaskDetail.comments.beginEdit(commentRow.object)
            }
            SymbolMenuItem {
                text: qsTr("Delete Comment")
                symbol: "trash"
                onTriggered: TaskDetail.comments.deleteComment(commentRow.object)
            }
        }
    }

    RowLayout {
        id: commentLayout

        anchors.fill: parent
        anchors.margins: Theme.spacingMd
        spacing: Theme.spacingMd

        AvatarDot {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            size: 20
            initials: commentRow.authorInitials
            symbol: commentRow.authorSymbol
            known: commentRow.hasAuthor
            // The user without an account has no colour of their own.
            personColor: commentRow.authorColor ?? Theme.accentColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXs

            RowLayout {
                spacing: Theme.spacingSm

                TitleText {
                    text: commentRow.authorName
                    font.pixelSize: Theme.footnoteSize
                }
                Text {
                    text: commentRow.relativeTime
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.captionSize
                    color: Theme.tertiaryTextColor
                    PlainToolTip {
                        visible: stampHover.hovered
                        text: commentRow.timeTooltip
                    }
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
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font.pixelSize: Theme.bodySize
                color: Theme.textColor
            }
            Loader {
                active: commentRow.editing
                visible: active
                Layout.fillWidth: true
                sourceComponent: ColumnLayout {
                    StyledTextArea {
                        id: editField

                        Layout.fillWidth: true
                        placeholderText: qsTr("Edit comment")
                        Accessible.name: qsTr("Edit comment")
                        text: commentRow.text
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: Theme.bodySize
                        background: null
                        padding: 0
                        Component.onCompleted: forceActiveFocus()
                        Keys.onReturnPressed: event => {
                            if (event.modifiers & Qt.ShiftModifier) {
                                event.accepted = false
                                return
                            }
                            TaskDetail.comments.commitEdit(commentRow.object, text)
                        }
                        Keys.onEscapePressed: TaskDetail.comments.cancelEdit()
                    }
                    RowLayout {
                        spacing: Theme.spacingMd

                        CapsuleButton {
                            text: qsTr("Save")
                            prominent: true
                            font.pixelSize: Theme.footnoteSize
                            onClicked: TaskDetail.comments.commitEdit(commentRow.object, editField.text)
                        }
                        CapsuleButton {
                            text: qsTr("Cancel")
                            tint: Theme.textColor
                            font.pixelSize: Theme.footnoteSize
                            onClicked: TaskDetail.comments.cancelEdit()
                        }
                    }
                }
            }
        }
    }
}
