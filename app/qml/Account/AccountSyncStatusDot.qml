import QtQuick
import Quorvale

// The sync status as a dot with a ring; while a pass runs the ring grows and fades, every 1.1 s.
Item {
    id: dot

    property color color
    property bool syncing: false

    implicitWidth: 13
    implicitHeight: 13
    Accessible.ignored: true

    Rectangle {
        id: ring

        anchors.centerIn: parent
        width: 13
        height: 13
        radius: width / 2
        color: "transparent"
        border.width: 4
        border.color: Theme.withAlpha(dot.color, Theme.tintedEdgeOpacity)
        scale: dot.syncing && !Theme.animationsEnabled ? 1.9 : 1
        opacity: dot.syncing && !Theme.animationsEnabled ? 0 : 0.9

        ParallelAnimation {
            running: dot.syncing && Theme.animationsEnabled && dot.visible
            loops: Animation.Infinite
            onStopped: {
                ring.scale = Qt.binding(() => dot.syncing && !Theme.animationsEnabled ? 1.9 : 1)
                ring.opacity = Qt.binding(() => dot.syncing && !Theme.animationsEnabled ? 0 : 0.9)
            }

            NumberAnimation {
                target: ring
                property: "scale"
                from: 1
                to: 1.9
                duration: Theme.pulseDuration
                easing.type: Easing.OutQuad
            }
            NumberAnimation {
                target: ring
                property: "opacity"
                from: 0.9
                to: 0
                duration: Theme.pulseDuration
                easing.type: Easing.OutQuad
            }
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: Theme.frameColourDot
        height: Theme.frameColourDot
        radius: width / 2
        color: dot.color
    }
}
