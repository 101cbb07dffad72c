import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Quorvale

// The timer's ring: a track, the arc of the session done in the mode's colour, and in the middle
// the growing plant (a cup during breaks), the time left, the linked task and the growth hint.
Item {
    id: ring

    required property GroveTimerController timer

    // Follows the engine's progress smoothly.
    property real shownProgress: timer.arcProgress

    Behavior on shownProgress {
        enabled: Theme.animationsEnabled
        NumberAnimation {
            duration: Theme.slowDuration
        }
    }

    implicitWidth: 300
    implicitHeight: 300
    Accessible.role: Accessible.Grouping
    Accessible.name: ring.timer.ringAccessibleName
    Accessible.description: ring.timer.ringAccessibleDescription

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: Theme.borderColor
            strokeWidth: 11
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: 150
                centerY: 150
                radiusX: 144.5
                radiusY: 144.5
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: ring.timer.modeColor
            strokeWidth: 11
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: 150
                centerY: 150
                radiusX: 144.5
                radiusY: 144.5
                startAngle: -90
                sweepAngle: 360 * ring.shownProgress
            }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 60
        spacing: Theme.spacingMd

        PlantArtView {
            visible: !ring.timer.isBreak
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 132
            Layout.preferredHeight: 132
            speciesID: ring.timer.plantID
            stage: ring.timer.stage
            Accessible.name: ring.timer.plantAccessibleName
        }
        SymbolIcon {
            visible: ring.timer.isBreak
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 66
            name: "cup.and.saucer.fill"
            size: Theme.symbol4xl
            color: Theme.withAlpha(ring.timer.modeColor, Theme.nearlyOpaqueOpacity)
        }
        Label {
            objectName: "remainingLabel"
            Layout.alignment: Qt.AlignHCenter
            text: ring.timer.remainingLabel
            font.pixelSize: Theme.timerDigitsSize
            font.weight: Font.Light
        }
        // As wide as the title needs, up to its limit, so a short title sits centred too.
        RowLayout {
            objectName: "linkedTaskRow"
            visible: ring.timer.showsLinkedTask
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: false
            Layout.maximumWidth: 190
            spacing: Theme.spacingXs
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Focusing on %1").arg(ring.timer.linkedTaskTitle)

            SymbolIcon {
                name: "scope"
                size: Theme.captionSize
                color: Theme.accentColor
            }
            Label {
                objectName: "linkedTaskLabel"
                Layout.fillWidth: true
                text: ring.timer.linkedTaskTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.subheadlineSize
                color: Theme.accentColor
            }
        }
        SecondaryText {
            visible: ring.timer.showsGrowthHint
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 190
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: ring.timer.growthHint
            font.pixelSize: Theme.subheadlineSize
            // The ring's description says it.
            Accessible.ignored: true
        }
    }
}
