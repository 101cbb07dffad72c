import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The sheet that creates a list or edits one: name, colour, icon and folder (a partner's list: its
// name, colour and icon alone). Nothing is written before Create or Save.
StyledDialog {
    id: editor
    objectName: "listEditor"

    readonly property SidebarEditorDraft draft: Sidebar.listDraft

    function edit(existing) {
        draft.load(existing)
        nameField.text = draft.name
        visible = true
        nameField.forceActiveFocus()
    }
    function save() {
        if (Sidebar.saveList(draft.record, nameField.text, draft.colorHex, draft.icon, draft.group))
            close()
    }

    width: 360
    title: draft.title

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing3xl

        RowLayout {
            spacing: Theme.spacingLg
            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: Theme.radiusLg
                color: Theme.withAlpha("#" + editor.draft.colorHex, Theme.tileOpacity)
                SymbolIcon {
                    anchors.centerIn: parent
                    name: editor.draft.icon
                    size: Theme.symbolLg
                    color: "#" + editor.draft.colorHex
                }
            }
            StyledTextField {
                id: nameField
                objectName: "listNameField"
                Layout.fillWidth: true
                placeholderText: qsTr("List name")
                Accessible.name: qsTr("List name")
                onAccepted: if (Sidebar.isValidName(text)) editor.save()
            }
        }
        Label { text: qsTr("Color"); font.weight: Font.DemiBold; color: Theme.secondaryTextColor }
        SidebarColorSwatches {
            Layout.fillWidth: true
            selection: editor.draft.colorHex
            onChose: value => editor.draft.colorHex = value
        }
        Label { text: qsTr("Icon"); font.weight: Font.DemiBold; color: Theme.secondaryTextColor }
        SidebarIconGrid {
            Layout.fillWidth: true
            selection: editor.draft.icon
            tint: "#" + editor.draft.colorHex
            onChose: value => editor.draft.icon = value
        }
        Label {
            visible: folderPicker.visible
            text: qsTr("Folder")
            font.weight: Font.DemiBold
            color: Theme.secondaryTextColor
        }
        StyledComboBox {
            id: folderPicker
            visible: editor.draft.choosesFolder && Sidebar.folderChoices.length > 1
            Layout.fillWidth: true
            model: Sidebar.folderChoices
            textRole: "label"
            currentIndex: Sidebar.folderChoices.findIndex(choice => choice.value === editor.draft.group)
            onActivated: index => editor.draft.group = Sidebar.folderChoices[index].value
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
            text: editor.draft.confirmText
            prominent: true
            enabled: Sidebar.isValidName(nameField.text)
            onClicked: editor.save()
        }
    }
}
