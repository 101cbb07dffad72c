import QtQuick
import QtQuick.Controls
import Quorvale

// An on/off switch in the theme's colours: an accent track when on, a soft grey one when off.
Switch {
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
        implicitWidth: 34
        implicitHeight: 20
        radius: height / 2
        color: control.checked ? Theme.accentColor
                               : Theme.withAlpha(Theme.textColor, control.hovered ? Theme.hoveredChipOpacity : Theme.badgeOpacity)
        opacity: control.enabled ? 1 : 0.45

        FocusRing {
            shown: control.activeFocus
        }

        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: parent.height - 4
            height: width
            radius: width / 2
            color: Theme.onAccentColor

            Behavior on x {
                enabled: Theme.animationsEnabled

                NumberAnimation {
                    duration: Theme.fastDuration
                }
            }
        }
    }
    // The switch's own name says it: a reader meets no second, or empty, label inside.
    contentItem: Label {
        Accessible.ignored: true
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        verticalAlignment: Text.AlignVCenter
        color: control.enabled ? Theme.textColor : Theme.secondaryTextColor
    }
}
