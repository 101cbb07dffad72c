import QtQuick
import QtQuick.Controls
import Quorvale

// A modal dialog on a raised rounded panel with its title on top, over a soft dim. Standard
// buttons, or a StyledDialogButtonBox given as footer, sit at the bottom right.
Dialog {
    id: dialog

    parent: Overlay.overlay
    anchors.centerIn: parent
    // The role of the footer's button that takes the keys when the dialog opens, so that Return
    // answers an alert or a question; none where the dialog's own content takes them.
    property int keyButtonRole: DialogButtonBox.InvalidRole

    padding: Theme.spacing5xl
    topPadding: title.length > 0 ? Theme.spacingXl : padding
    modal: true
    onOpened: {
        const box = dialog.footer;
        if (keyButtonRole === DialogButtonBox.InvalidRole || !box)
            return;
        for (let i = 0; i < box.count; ++i) {
            const button = box.itemAt(i);
            if (button.DialogButtonBox.buttonRole === keyButtonRole) {
                button.forceActiveFocus(Qt.PopupFocusReason);
                return;
            }
        }
    }

    FocusTrap.enabled: true
    // A dialog without a title names itself by what it asks or shows.
    AccessibleSheet.name: title

    Overlay.modal: SheetDimmer {}
    background: Rectangle {
        radius: Theme.radius2xl
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }
    header: Label {
        visible: dialog.title.length > 0
        text: dialog.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        leftPadding: dialog.leftPadding
        rightPadding: dialog.rightPadding
        topPadding: Theme.spacing4xl
        font.pixelSize: Theme.headlineSize
        font.weight: Font.DemiBold
        color: Theme.textColor
    }
    footer: StyledDialogButtonBox {
        visible: count > 0
    }
}
