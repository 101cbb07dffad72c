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
    // The corner radius of the sheet behind; the discs keep inside its rounded outline.
    property real radius: 0

    readonly property real strength: prominent ? 1 : 0.5

    Accessible.ignored: true

    WindowRendering {
        id: rendering
        window: backdrop.Window.window
    }

    SequentialAnimation on phase {
        objectName: "backdropDrift"
        running: !backdrop.reduceMotion && !rendering.isSoftware
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: Theme.driftDuration; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: Theme.driftDuration; easing.type: Easing.InOutQuad }
    }

    Repeater {
        model: [
            { tint: backdrop.accent, opacity: 0.2, size: 360, x: -150, y: -170, dx: 60, dy: 48 },
            { tint: backdrop.accent, opacity: 0.14, size: 300, x: 195, y: 150, dx: -54, dy: -42 },
            { tint: Theme.glowColor, opacity: 0.1, size: 250, x: 150, y: -150, dx: -40, dy: 58 }
        ]
        // A soft-edged disc: the fill fades out towards the rim, like a heavy blur. Each disc fills
        // the sheet's rounded outline, so it never paints over the sheet's corners.
        Shape {
            required property var modelData
            readonly property real discRadius: modelData.size / 2 + 80
            readonly property real discX: backdrop.width / 2 + modelData.x + modelData.dx * backdrop.phase
            readonly property real discY: backdrop.height / 2 + modelData.y + modelData.dy * backdrop.phase
            readonly property real r: Math.min(backdrop.radius, width / 2, height / 2)
            anchors.fill: parent
            opacity: modelData.opacity * backdrop.strength
            ShapePath {
                strokeWidth: -1
                fillGradient: RadialGradient {
                    centerX: discX; centerY: discY; centerRadius: discRadius
                    focalX: discX; focalY: discY
                    GradientStop { position: 0; color: modelData.tint }
                    GradientStop { position: 0.55; color: modelData.tint }
                    GradientStop { position: 1; color: "transparent" }
                }
                startX: r; startY: 0
                PathLine { x: width - r; y: 0 }
                PathArc { x: width; y: r; radiusX: r; radiusY: r }
                PathLine { x: width; y: height - r }
                PathArc { x: width - r; y: height; radiusX: r; radiusY: r }
                PathLine { x: r; y: height }
                PathArc { x: 0; y: height - r; radiusX: r; radiusY: r }
                PathLine { x: 0; y: r }
                PathArc { x: r; y: 0; radiusX: r; radiusY: r }
            }
        }
    }
}
