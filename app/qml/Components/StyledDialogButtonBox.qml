import QtQuick
import QtQuick.Controls
import Quorvale

// The button row of a StyledDialog: capsule buttons at the bottom right, the accepting one filled.
DialogButtonBox {
    alignment: Qt.AlignRight
    spacing: Theme.spacingMd
    leftPadding: Theme.spacing5xl
    rightPadding: Theme.spacing5xl
    topPadding: Theme.spacingXs
    bottomPadding: Theme.spacing4xl
    background: null
    delegate: CapsuleButton {
        prominent: DialogButtonBox.buttonRole === DialogButtonBox.AcceptRole
        tint: DialogButtonBox.buttonRole === DialogButtonBox.RejectRole ? Theme.textColor : Theme.accentColor
    }
}
