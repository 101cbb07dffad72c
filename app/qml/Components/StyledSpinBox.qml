import QtQuick
import QtQuick.Controls
import Quorvale

// A number field in the theme's colours: the value in a rounded soft well, as StyledTextField
// draws one, with small up and down chevrons stacked at its end.
SpinBox {
    id: control

    // One of the two chevrons; an inline component sees none of the ids around it.
    component Step: Rectangle {
        required property bool pressed
        required property bool hovered
        property alias symbol: chevron.name

        implicitWidth: 18
        radius: Theme.radiusSm
        color: pressed ? Theme.withAlpha(Theme.textColor, Theme.badgeOpacity) : hovered ? Theme.hoverWash : "transparent"

        SymbolIcon {
            id: chevron

            anchors.centerIn: parent
            size: Theme.symbolXs
            color: Theme.secondaryTextColor
            opacity: parent.enabled ? 1 : 0.5
        }
    }

    implicitWidth: Math.max(64, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 28
    leftPadding: Theme.spacingMd
    rightPadding: Theme.spacingMd + up.indicator.width
    hoverEnabled: true
    font.pixelSize: Theme.bodySize

    contentItem: TextInput {
        text: control.displayText
        font: control.font
        color: Theme.textColor
        selectionColor: Theme.accentColor
        selectedTextColor: Theme.onAccentColor
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter
        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: control.inputMethodHints
    }
    up.indicator: Step {
        x: control.width - width - 3
        y: 3
        height: control.height / 2 - 3
        pressed: control.up.pressed
        hovered: control.up.hovered
        symbol: "chevron.up"
    }
    down.indicator: Step {
        x: control.width - width - 3
        y: control.height / 2
        height: control.height / 2 - 3
        pressed: control.down.pressed
        hovered: control.down.hovered
        symbol: "chevron.down"
    }
    background: Rectangle {
        radius: Theme.radiusMd
        color: Theme.faintWash
        opacity: control.enabled ? 1 : 0.5
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? Theme.withAlpha(Theme.accentColor, Theme.focusedEdgeOpacity) : Theme.separatorColor
    }
}
