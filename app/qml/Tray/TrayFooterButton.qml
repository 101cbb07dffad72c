import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A footer button of the tray panel: a symbol with an optional title in the footer's secondary
// colour, over a wash while hovered or pressed.
AbstractButton {
    id: button

    property string symbol
    property real symbolSize: Theme.subheadlineSize
    property string toolTip

    focusPolicy: Qt.StrongFocus
    leftPadding: Theme.spacingMd
    rightPadding: Theme.spacingMd
    topPadding: Theme.spacingXs
    bottomPadding: Theme.spacingXs
    Accessible.name: text
    Accessible.role: Accessible.Button

    background: Rectangle {
        radius: Theme.radiusMd
        color: button.pressed ? Theme.strongWash : Theme.withAlpha(Theme.textColor, button.hovered ? Theme.lightWashOpacity : 0)

        Behavior on color {
            enabled: Theme.animationsEnabled

            ColorAnimation {
                duration: Theme.fastDuration
                easing.type: Easing.OutQuad
            }
        }
    }
    contentItem: RowLayout {
        spacing: Theme.spacingXs

        SymbolIcon {
            name: button.symbol
            size: button.symbolSize
            color: Theme.secondaryTextColor
        }
        SecondaryText {
            visible: button.text.length > 0
            text: button.text
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.Medium
        }
    }
    FocusRing {}
    PlainToolTip {
        visible: button.hovered && button.toolTip.length > 0
        text: button.toolTip
    }
}
