import QtQuick
import QtQuick.Controls
import Quorvale

// The sync status as a small coloured dot, explained by its tooltip.
Item {
    implicitWidth: 38
    implicitHeight: 15
    Accessible.role: Accessible.Indicator
    Accessible.name: SyncDot.accessibleLabel

    Rectangle {
        anchors.centerIn: parent
        width: Theme.frameDot
        height: Theme.frameDot
        radius: width / 2
        color: SyncDot.color
    }

    HoverHandler {
        id: hover
    }

    PlainToolTip {
        visible: hover.hovered
        text: SyncDot.helpText
    }
}
