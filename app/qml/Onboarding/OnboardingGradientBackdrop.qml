import QtQuick
import QtQuick.Shapes
import Quorvale

// Three soft circles of the accent colour drifting slowly behind the first-run sheet; they stand
// still under reduced motion, and where the processor draws every frame.
Item {
    id: backdrop

    property color accent
    property bool prominent: true
    property bool reduceMotion: false
    property real phase: 0

    readonly property real strength: prominent ? 1 : 0.5

    clip: true
    Accessible.ignored: true

    WindowRendering {
        id: rendering
        window: backdrop.Window.window
    }

    SequentialAnimation on phase {
        objectName: "backdropDrift"
        running: !backdrop.reduceMotion && !rendering.isSoftware
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 11000; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 11000; easing.type: Easing.InOutQuad }
    }

    Repeater {
        model: [
            { tint: backdrop.accent, opacity: 0.2, size: 360, x: -150, y: -170, dx: 60, dy: 48 },
            { tint: backdrop.accent, opacity: 0.14, size: 300, x: 195, y: 150, dx: -54, dy: -42 },
            { tint: "#AF52DE", opacity: 0.1, size: 250, x: 150, y: -150, dx: -40, dy: 58 }
        ]
        // A soft-edged disc: the fill fades out towards the rim, like a heavy blur.
        Shape {
            required property var modelData
            readonly property real radius: modelData.size / 2 + 80
            width: radius * 2
            height: radius * 2
            opacity: modelData.opacity * backdrop.strength
            x: (backdrop.width - width) / 2 + modelData.x + modelData.dx * backdrop.phase
            y: (backdrop.height - height) / 2 + modelData.y + modelData.dy * backdrop.phase
            ShapePath {
                strokeWidth: -1
                fillGradient: RadialGradient {
                    centerX: radius; centerY: radius; centerRadius: radius
                    focalX: radius; focalY: radius
                    GradientStop { position: 0; color: modelData.tint }
                    GradientStop { position: 0.55; color: modelData.tint }
                    GradientStop { position: 1; color: "transparent" }
                }
                PathAngleArc { centerX: radius; centerY: radius; radiusX: radius; radiusY: radius; startAngle: 0; sweepAngle: 360 }
            }
        }
    }
}
