import QtQuick
import Quorvale

// The wash behind a hovered row of the tray panel.
Rectangle {
    property bool hovered

    // Faded out rather than switched to transparent, so the fade keeps the wash's hue.
    color: Theme.withAlpha(Theme.hoverWash, hovered ? 1 : 0)

    Behavior on color {
        enabled: Theme.animationsEnabled

        ColorAnimation {
            duration: Theme.fastDuration
            easing.type: Easing.OutQuad
        }
    }
}
