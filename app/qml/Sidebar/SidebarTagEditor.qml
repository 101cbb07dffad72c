import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The sheet that creates a tag or edits one: name and colour.
StyledDialog {
    id: editor
    objectName: "tagEditor"

    readonly property SidebarEditorDraft draft: Sidebar.tagDraft

    function edit(existing) {
        draft.load(existing)
        nameField.text = draft.name
        visible = true
        nameField.forceActiveFocus()
    }
    function save() {
        if (Sidebar.saveTag(draft.record, nameField.text, draft.colorHex))
            close()
    }

    width: 340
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
                    name: "number"
                    size: Theme.symbolLg
                    color: "#" + editor.draft.colorHex
                    font.weight: Font.DemiBold
                }
            }
            StyledTextField {
                id: nameField
                Layout.fillWidth: true
                placeholderText: qsTr("Tag name")
                onAccepted: if (Sidebar.isValidName(text)) editor.save()
            }
        }
        Label { text: qsTr("Color"); font.weight: Font.DemiBold; color: Theme.secondaryTextColor }
        SidebarColorSwatches {
            Layout.fillWidth: true
            selection: editor.draft.colorHex
            onChose: value => editor.draft.colorHex = value
        }
    }

    footer: StyledDialogButtonBox {
        CapsuleButton {
            text: qsTr("Cancel")
            tint: Theme.textColor
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        CapsuleButton {
            text: editor.draft.confirmText
            prominent: true
            enabled: Sidebar.isValidName(nameField.text)
            onClicked: editor.save()
        }
    }
}
