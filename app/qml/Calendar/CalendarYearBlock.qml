import QtQuick
import QtQuick.Controls
import Quorvale

// One year of the year view: its number over its twelve small months, as many to a line as fit
// between 168 and 250 points wide.
Column {
    id: block

    required property date yearAnchor
    required property CalendarYearViewController controller
    property var busyDays
    property bool daysShown: true

    readonly property int columnSpacing: Theme.spacing6xl
    readonly property int columns: Math.max(1, Math.floor((width + columnSpacing) / (168 + columnSpacing)))
    readonly property real monthWidth: Math.min(250, (width - (columns - 1) * columnSpacing) / columns)

    signal pickMonth(date month)

    objectName: "yearBlock"
    spacing: Theme.spacing4xl

    Text {
        text: block.controller.yearTitle(block.yearAnchor)
        textFormat: Text.PlainText
        font.pixelSize: Theme.displaySize
        font.bold: true
        color: block.controller.isCurrentYear(block.yearAnchor) ? Theme.accentColor : Theme.textColor
    }
    Grid {
        columns: block.columns
        columnSpacing: block.columnSpacing
        rowSpacing: Theme.spacing7xl

        Repeater {
            model: block.controller.monthsOf(block.yearAnchor)

            CalendarMiniMonth {
                required property date modelData

                width: block.monthWidth
                monthAnchor: modelData
                busyDays: block.busyDays
                daysShown: block.daysShown
                onClicked: block.pickMonth(modelData)
            }
        }
    }
}
