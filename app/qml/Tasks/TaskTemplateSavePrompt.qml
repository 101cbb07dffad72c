import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Saves the selected task as a template under a name.
StyledDialog {
    id: prompt

    AccessibleSheet.name: qsTr("Save as Template")

    readonly property TemplatesController templates: Tasks.templates

    objectName: "templateSavePrompt"
    width: 360
    onAboutToShow: {
        nameField.text = templates.selectedTitle;
        nameField.forceActiveFocus();
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing2xl

        TitleText {
            text: qsTr("Save as Template")
        }
        SecondaryText {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Reuses the title, notes, priority, tags, subtasks, duration and reminders. The due date is stored relative to today.")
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
            spacing: Theme.spacingMd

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
                enabled: prompt.templates.canSaveAs(nameField.text)
                onClicked: if (prompt.templates.saveSelected(nameField.text))
                    prompt.close()
            }
        }
    }
}
