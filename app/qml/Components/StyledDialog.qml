import QtQuick
import QtQuick.Controls
import Quorvale

// A modal dialog on a raised rounded panel with its title on top, over a soft dim. Standard
// buttons, or a StyledDialogButtonBox given as footer, sit at the bottom right.
Dialog {
    id: dialog

    parent: Overlay.overlay
    anchors.centerIn: parent
    padding: 20
    topPadding: title.length > 0 ? 12 : padding
    modal: true

    FocusTrap.enabled: true

    Overlay.modal: SheetDimmer {}
    background: Rectangle {
        radius: 12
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
        topPadding: 18
        font.pixelSize: Math.round(15 * Theme.textScale)
        font.weight: Font.DemiBold
        color: Theme.textColor
    }
    footer: StyledDialogButtonBox {
        visible: count > 0
    }
}
