import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The statistics page: tiles, minutes per day, time by subject and project, the focus goals,
// this week against the last, the streak shields and the achievements.
ScrollView {
    id: page
    objectName: "statsPage"

    contentWidth: availableWidth

    GroveStatsController {
        id: stats
    }
    GroveAchievementsController {
        id: closingCards
    }

    ColumnLayout {
        width: Math.min(880, page.availableWidth - 48)
        x: (page.availableWidth - width) / 2
        spacing: Theme.spacing2xl

        Item {
            implicitHeight: 6
        }
        EqualCellsRow {
            id: tiles

            Layout.fillWidth: true
            spacing: Theme.spacing2xl
            model: stats.tiles
            delegate: GroveCard {
                required property var modelData
                width: tiles.cellWidth
                Accessible.name: qsTr("%1: %2").arg(modelData.label).arg(modelData.value)
                ColumnLayout {
                    spacing: Theme.spacingSm
                    Row {
                        spacing: Theme.spacingSm
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: modelData.icon
                            size: Theme.subheadlineSize
                            color: modelData.tint.valid ? modelData.tint : Theme.accentColor
                        }
                        SecondaryText {
                            text: modelData.label
                            font.weight: Font.Medium
                        }
                    }
                    Label {
                        text: modelData.value
                        font.pixelSize: Theme.largeTitleSize
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
        GroveCard {
            Layout.fillWidth: true
            padding: Theme.spacing4xl
            ColumnLayout {
                width: parent.width
                spacing: Theme.spacingXl
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        text: qsTr("Daily Focus")
                        font.pixelSize: Theme.calloutSize
                        font.weight: Font.DemiBold
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    SegmentedControl {
                        Layout.preferredWidth: Math.max(220, implicitWidth)
                        Accessible.name: qsTr("Chart range")
                        model: stats.rangeChoices
                        textRole: "label"
                        currentIndex: stats.rangeIndex
                        onActivated: index => stats.rangeIndex = index
                    }
                }
                GroveDayChart {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 180
                    days: stats.days
                    valueMarks: stats.valueMarks
                    goalFraction: stats.goalFraction
                    Accessible.name: stats.chartAccessibleName
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing2xl
            GroveBreakdownCard {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                title: qsTr("By Subject")
                icon: "text.book.closed"
                slices: stats.subjects
                emptyHint: qsTr("Add a subject on the Timer tab to group your focus time.")
            }
            GroveBreakdownCard {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                title: qsTr("By Project")
                icon: "folder"
                slices: stats.projects
                emptyHint: qsTr("Link sessions to a project to see time per project.")
            }
        }
        RowLayout {
            visible: stats.hasProfile
            Layout.fillWidth: true
            spacing: Theme.spacing2xl
            GroveGoalCard {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                daily: true
                minutesDone: stats.minutesToday
            }
            GroveGoalCard {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                daily: false
                minutesDone: stats.minutesThisWeek
            }
        }
        GroveCard {
            Layout.fillWidth: true
            padding: Theme.spacing4xl
            ColumnLayout {
                width: parent.width
                spacing: Theme.spacing2xl
                Label {
                    text: qsTr("This Week")
                    font.pixelSize: Theme.calloutSize
                    font.weight: Font.DemiBold
                }
                // The columns stand in a positioner: a layout would keep freed columns until its next pass.
                Row {
                    spacing: Theme.spacing7xl
                    Repeater {
                        model: stats.weekColumns
                        ColumnLayout {
                            required property var modelData
                            Layout.alignment: Qt.AlignTop
                            spacing: Theme.spacingXs
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.accessibleName
                            Label {
                                text: modelData.value
                                font.pixelSize: Theme.titleSize
                                font.weight: Font.DemiBold
                            }
                            Row {
                                spacing: Theme.spacingSm
                                SecondaryText {
                                    text: modelData.label
                                    font.weight: Font.Medium
                                }
                                Row {
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: Theme.spacing2xs
                                    readonly property color tint: modelData.deltaSign > 0 ? Theme.successColor
                                        : modelData.deltaSign < 0 ? Theme.destructiveColor : Theme.secondaryTextColor
                                    SymbolIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: modelData.deltaSymbol
                                        size: Theme.tinySize
                                        color: parent.tint
                                    }
                                    Label {
                                        text: modelData.deltaText
                                        font.pixelSize: Theme.captionSize
                                        font.weight: Font.DemiBold
                                        color: parent.tint
                                    }
                                }
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.alignment: Qt.AlignTop
                        spacing: Theme.spacingXs
                        Label {
                            text: stats.bestDayName
                            font.pixelSize: Theme.titleSize
                            font.weight: Font.DemiBold
                        }
                        Row {
                            spacing: Theme.spacingSm
                            SecondaryText {
                                text: qsTr("Best day")
                                font.weight: Font.Medium
                            }
                            Label {
                                text: stats.bestDayMinutes
                                font.pixelSize: Theme.captionSize
                                font.weight: Font.DemiBold
                                color: Theme.accentColor
                            }
                        }
                    }
                }
                SecondaryText {
                    text: stats.lastWeekLine
                }
            }
        }
        GroveStreakProtectionRow {
            Layout.fillWidth: true
            awards: closingCards
        }
        GroveAchievementsCard {
            Layout.fillWidth: true
            awards: closingCards
        }
        Item {
            implicitHeight: 6
        }
    }
}
