import QtQuick
import QtQuick.Controls
import Quorvale

// A check box in the theme's colours: a rounded square, filled with the accent and ticked when
// checked.
CheckBox {
    id: control

    property string helpText

    hoverEnabled: true
    padding: Theme.spacing2xs
    spacing: Theme.spacingMd
    font.pixelSize: Theme.subheadlineSize
    Accessible.name: text.length > 0 ? text : helpText
    PlainToolTip {
        visible: control.hovered && control.helpText.length > 0
        text: control.helpText
    }

    indicator: Rectangle {
        x: control.text.length > 0 ? control.leftPadding : (control.width - width) / 2
        y: (control.height - height) / 2
        implicitWidth: Theme.frameCheck
        implicitHeight: Theme.frameCheck
        radius: Theme.radiusSm
        color: control.checked ? Theme.accentColor : Theme.raisedColor
        border.width: 1
        border.color: control.checked ? Theme.accentColor
                                      : Theme.withAlpha(Theme.textColor, control.hovered ? Theme.mutedOpacity : Theme.softEdgeOpacity)
        opacity: control.enabled ? 1 : 0.45

        FocusRing {
            shown: control.activeFocus
        }

        SymbolIcon {
            anchors.centerIn: parent
            visible: control.checked
            name: "checkmark"
            size: Theme.symbolSm
            color: Theme.onAccentColor
        }
    }
    contentItem: Label {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        verticalAlignment: Text.AlignVCenter
        color: control.enabled ? Theme.textColor : Theme.secondaryTextColor
    }
}
