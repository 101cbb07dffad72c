import QtQuick
import QtQuick.Controls
import Quorvale

// One small month of the year view: its name over six weeks of day numbers, today circled and a
// dot under each day with a task or an event. A click opens the month.
AbstractButton {
    id: month

    required property date monthAnchor
    property var busyDays

    objectName: "miniMonth"
    padding: 8
    hoverEnabled: true
    activeFocusOnTab: true
    Accessible.name: days.accessibleName

    // A pinch on the small month zooms into that month.
    CalendarPinchAnchor {
        anchors.fill: parent
        date: month.monthAnchor
    }
    CalendarMiniMonthModel {
        id: days

        monthAnchor: month.monthAnchor
        busyDays: month.busyDays
    }

    background: Rectangle {
        radius: 8
        color: month.hovered ? Qt.alpha(Theme.textColor, 0.05) : "transparent"

        FocusRing {
            shown: month.visualFocus
        }
    }
    contentItem: Column {
        spacing: 6

        Label {
            text: days.title
            textFormat: Text.PlainText
            font.pixelSize: Theme.calloutSize
            font.weight: Font.DemiBold
            color: days.isCurrentMonth ? Theme.accentColor : Theme.textColor
        }
        Grid {
            id: grid

            width: parent.width
            columns: 7
            rowSpacing: 3

            Repeater {
                model: days

                Column {
                    required property string number
                    required property bool isToday
                    required property bool isBusy

                    width: grid.width / 7
                    spacing: 1

                    Item {
                        width: 15
                        height: 15
                        anchors.horizontalCenter: parent.horizontalCenter

                        Rectangle {
                            anchors.fill: parent
                            visible: isToday
                            radius: width / 2
                            color: Theme.accentColor
                        }
                        Text {
                            anchors.centerIn: parent
                            text: number
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.captionSize
                            font.bold: isToday
                            color: isToday ? Theme.onAccentColor : Theme.textColor
                        }
                    }
                    Rectangle {
                        width: 3
                        height: 3
                        radius: 1.5
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: isBusy ? Qt.alpha(Theme.accentColor, 0.55) : "transparent"
                    }
                }
            }
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    PlainToolTip {
        visible: month.hovered
        delay: 600
        text: days.toolTipText
    }
}
