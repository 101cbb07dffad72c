import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The sheet that names a folder, opened on a new folder at once.
StyledDialog {
    id: sheet
    objectName: "groupRenameSheet"

    property QtObject group: null

    function rename(folder) {
        group = folder
        nameField.text = folder ? folder.name : ""
        visible = folder !== null
        nameField.selectAll()
        nameField.forceActiveFocus()
    }
    function save() {
        if (Sidebar.renameGroup(group, nameField.text))
            close()
    }

    width: 320
    title: qsTr("Rename Folder")

    StyledTextField {
        id: nameField
        width: parent.width
        placeholderText: qsTr("Folder name")
        onAccepted: sheet.save()
    }

    footer: StyledDialogButtonBox {
        CapsuleButton {
            text: qsTr("Cancel")
            tint: Theme.textColor
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        CapsuleButton {
            text: qsTr("Save")
            prominent: true
            enabled: Sidebar.isValidName(nameField.text)
            onClicked: sheet.save()
        }
    }
}
