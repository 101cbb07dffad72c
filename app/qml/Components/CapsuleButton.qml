import QtQuick
import QtQuick.Controls
import Quorvale

// A text button drawn as a capsule: filled with the tint when prominent, a soft wash of it
// otherwise. Space, Enter and Return press it once it has focus.
AbstractButton {
    id: button

    property bool prominent: false
    property color tint: Theme.accentColor
    property string helpText

    implicitWidth: Math.max(implicitContentWidth + leftPadding + rightPadding, 64)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 16
    rightPadding: 16
    topPadding: 6
    bottomPadding: 6
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    font.pixelSize: Math.round(12.5 * Theme.textScale)
    font.weight: Font.DemiBold
    Accessible.name: text
    Accessible.description: helpText
    ToolTip.visible: hovered && helpText.length > 0
    ToolTip.delay: 600
    ToolTip.text: helpText
    Keys.onEnterPressed: clicked()
    Keys.onReturnPressed: clicked()

    contentItem: Label {
        text: button.text
        textFormat: Text.PlainText
        font: button.font
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.prominent ? "white" : button.tint
        opacity: button.enabled ? 1 : 0.5
    }
    background: Rectangle {
        radius: height / 2
        color: button.prominent ? Qt.darker(button.tint, button.pressed ? 1.2 : button.hovered ? 1.08 : 1)
                                : Qt.alpha(button.tint, button.pressed ? 0.2 : button.hovered ? 0.15 : 0.1)
        opacity: button.enabled ? 1 : 0.45
        border.width: button.visualFocus ? 2 : 0
        border.color: Qt.alpha(Theme.textColor, 0.5)
    }
}
