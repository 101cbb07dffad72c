import QtQuick
import QtQuick.Controls
import Quorvale

// A modal dialog on a raised rounded panel with its title on top, over a soft dim. Standard
// buttons, or a StyledDialogButtonBox given as footer, sit at the bottom right.
Dialog {
    id: dialog

    parent: Overlay.overlay
    anchors.centerIn: parent
    // The button that takes the keys when the dialog opens, so that Return answers it: Cancel
    // where the dialog asks before something destructive, else the footer's accepting button,
    // else its only one. A dialog whose button sits in its content names it here; one whose
    // content takes the keys on opening keeps them.
    property Item keyButton: null

    function footerButton(role) {
        const box = dialog.footer;
        for (let i = 0; box && i < box.count; ++i) {
            const button = box.itemAt(i);
            if (button.visible && button.enabled && button.DialogButtonBox.buttonRole === role)
                return button;
        }
        return null;
    }
    function defaultKeyButton() {
        if (keyButton)
            return keyButton;
        if (footerButton(DialogButtonBox.DestructiveRole))
            return footerButton(DialogButtonBox.RejectRole);
        const box = dialog.footer;
        return footerButton(DialogButtonBox.AcceptRole) ?? footerButton(DialogButtonBox.YesRole)
            ?? (box && box.count === 1 ? box.itemAt(0) : null);
    }
    // Whether a control of the content already has the keys.
    function contentHasKeys() {
        const focused = contentItem.Window.activeFocusItem;
        for (let item = focused; item; item = item.parent) {
            if (item === contentItem)
                return item !== focused;
        }
        return false;
    }

    padding: Theme.spacing5xl
    topPadding: title.length > 0 ? Theme.spacingXl : padding
    modal: true
    // A Tab reason, as Tab would give them: Return goes to the button, whose ring shows while the
    // keys are in use. Opened again, the button still held the dialog's keys and took them back for
    // the popup's reason.
    onOpened: {
        const button = contentHasKeys() ? null : defaultKeyButton();
        if (!button)
            return;
        button.forceActiveFocus(Qt.TabFocusReason);
        if (button.focusReason !== undefined)
            button.focusReason = Qt.TabFocusReason;
    }
    // The control whose ring showed when the dialog opened. The popup gives the keys back to it
    // without the ring, which would leave a keyboard user on a control that shows no keys and
    // lets page-wide keys past it.
    property Item keysBefore: null
    onAboutToShow: {
        const focused = parent ? parent.Window.activeFocusItem : null;
        keysBefore = focused && focused.visualFocus ? focused : null;
    }
    onClosed: {
        // The popup has given the keys back already: only their reason is to change.
        if (keysBefore && keysBefore.activeFocus)
            keysBefore.focusReason = Qt.TabFocusReason;
        keysBefore = null;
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
