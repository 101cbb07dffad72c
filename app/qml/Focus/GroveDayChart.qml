import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Bars of focused minutes per day with a dashed line at the daily goal.
Item {
    id: chart

    property var days: []
    property real goalFraction: -1

    readonly property real plotHeight: height - 18

    Accessible.role: Accessible.Chart

    Row {
        anchors.fill: parent
        Repeater {
            model: chart.days
            Item {
                required property var modelData
                width: chart.width / Math.max(1, chart.days.length)
                height: chart.height
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.accessibleName

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: chart.plotHeight - height
                    width: parent.width * 0.55
                    height: Math.max(modelData.minutes > 0 ? 2 : 0, chart.plotHeight * modelData.fraction)
                    radius: 3
                    gradient: Gradient {
                        GradientStop {
                            position: 0
                            color: Theme.accentColor
                        }
                        GradientStop {
                            position: 1
                            color: Qt.alpha(Theme.accentColor, 0.55)
                        }
                    }
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    text: modelData.label
                    font.pixelSize: Math.round(10 * Theme.textScale)
                    color: Theme.secondaryTextColor
                }
            }
        }
    }
    Row {
        visible: chart.goalFraction >= 0
        y: chart.plotHeight * (1 - chart.goalFraction)
        spacing: 4
        Repeater {
            model: Math.floor(chart.width / 8)
            Rectangle {
                width: 4
                height: 1
                color: Theme.secondaryTextColor
            }
        }
    }
    Label {
        visible: chart.goalFraction >= 0
        anchors.right: parent.right
        y: chart.plotHeight * (1 - chart.goalFraction) - height - 2
        text: qsTr("Goal")
        font.pixelSize: Math.round(10 * Theme.textScale)
        color: Theme.secondaryTextColor
    }
}
