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
    Accessible.name: days.title

    // A pinch on the small month zooms into that month.
    CalendarPinchAnchor {
        anchors.fill: parent
        date: month.monthAnchor
    }
    MonthGridModel {
        id: days

        monthAnchor: month.monthAnchor
        busyDays: month.busyDays
    }

    background: Rectangle {
        radius: Theme.radiusLg
        color: month.hovered ? Theme.faintWash : "transparent"

        FocusRing {
            shown: month.visualFocus
        }
    }
    contentItem: Column {
        spacing: Theme.spacingSm

        Text {
            text: days.shortTitle
            textFormat: Text.PlainText
            font.pixelSize: Theme.calloutSize
            font.weight: Font.DemiBold
            color: days.isCurrentMonth ? Theme.accentColor : Theme.textColor
        }
        Item {
            id: weeks

            readonly property real cellWidth: width / 7
            readonly property real cellHeight: 19
            readonly property real rowStep: cellHeight + 3

            width: parent.width
            // Six weeks.
            height: 6 * rowStep - (rowStep - cellHeight)

            // Today's circle and the busy dots: one item for each mark, under and below the days.
            // Round the number at any text size, centred where the number stands.
            Rectangle {
                objectName: "todayMark"
                x: (days.todayCell % 7) * weeks.cellWidth + (weeks.cellWidth - width) / 2
                y: Math.floor(days.todayCell / 7) * weeks.rowStep + (weeks.cellHeight - todayNumber.bottomPadding - height) / 2
                width: Math.max(15, Math.ceil(todayNumber.contentWidth) + 5, Math.ceil(todayNumber.contentHeight))
                height: width
                radius: width / 2
                visible: days.todayCell >= 0
                color: Theme.accentColor
            }
            // A year view shows hundreds of days: a column of the grid is one text, a line for
            // each week, and today's number sits on its circle.
            Row {
                Repeater {
                    model: days.dayColumns

                    Text {
                        required property string modelData

                        width: weeks.cellWidth
                        // Where a cell's centred number sat: a fixed-height line starts its glyphs higher.
                        topPadding: Theme.spacing2xs
                        horizontalAlignment: Text.AlignHCenter
                        lineHeightMode: Text.FixedHeight
                        lineHeight: weeks.rowStep
                        text: modelData
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionSize
                        color: Theme.textColor
                    }
                }
            }
            Text {
                id: todayNumber

                x: (days.todayCell % 7) * weeks.cellWidth
                y: Math.floor(days.todayCell / 7) * weeks.rowStep
                width: weeks.cellWidth
                height: weeks.cellHeight
                bottomPadding: Theme.spacingXs
                visible: days.todayCell >= 0
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: days.todayNumber
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                font.bold: true
                color: Theme.onAccentColor
            }
            Repeater {
                model: days.busyCells

                Rectangle {
                    required property int modelData

                    objectName: "busyDot"
                    x: (modelData % 7) * weeks.cellWidth + (weeks.cellWidth - width) / 2
                    y: Math.floor(modelData / 7) * weeks.rowStep + 16
                    width: 3
                    height: 3
                    // Rounded only while shown, as a hidden rounded rectangle costs the software
                    // renderer a painter, and the year is built ahead of its showing.
                    radius: visible ? width / 2 : 0
                    color: Theme.withAlpha(Theme.accentColor, Theme.markOpacity)
                }
            }
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    PlainToolTip {
        visible: month.hovered
        text: days.toolTipText
    }
}
