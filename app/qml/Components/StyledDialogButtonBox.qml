import QtQuick
import QtQuick.Controls
import Quorvale

// The button row of a StyledDialog: capsule buttons at the bottom right, the accepting one filled.
DialogButtonBox {
    alignment: Qt.AlignRight
    spacing: 8
    leftPadding: 20
    rightPadding: 20
    topPadding: 4
    bottomPadding: 18
    background: null
    delegate: CapsuleButton {
        prominent: DialogButtonBox.buttonRole === DialogButtonBox.AcceptRole
        tint: DialogButtonBox.buttonRole === DialogButtonBox.RejectRole ? Theme.textColor : Theme.accentColor
    }
}
