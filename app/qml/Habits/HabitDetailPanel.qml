import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Everything about the selected habit: header, statistic cards, weekly trend, month heat map and
// history. It writes nothing itself; day gestures and Edit go to the section.
ScrollView {
    id: panel

    property QtObject habit
    readonly property color habitColor: Habits.habitColor(habit ? habit.colorHex : "")

    contentWidth: availableWidth
    clip: true

    HabitDetailController {
        id: details

        habit: panel.habit
    }
    // The heat map below the fold comes into sight when Tab reaches it.
    FocusScroller {
        flickable: panel.contentItem
    }

    Shortcut {
        sequences: ["Ctrl+E"]
        enabled: panel.habit !== null && !Habits.editor.isOpen
        onActivated: Habits.edit(panel.habit)
    }

    Item {
        width: panel.availableWidth
        implicitHeight: column.implicitHeight + Theme.spacing7xl * 2

        ColumnLayout {
            id: column

            x: Math.max(28, (parent.width - Math.min(parent.width, 640)) / 2 + 28)
            y: 28
            width: Math.min(parent.width, 640) - 56
            spacing: Theme.spacing5xl

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing3xl

                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 60
                    implicitHeight: 60
                    radius: width / 2
                    color: Theme.withAlpha(panel.habitColor, Theme.badgeOpacity)

                    SymbolIcon {
                        anchors.centerIn: parent
                        name: panel.habit ? panel.habit.icon : ""
                        size: Theme.symbol3xl
                        color: panel.habitColor
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacingSm

                    RowLayout {
                        spacing: Theme.spacingMd

                        BodyText {
                            Layout.fillWidth: true
                            Layout.maximumWidth: implicitWidth
                            objectName: "detailName"
                            text: panel.habit ? panel.habit.name : ""
                            elide: Text.ElideRight
                            font.pixelSize: Theme.displaySize
                            font.bold: true
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        HabitBadge {
                            visible: panel.habit !== null && panel.habit.isShared
                            symbol: "person.2.fill"
                            text: qsTr("Shared")
                            tint: Theme.accentColor
                        }
                        HabitBadge {
                            visible: panel.habit !== null && panel.habit.isArchived
                            text: qsTr("Archived")
                            tint: Theme.secondaryTextColor
                        }
                    }
                    RowLayout {
                        spacing: Theme.spacingXs

                        SymbolIcon {
                            name: "flame.fill"
                            size: Theme.calloutSize
                            color: details.hasStreak ? Theme.streakColor : Theme.secondaryTextColor
                            opacity: details.hasStreak ? 1 : 0.5
                        }
                        SecondaryText {
                            objectName: "detailStreak"
                            text: details.streakText
                            font.pixelSize: Theme.bodySize
                            Accessible.role: Accessible.Paragraph
                            Accessible.name: text
                        }
                    }
                    SecondaryText {
                        objectName: "detailSchedule"
                        Layout.fillWidth: true
                        text: details.goalText
                        wrapMode: Text.Wrap
                        opacity: 0.8
                        Accessible.role: Accessible.Paragraph
                        Accessible.name: text
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spacing2xs
                        spacing: Theme.spacingSm
                        visible: details.reminderLabels.length > 0

                        Repeater {
                            model: details.reminderLabels

                            HabitBadge {
                                required property string modelData

                                symbol: "bell.fill"
                                text: modelData
                                tint: panel.habitColor
                                Accessible.name: qsTr("Reminder at %1").arg(modelData)
                            }
                        }
                    }
                }
                CapsuleButton {
                    Layout.alignment: Qt.AlignTop
                    text: qsTr("Edit")
                    helpText: qsTr("Edit this habit (Ctrl+E)")
                    onClicked: Habits.edit(panel.habit)
                }
            }

            // The cards stand in a positioner: a layout would keep freed cards until its next pass.
            Grid {
                id: statCards

                Layout.fillWidth: true
                columns: 2
                columnSpacing: Theme.spacingXl
                rowSpacing: Theme.spacingXl

                Repeater {
                    model: details.statCards

                    HabitStatCard {
                        required property var modelData
                        required property int index

                        width: (statCards.width - statCards.columnSpacing) / 2
                        card: modelData
                        tint: index === 0 ? Theme.streakColor : panel.habitColor
                    }
                }
            }

            HabitTrendCard {
                Layout.fillWidth: true
                habit: panel.habit
                details: details
            }

            HabitHeatMapSection {
                Layout.fillWidth: true
                habit: panel.habit
                details: details
            }

            HabitHistoryList {
                Layout.fillWidth: true
                habitColor: panel.habitColor
                details: details
            }
        }
    }
}
