import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Bars of focused minutes per day over faint grid lines, the minutes axis at the trailing edge,
// with a dashed line at the daily goal.
Item {
    id: chart

    property var days: []
    property var valueMarks: []
    property real goalFraction: -1

    // Room above the top mark for its label, below the bars for the day labels.
    readonly property real plotTop: Math.ceil(axisMetrics.height / 2)
    readonly property real plotHeight: height - plotTop - dayLabelHeight
    readonly property real plotWidth: width - axisWidth
    readonly property real dayLabelHeight: Math.ceil(axisMetrics.height) + 4
    readonly property real axisWidth: Math.ceil(axisMetrics.width) + 8
    readonly property real dayWidth: plotWidth / Math.max(1, days.length)

    function yOf(fraction) {
        return plotTop + plotHeight * (1 - fraction);
    }

    Accessible.role: Accessible.Chart

    TextMetrics {
        id: axisMetrics

        font.pixelSize: Theme.captionSize
        text: chart.valueMarks.length > 0 ? chart.valueMarks[chart.valueMarks.length - 1].label : ""
    }

    // The value axis: a grid line and a label per mark.
    Repeater {
        model: chart.valueMarks

        Item {
            required property var modelData

            Rectangle {
                x: 0
                y: chart.yOf(modelData.fraction)
                width: chart.plotWidth
                height: 1
                color: Theme.faintWash
            }
            CaptionText {
                objectName: "chartValueLabel"
                x: chart.plotWidth + 6
                y: chart.yOf(modelData.fraction) - height / 2
                text: modelData.label
            }
        }
    }
    Row {
        x: 0
        width: chart.plotWidth
        height: chart.height

        Repeater {
            model: chart.days

            Item {
                required property var modelData

                width: chart.dayWidth
                height: chart.height
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.accessibleName

                // A labelled day has a grid line through its bar.
                Rectangle {
                    visible: modelData.label !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: chart.plotTop
                    width: 1
                    height: chart.plotHeight
                    color: Theme.faintWash
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: chart.plotTop + chart.plotHeight - height
                    width: parent.width * 0.55
                    height: Math.max(modelData.minutes > 0 ? 2 : 0, chart.plotHeight * modelData.fraction)
                    radius: Theme.radiusSm
                    gradient: Gradient {
                        GradientStop {
                            position: 0
                            color: Theme.accentColor
                        }
                        GradientStop {
                            position: 1
                            color: Theme.withAlpha(Theme.accentColor, Theme.markOpacity)
                        }
                    }
                }
                CaptionText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    text: modelData.label
                }
            }
        }
    }
    Row {
        visible: chart.goalFraction >= 0
        y: chart.yOf(chart.goalFraction)
        spacing: Theme.spacingXs

        Repeater {
            model: Math.max(0, Math.floor(chart.plotWidth / 8))

            Rectangle {
                width: 4
                height: 1
                color: Theme.secondaryTextColor
            }
        }
    }
    CaptionText {
        // Above its line, or below it where the line runs along the top.
        readonly property real above: chart.yOf(chart.goalFraction) - height - 2

        visible: chart.goalFraction >= 0
        x: chart.plotWidth - width - 4
        y: above >= 0 ? above : chart.yOf(chart.goalFraction) + 3
        text: qsTr("Goal")
    }
}
