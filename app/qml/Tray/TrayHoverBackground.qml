import QtQuick
import Quorvale

// The wash behind a hovered row of the tray panel.
Rectangle {
    property bool hovered
    property real washOpacity: 0.06

    color: Theme.withAlpha(Theme.textColor, hovered ? washOpacity : 0)

    Behavior on color {
        enabled: Theme.animationsEnabled

        ColorAnimation {
            duration: Theme.fastDuration
            easing.type: Easing.OutQuad
        }
    }
}
