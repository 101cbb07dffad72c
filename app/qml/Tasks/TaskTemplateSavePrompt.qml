import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Saves the selected task as a template under a name.
Dialog {
    id: prompt

    readonly property TemplatesController templates: Tasks.templates

    objectName: "templateSavePrompt"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 360
    padding: 20
    modal: true
    onAboutToShow: {
        nameField.text = templates.selectedTitle;
        nameField.forceActiveFocus();
    }

    background: Rectangle {
        radius: 12
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 14

        Label {
            text: qsTr("Save as Template")
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Theme.textColor
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Reuses the title, notes, priority, tags, subtasks, duration and reminders. The due date is stored relative to today.")
            font.pixelSize: 11
            color: Theme.secondaryTextColor
        }
        StyledTextField {
            id: nameField

            Layout.fillWidth: true
            placeholderText: qsTr("Template name")
            onAccepted: if (prompt.templates.saveSelected(text))
                prompt.close()
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            CapsuleButton {
                text: qsTr("Cancel")
                tint: Theme.textColor
                onClicked: prompt.close()
            }
            CapsuleButton {
                text: qsTr("Save Template")
                prominent: true
                enabled: nameField.text.trim().length > 0
                onClicked: if (prompt.templates.saveSelected(nameField.text))
                    prompt.close()
            }
        }
    }
}
