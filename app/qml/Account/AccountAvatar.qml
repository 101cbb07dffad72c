import QtQuick
import QtQuick.Controls
import Quorvale

// A round avatar with a person's initials on a gradient of their colour; decoration only.
Item {
    id: avatar

    property string initials
    property string colorHex: "4772FA"
    property real size: 46
    property bool dimmed: false

    readonly property color fill: "#" + colorHex

    implicitWidth: size
    implicitHeight: size + 1
    Accessible.ignored: true

    Rectangle {
        // The shadow of the fill colour, one point down.
        y: 1
        width: avatar.size
        height: avatar.size
        radius: width / 2
        color: Theme.withAlpha(avatar.fill, Theme.scrimOpacity)
    }
    Rectangle {
        width: avatar.size
        height: avatar.size
        radius: width / 2
        opacity: avatar.dimmed ? 0.85 : 1
        border.width: 1
        border.color: Theme.withAlpha(Theme.onAccentColor, Theme.trackOpacity)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Theme.litShade(avatar.fill)
            }
            GradientStop {
                position: 1
                color: avatar.fill
            }
        }

        Label {
            anchors.fill: parent
            // The name beside the avatar says who it is; a reader would only spell the letters.
            Accessible.ignored: true
            anchors.margins: Theme.spacing2xs
            text: avatar.initials.length > 0 ? avatar.initials : "?"
            textFormat: Text.PlainText
            color: Theme.onAccentColor
            font.pixelSize: Math.round(avatar.size * 0.4)
            font.weight: Font.DemiBold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(avatar.size * 0.24)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
