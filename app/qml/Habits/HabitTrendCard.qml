import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// "Weekly Trend": the last twelve weeks as bars, with the goal rule and the legend.
HabitCardBackground {
    id: trendCard

    property QtObject habit
    property HabitDetailController details
    readonly property color habitColor: Habits.habitColor(habit ? habit.colorHex : "")

    implicitHeight: layout.implicitHeight + Theme.spacing4xl * 2

    ColumnLayout {
        id: layout

        anchors.fill: parent
        anchors.margins: Theme.spacing4xl
        spacing: Theme.spacing2xl

        RowLayout {
            Layout.fillWidth: true

            TitleText {
                text: qsTr("Weekly Trend")
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item {
                Layout.fillWidth: true
            }
            // A note of the page, heard in it, not with each coming in.
            SecondaryText {
                text: trendCard.details ? trendCard.details.trendRule : ""
                Accessible.role: Accessible.Paragraph
                Accessible.name: text
            }
        }
        HabitTrendChart {
            Layout.fillWidth: true
            Layout.preferredHeight: 132
            habit: trendCard.habit
            textColor: Theme.textColor
            secondaryTextColor: Theme.secondaryTextColor
            colorBlindFriendly: Theme.colorBlindFriendly
            Accessible.role: Accessible.Chart
            Accessible.name: qsTr("Weekly completion over the last 12 weeks")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing2xl
            Accessible.role: Accessible.Paragraph
            Accessible.name: trendCard.details ? trendCard.details.trendAccessibilityLabel : ""

            Repeater {
                model: [{
                        "label": qsTr("Goal met"),
                        "opacity": 1
                    }, {
                        "label": qsTr("Missed"),
                        "opacity": 0.28
                    }]

                RowLayout {
                    required property var modelData

                    spacing: Theme.spacingXs

                    Rectangle {
                        implicitWidth: Theme.frameColourDot
                        implicitHeight: Theme.frameColourDot
                        radius: Theme.radiusXs
                        color: Theme.withAlpha(trendCard.habitColor, modelData.opacity)
                    }
                    CaptionText {
                        text: modelData.label
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
            CaptionText {
                text: trendCard.details ? trendCard.details.trendLegend : ""
                font.weight: Font.Medium
            }
        }
    }
}
