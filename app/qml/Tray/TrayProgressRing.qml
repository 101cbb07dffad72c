import QtQuick
import QtQuick.Shapes
import Quorvale

// A ring of the tray panel: a faint track, the arc of the progress from twelve o'clock (a round
// dot when empty) and a symbol in the middle.
Item {
    id: ring

    property real progress
    property color color
    property string glyph
    property real lineWidth: 5
    property real trackOpacity: 0.16
    property real glyphSize: Theme.symbolMd
    // Shown in place of the glyph when not empty.
    property string centreText
    property real minimumSweep: 0.0008
    property int duration: Theme.relaxedDuration

    readonly property real radius: (Math.min(width, height) - lineWidth) / 2
    property real shownProgress: Math.max(minimumSweep, Math.min(1, progress))

    implicitWidth: 50
    implicitHeight: 50
    Accessible.ignored: true

    Behavior on shownProgress {
        enabled: Theme.animationsEnabled

        NumberAnimation {
            duration: ring.duration
            easing.type: Easing.InOutQuad
        }
    }

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: Theme.withAlpha(ring.color, ring.trackOpacity)
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap

            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: ring.color
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: -90
                sweepAngle: 360 * ring.shownProgress
            }
        }
    }
    SymbolIcon {
        anchors.centerIn: parent
        visible: ring.centreText.length === 0
        name: ring.glyph
        size: ring.glyphSize
        color: ring.color
    }
    Text {
        anchors.centerIn: parent
        visible: ring.centreText.length > 0
        text: ring.centreText
        textFormat: Text.PlainText
        font.pixelSize: Theme.footnoteSize
        font.bold: true
        color: ring.color
    }
}
