import QtQuick
import QtQuick.Shapes
import Quorvale

// The scene's ground: two soft hills in its ground colour, with a sun or, on a dark scene, a moon.
Item {
    id: hills

    property color ground
    property bool dark

    Rectangle {
        x: parent.width * 0.78
        y: parent.height * 0.08
        width: 38
        height: 38
        radius: width / 2
        color: hills.dark ? Theme.moonColor : Theme.sunColor
        opacity: hills.dark ? 0.85 : 0.9
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "transparent"
            fillColor: Theme.litShade(hills.ground)
            startX: 0
            startY: hills.height * 0.78
            PathQuad {
                x: hills.width
                y: hills.height * 0.84
                controlX: hills.width * 0.45
                controlY: hills.height * 0.62
            }
            PathLine {
                x: hills.width
                y: hills.height
            }
            PathLine {
                x: 0
                y: hills.height
            }
        }
        ShapePath {
            strokeColor: "transparent"
            fillColor: hills.ground
            startX: 0
            startY: hills.height * 0.9
            PathQuad {
                x: hills.width
                y: hills.height * 0.86
                controlX: hills.width * 0.6
                controlY: hills.height * 0.74
            }
            PathLine {
                x: hills.width
                y: hills.height
            }
            PathLine {
                x: 0
                y: hills.height
            }
        }
    }
}
