import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Quorvale

// Progress against the daily or weekly focus goal as a ring with a percentage, and a stepper
// that changes the goal in place.
GroveCard {
    id: card

    property alias daily: goal.daily
    property alias minutesDone: goal.minutesDone

    padding: Theme.spacing3xl
    Accessible.role: Accessible.Grouping
    Accessible.name: goal.accessibleName

    GroveGoalController {
        id: goal
    }

    RowLayout {
        width: parent.width
        spacing: Theme.spacing3xl

        Item {
            id: ring

            property real shown: goal.ringFraction

            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            Accessible.ignored: true

            Behavior on shown {
                enabled: Theme.animationsEnabled
                NumberAnimation {
                    duration: Theme.slowDuration
                    easing.type: Easing.InOutQuad
                }
            }

            Shape {
                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4

                ShapePath {
                    strokeColor: Theme.accentWash
                    strokeWidth: 7
                    fillColor: "transparent"
                    PathAngleArc {
                        centerX: 32
                        centerY: 32
                        radiusX: 28.5
                        radiusY: 28.5
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
                ShapePath {
                    strokeColor: Theme.accentColor
                    strokeWidth: 7
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        centerX: 32
                        centerY: 32
                        radiusX: 28.5
                        radiusY: 28.5
                        startAngle: -90
                        sweepAngle: 360 * ring.shown
                    }
                }
            }
            Label {
                anchors.centerIn: parent
                text: goal.centreText
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
            }
        }
        ColumnLayout {
            spacing: Theme.spacingXs

            Label {
                text: goal.title
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
            }
            SecondaryText {
                objectName: card.daily ? "dailyGoalProgress" : "weeklyGoalProgress"
                text: goal.progressLine
                font.pixelSize: Theme.subheadlineSize
            }
            GroveStepper {
                objectName: card.daily ? "dailyGoalStepper" : "weeklyGoalStepper"
                label: goal.stepperLabel
                value: goal.goal
                maximumValue: goal.maximum
                stepSize: goal.step
                canIncrease: goal.canIncrease
                canDecrease: goal.canDecrease
                Accessible.name: goal.stepperAccessibleName
                onIncrease: goal.increase()
                onDecrease: goal.decrease()
            }
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
