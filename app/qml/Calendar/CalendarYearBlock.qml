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
    // Whether its months are built: until then the year stands at its full height, empty.
    property bool monthsShown: true

    readonly property int columnSpacing: Theme.spacing6xl
    readonly property int columns: Math.max(1, Math.floor((width + columnSpacing) / (168 + columnSpacing)))
    readonly property real monthWidth: Math.min(250, (width - (columns - 1) * columnSpacing) / columns)
    // Heights known as the year is built, before any layout pass: the list places each year where
    // it stays, whether its months are built, still being built or waiting. A month's height came
    // from its column once that had a width, a pass later, and a year built late in a frame was
    // drawn squashed over the next.
    readonly property real monthHeight: 2 * Theme.spacingMd + monthName.height + Theme.spacingSm
                                        + SmallMonthWeeks.WeeksHeight
    readonly property int rows: Math.ceil(12 / columns)

    signal pickMonth(date month)

    objectName: "yearBlock"
    spacing: Theme.spacing4xl
    // Whole pixels: the list estimates the years it has not built from the ones it has, rounded,
    // so a fraction here moved its scroll handle again as each year ahead was built.
    height: Math.ceil(yearNumber.height + spacing + rows * monthHeight + (rows - 1) * months.rowSpacing)

    Text {
        id: yearNumber

        height: yearNumberMetrics.height
        text: block.controller.yearTitle(block.yearAnchor)
        textFormat: Text.PlainText
        font.pixelSize: Theme.displaySize
        font.bold: true
        color: block.controller.isCurrentYear(block.yearAnchor) ? Theme.accentColor : Theme.textColor
    }
    Grid {
        id: months

        columns: block.columns
        columnSpacing: block.columnSpacing
        rowSpacing: Theme.spacing7xl

        // The year's height is its own: until its months are shown, it has none to make.
        Repeater {
            model: block.monthsShown ? block.controller.monthsOf(block.yearAnchor) : []

            CalendarMiniMonth {
                required property date modelData

                width: block.monthWidth
                height: block.monthHeight
                titleHeight: monthName.height
                monthAnchor: modelData
                busyDays: block.busyDays
                onClicked: block.pickMonth(modelData)
            }
        }
    }
    FontMetrics {
        id: yearNumberMetrics

        font: yearNumber.font
    }
    FontMetrics {
        id: monthName

        font.pixelSize: Theme.calloutSize
        font.weight: Font.DemiBold
    }
}
