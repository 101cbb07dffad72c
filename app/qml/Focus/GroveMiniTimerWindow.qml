import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Quorvale

// The floating mini timer: the growing plant in a small ring, the time left, a subtitle, and
// play or pause and give-up buttons; drag it anywhere by its background. Where the desktop keeps it
// above Quorvale's windows only, a line under them says so.
Window {
    id: panel

    width: 260
    height: timerRow.height + (placeNote.visible ? placeNote.implicitHeight + Theme.spacingXl : 0)
    color: "transparent"
    title: qsTr("Focus timer")

    GroveTimerController {
        id: timer
    }
    GroveMiniTimerController {
        id: mini
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius3xl
        color: Theme.raisedColor
        border.color: Theme.borderColor

        DragHandler {
            target: null
            onActiveChanged: if (active) panel.startSystemMove()
        }

        RowLayout {
            id: timerRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 84
            anchors.leftMargin: Theme.spacing2xl
            anchors.rightMargin: Theme.spacing2xl
            spacing: Theme.spacingXl

            Item {
                implicitWidth: 46
                implicitHeight: 46
                Accessible.ignored: true

                Shape {
                    anchors.fill: parent
                    ShapePath {
                        strokeColor: Theme.withAlpha(timer.modeColor, Theme.trackOpacity)
                        strokeWidth: 4
                        fillColor: "transparent"
                        PathAngleArc {
                            centerX: 23
                            centerY: 23
                            radiusX: 21
                            radiusY: 21
                            sweepAngle: 360
                        }
                    }
                    ShapePath {
                        strokeColor: timer.modeColor
                        strokeWidth: 4
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        PathAngleArc {
                            centerX: 23
                            centerY: 23
                            radiusX: 21
                            radiusY: 21
                            startAngle: -90
                            sweepAngle: 360 * mini.arcProgress
                        }
                    }
                }
                PlantArtView {
                    visible: !timer.isBreak
                    anchors.centerIn: parent
                    width: 30
                    height: 30
                    speciesID: timer.plantID
                    stage: timer.stage
                }
                SymbolIcon {
                    visible: timer.isBreak
                    anchors.centerIn: parent
                    name: "cup.and.saucer.fill"
                    size: Theme.symbolMd
                    color: timer.modeColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: mini.textsAccessibleName

                Label {
                    text: timer.remainingLabel
                    font.pixelSize: Theme.pageTitleSize
                    font.weight: Font.DemiBold
                }
                SecondaryText {
                    Layout.fillWidth: true
                    text: mini.subtitle
                    elide: Text.ElideRight
                    font.weight: Font.Medium
                }
            }
            GroveRoundButton {
                objectName: "playButton"
                symbol: timer.primarySymbol
                symbolSize: Theme.symbolSm
                symbolColor: timer.modeColor
                fill: Theme.withAlpha(timer.modeColor, Theme.washOpacity)
                helpText: mini.playHelp
                Accessible.name: mini.playAccessibleName
                onClicked: mini.togglePlayback()
            }
            GroveRoundButton {
                objectName: "giveUpButton"
                symbol: "xmark"
                symbolSize: Theme.symbolXs
                symbolColor: mini.confirmingGiveUp ? Theme.onAccentColor : Theme.secondaryTextColor
                fill: mini.confirmingGiveUp ? Theme.destructiveColor : Theme.faintWash
                helpText: mini.giveUpHelp
                Accessible.name: mini.giveUpAccessibleName
                onClicked: mini.tapGiveUp()
            }
        }
        SecondaryText {
            id: placeNote
            objectName: "miniTimerPlaceNote"
            visible: mini.placeNote.length > 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: timerRow.bottom
            anchors.leftMargin: Theme.spacing2xl
            anchors.rightMargin: Theme.spacing2xl
            text: mini.placeNote
            wrapMode: Text.WordWrap
        }
    }
}
