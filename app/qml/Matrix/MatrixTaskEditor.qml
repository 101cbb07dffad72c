import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The small editor below a matrix row: title, due date and time, completing, and the way to the
// task's details. Each change is kept at once; there is nothing to save or cancel. Its sizes stay
// fixed whatever the text size.
Popup {
    id: popover

    required property var task

    objectName: "matrixTaskEditor"
    width: 280
    padding: Theme.spacing2xl
    focus: true
    // A dialog to a reader, whose keys start on the title: on the popup itself they were on no
    // node a reader knows, so it said nothing as the editor opened or as Escape closed it.
    AccessibleSheet.name: qsTr("Edit Task")
    onOpened: Commands.giveKeysToFirstControlIn(contentItem)
    onAboutToShow: titleField.text = popover.task ? popover.task.title : ""
    onAboutToHide: editor.rename(titleField.text)

    MatrixTaskEditorController {
        id: editor

        task: popover.task
    }

    background: Rectangle {
        radius: Theme.radiusXl
        color: Theme.raisedColor
        border.width: 1
        border.color: Theme.separatorColor
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacingXl

        StyledTextField {
            id: titleField

            objectName: "matrixEditorTitle"
            Layout.fillWidth: true
            placeholderText: qsTr("Task title")
            Accessible.name: placeholderText
            font.pixelSize: Theme.bodySize
            onEditingFinished: editor.rename(text)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingMd

            StyledSwitch {
                objectName: "matrixEditorDueSwitch"
                text: qsTr("Due date")
                font.pixelSize: Theme.subheadlineSize
                checked: editor.hasDueDate
                onToggled: editor.setHasDueDate(checked)
            }
            RowLayout {
                Layout.fillWidth: true
                visible: editor.hasDueDate
                spacing: Theme.spacingSm

                RoundButton {
                    objectName: "matrixEditorEarlier"
                    flat: true
                    implicitWidth: 24
                    implicitHeight: 24
                    Accessible.name: qsTr("A day earlier")
                    contentItem: SymbolIcon {
                        name: "chevron.left"
                        size: Theme.symbolSm
                        color: Theme.secondaryTextColor
                    }
                    onClicked: editor.moveDay(-1)

                    FocusRing {}
                }
                BodyText {
                    objectName: "matrixEditorDay"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: editor.dayText
                    font.pixelSize: Theme.subheadlineSize
                }
                RoundButton {
                    flat: true
                    implicitWidth: 24
                    implicitHeight: 24
                    Accessible.name: qsTr("A day later")
                    contentItem: SymbolIcon {
                        name: "chevron.right"
                        size: Theme.symbolSm
                        color: Theme.secondaryTextColor
                    }
                    onClicked: editor.moveDay(1)

                    FocusRing {}
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: editor.hasDueDate && editor.includesTime
                spacing: Theme.spacingSm

                SecondaryText {
                    text: qsTr("Time")
                    font.pixelSize: Theme.subheadlineSize
                }
                Item {
                    Layout.fillWidth: true
                }
                TimeField {
                    objectName: "matrixEditorTime"
                    hour: editor.hour
                    minute: editor.minute
                    onPicked: (hour, minute) => editor.setTime(hour, minute)
                }
            }
            StyledSwitch {
                objectName: "matrixEditorTimeSwitch"
                visible: editor.hasDueDate
                text: qsTr("Include time")
                font.pixelSize: Theme.subheadlineSize
                checked: editor.includesTime
                onToggled: editor.setIncludesTime(checked)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingMd

            Button {
                id: completeButton

                objectName: "matrixEditorComplete"
                flat: true
                text: editor.completionLabel
                font.pixelSize: Theme.subheadlineSize
                Accessible.description: editor.completionHelp
                PlainToolTip {
                    visible: completeButton.hovered
                    text: editor.completionHelp
                }
                contentItem: RowLayout {
                    spacing: Theme.spacingXs

                    SymbolIcon {
                        name: editor.completionSymbol
                        size: Theme.bodySize
                        color: Theme.accentColor
                    }
                    BodyText {
                        text: completeButton.text
                        font.pixelSize: Theme.subheadlineSize
                    }
                }
                onClicked: {
                    editor.toggleCompleted();
                    popover.close();
                }

                FocusRing {}
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                id: detailsButton

                objectName: "matrixEditorDetails"
                flat: true
                text: qsTr("Open Details")
                font.pixelSize: Theme.subheadlineSize
                PlainToolTip {
                    visible: detailsButton.hovered
                    text: qsTr("Show this task in the Tasks section")
                }
                onClicked: {
                    popover.close();
                    editor.openDetails();
                }

                FocusRing {}
            }
        }
    }
}
