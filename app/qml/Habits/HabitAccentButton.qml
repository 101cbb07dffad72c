import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The prominent button of the Habits section: white text and symbol on the accent colour.
Button {
    id: button

    property string symbol
    property bool large: false

    Accessible.name: text
    padding: large ? Theme.spacingLg : Theme.spacingSm
    leftPadding: large ? Theme.spacing4xl : Theme.spacingXl
    rightPadding: large ? Theme.spacing4xl : Theme.spacingXl
    contentItem: RowLayout {
        spacing: Theme.spacingSm

        SymbolIcon {
            visible: button.symbol !== ""
            name: button.symbol
            size: button.large ? Theme.title3Size : Theme.calloutSize
            color: Theme.onAccentColor
        }
        Label {
            text: button.text
            font.pixelSize: button.large ? Theme.headlineSize : Theme.bodySize
            font.weight: Font.DemiBold
            color: Theme.onAccentColor
        }
    }
    background: Rectangle {
        radius: Theme.radiusMd
        color: button.down ? Theme.pressedShade(Theme.accentColor) : Theme.accentColor
        opacity: button.enabled ? 1 : 0.45
    }

    FocusRing {}
}
