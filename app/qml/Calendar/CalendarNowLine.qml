import QtQuick
import Quorvale

// The current time of day on today's column: a red dot on the column's edge and a red line
// across it. It takes no clicks.
Item {
    id: line

    implicitHeight: 7

    Rectangle {
        id: dot

        x: -3
        width: Theme.frameDot
        height: Theme.frameDot
        radius: width / 2
        color: Theme.destructiveColor
    }
    Rectangle {
        anchors.left: dot.right
        anchors.right: parent.right
        anchors.verticalCenter: dot.verticalCenter
        height: 1.5
        color: Theme.destructiveColor
    }
}
