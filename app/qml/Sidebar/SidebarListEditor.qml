import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The sheet that creates a list or edits one: name, colour, icon and folder. Nothing is written
// before Create or Save.
StyledDialog {
    id: editor

    property QtObject list: null
    property string colorHex: "4772FA"
    property string icon: "list.bullet"
    property QtObject group: null

    function edit(existing) {
        list = existing
        nameField.text = existing ? existing.name : ""
        colorHex = existing ? existing.colorHex : "4772FA"
        icon = existing ? existing.icon : "list.bullet"
        group = existing ? existing.group : null
        visible = true
        nameField.forceActiveFocus()
    }
    function save() {
        if (Sidebar.saveList(list, nameField.text, colorHex, icon, group))
            close()
    }

    width: 360
    title: list ? qsTr("Edit List") : qsTr("New List")

    ColumnLayout {
        width: parent.width
        spacing: 16

        RowLayout {
            spacing: 10
            Rectangle {
                implicitWidth: 32
                implicitHeight: 32
                radius: 8
                color: "#" + editor.colorHex
                SymbolIcon { anchors.centerIn: parent; name: editor.icon; size: 15; color: "white" }
            }
            StyledTextField {
                id: nameField
                objectName: "listNameField"
                Layout.fillWidth: true
                placeholderText: qsTr("List name")
                onAccepted: if (Sidebar.isValidName(text)) editor.save()
            }
        }
        Label { text: qsTr("Color"); font.weight: Font.DemiBold; color: Theme.secondaryTextColor }
        SidebarColorSwatches {
            Layout.fillWidth: true
            selection: editor.colorHex
            onSelectionChanged: editor.colorHex = selection
        }
        Label { text: qsTr("Icon"); font.weight: Font.DemiBold; color: Theme.secondaryTextColor }
        SidebarIconGrid {
            Layout.fillWidth: true
            selection: editor.icon
            tint: "#" + editor.colorHex
            onSelectionChanged: editor.icon = selection
        }
        Label {
            visible: Sidebar.groups.length > 0
            text: qsTr("Folder")
            font.weight: Font.DemiBold
            color: Theme.secondaryTextColor
        }
        StyledComboBox {
            id: folderPicker
            visible: Sidebar.groups.length > 0
            Layout.fillWidth: true
            model: [qsTr("None")].concat(Sidebar.groups.map(g => g.name))
            currentIndex: editor.group ? Sidebar.groups.indexOf(editor.group) + 1 : 0
            onActivated: index => editor.group = index > 0 ? Sidebar.groups[index - 1] : null
        }
    }

    footer: StyledDialogButtonBox {
        CapsuleButton {
            text: qsTr("Cancel")
            tint: Theme.textColor
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        CapsuleButton {
            objectName: "saveListButton"
            text: editor.list ? qsTr("Save") : qsTr("Create")
            prominent: true
            enabled: Sidebar.isValidName(nameField.text)
            onClicked: editor.save()
        }
    }
}
