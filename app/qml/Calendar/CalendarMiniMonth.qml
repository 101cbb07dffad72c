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
    padding: Theme.spacingMd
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
        radius: Theme.radiusLg
        color: month.hovered ? Qt.alpha(Theme.textColor, 0.05) : "transparent"

        FocusRing {
            shown: month.visualFocus
        }
    }
    contentItem: Column {
        spacing: Theme.spacingSm

        Text {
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

                // A year view shows hundreds of days: each is its number, with today's circle
                // under it and the busy dot below, and nothing more.
                Text {
                    id: dayNumber

                    required property string number
                    required property bool isToday
                    required property bool isBusy

                    width: grid.width / 7
                    height: 19
                    bottomPadding: Theme.spacingXs
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: number
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.captionSize
                    font.bold: isToday
                    color: isToday ? Theme.onAccentColor : Theme.textColor

                    Rectangle {
                        z: -1
                        x: (dayNumber.width - width) / 2
                        width: 15
                        height: 15
                        radius: width / 2
                        visible: dayNumber.isToday
                        color: Theme.accentColor
                    }
                    Rectangle {
                        x: (dayNumber.width - width) / 2
                        y: 16
                        width: 3
                        height: 3
                        radius: 1.5
                        visible: dayNumber.isBusy
                        color: Theme.withAlpha(Theme.accentColor, 0.55)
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
