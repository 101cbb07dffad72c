import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The sheet that names a folder, opened on a new folder at once.
Dialog {
    id: sheet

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

    anchors.centerIn: Overlay.overlay
    modal: true
    width: 320
    padding: 20
    title: qsTr("Rename Folder")

    TextField {
        id: nameField
        width: parent.width
        placeholderText: qsTr("Folder name")
        onAccepted: sheet.save()
    }

    footer: DialogButtonBox {
        Button {
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            text: qsTr("Save")
            highlighted: true
            enabled: Sidebar.isValidName(nameField.text)
            onClicked: sheet.save()
        }
    }
}
