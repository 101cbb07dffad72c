import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A text button drawn as a capsule, with an optional symbol before the text: filled with the tint
// when prominent, a soft wash of it otherwise.
AbstractButton {
    id: button

    property bool prominent: false
    property color tint: Theme.accentColor
    property string helpText
    property string symbol

    implicitWidth: Math.max(implicitContentWidth + leftPadding + rightPadding, 64)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: Theme.spacing3xl
    rightPadding: Theme.spacing3xl
    topPadding: Theme.spacingSm
    bottomPadding: Theme.spacingSm
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    font.pixelSize: Theme.bodySize
    font.weight: Font.DemiBold
    Accessible.name: text
    Accessible.description: helpText
    PlainToolTip {
        visible: button.hovered && button.helpText.length > 0
        text: button.helpText
    }

    // Centred as a whole in a button wider than its content; the text elides in a narrower one.
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        opacity: button.enabled ? 1 : 0.5

        RowLayout {
            id: row

            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: Theme.spacingSm

            // Made only for a button that has a symbol; most show text alone.
            Loader {
                active: button.symbol.length > 0
                visible: active
                sourceComponent: SymbolIcon {
                    name: button.symbol
                    size: Math.round(button.font.pixelSize * 0.9)
                    color: label.color
                }
            }
            Label {
                id: label

                Layout.fillWidth: true
                text: button.text
                textFormat: Text.PlainText
                font: button.font
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: button.prominent ? Theme.onAccentColor : button.tint
            }
        }
    }
    background: Rectangle {
        radius: height / 2
        color: button.prominent ? (button.pressed ? Theme.pressedShade(button.tint)
                                                  : button.hovered ? Theme.hoveredShade(button.tint) : button.tint)
                                : Theme.withAlpha(button.tint, button.pressed ? Theme.hoveredTintOpacity
                                                             : button.hovered ? Theme.tileOpacity : Theme.restingTintOpacity)
        opacity: button.enabled ? 1 : 0.45
    }
    FocusRing {}
}
