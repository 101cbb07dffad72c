import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Quorvale

// Two cards over the active habits: today's progress with its ring, and the top streak.
RowLayout {
    spacing: Theme.spacingLg

    HabitStatsCard {
        Layout.fillWidth: true
        title: qsTr("Today")
        value: Habits.todayLabel
        help: qsTr("Habits that hit their full daily target today")
        accessibilityLabel: Habits.todayAccessibilityLabel
        badge: Item {
            Shape {
                anchors.fill: parent
                layer.enabled: true
                    layer.samples: 4

                ShapePath {
                    strokeColor: Theme.withAlpha(Theme.accentColor, Theme.trackOpacity)
                    strokeWidth: 3.5
                    fillColor: "transparent"

                    PathAngleArc {
                        centerX: 15
                        centerY: 15
                        radiusX: 13
                        radiusY: 13
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
                ShapePath {
                    strokeColor: Theme.accentColor
                    strokeWidth: 3.5
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap

                    PathAngleArc {
                        centerX: 15
                        centerY: 15
                        radiusX: 13
                        radiusY: 13
                        startAngle: -90
                        sweepAngle: 360 * Habits.todayFraction

                        Behavior on sweepAngle {
                            enabled: Theme.animationsEnabled
                            SpringAnimation {
                                spring: 3
                                damping: 0.4
                            }
                        }
                    }
                }
            }
            SymbolIcon {
                anchors.centerIn: parent
                visible: Habits.todayAllDone
                name: "checkmark"
                size: Theme.symbolSm
                color: Theme.accentColor
            }
        }
    }
    HabitStatsCard {
        Layout.fillWidth: true
        title: qsTr("Top Streak")
        value: Habits.championName
        valueMuted: !Habits.hasChampion
        trailing: Habits.championStreak
        help: qsTr("The habit with the longest active streak")
        accessibilityLabel: Habits.championAccessibilityLabel
        badge: Rectangle {
            radius: width / 2
            color: Theme.withAlpha(Theme.streakColor, Habits.hasChampion ? Theme.badgeOpacity : Theme.restingTintOpacity)

            SymbolIcon {
                anchors.centerIn: parent
                name: "flame.fill"
                size: Theme.symbolMd
                color: Habits.hasChampion ? Theme.streakColor : Theme.secondaryTextColor
                opacity: Habits.hasChampion ? 1 : 0.5
            }
        }
    }
}
