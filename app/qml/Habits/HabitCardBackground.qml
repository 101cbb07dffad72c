import QtQuick
import Quorvale

// The rounded card behind the habit panels' sections, with its faint inner border.
Rectangle {
    property real fillOpacity: 0.5

    radius: Theme.radius3xl
    color: Theme.withAlpha(Theme.raisedColor, fillOpacity)
    border.width: 1
    border.color: Theme.borderColor
}
