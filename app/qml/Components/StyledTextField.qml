import QtQuick
import QtQuick.Controls
import Quorvale

// A one-line text field in the theme's colours: a rounded soft well, outlined in the accent
// while it has the keys.
TextField {
    id: field

    leftPadding: Theme.spacingLg
    rightPadding: Theme.spacingLg
    topPadding: Theme.spacingSm
    bottomPadding: Theme.spacingSm
    font.pixelSize: Theme.bodySize
    color: Theme.textColor
    placeholderTextColor: Theme.secondaryTextColor
    selectionColor: Theme.accentColor
    selectedTextColor: Theme.onAccentColor

    background: Rectangle {
        implicitWidth: 160
        radius: Theme.radiusMd
        color: Theme.faintWash
        opacity: field.enabled ? 1 : 0.5
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.withAlpha(Theme.accentColor, Theme.focusedEdgeOpacity) : Theme.separatorColor
    }
}
