import QtQuick
import Quorvale

// The rounded card behind the habit panels' sections, with its faint inner border.
Rectangle {
    property real fillOpacity: 0.5

    radius: Theme.radius3xl
    color: Qt.rgba(Theme.raisedColor.r, Theme.raisedColor.g, Theme.raisedColor.b, fillOpacity)
    border.width: 1
    border.color: Qt.rgba(Theme.textColor.r, Theme.textColor.g, Theme.textColor.b, 0.06)
}
