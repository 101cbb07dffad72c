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
            delegate: block.monthsShown ? smallMonth : emptyMonth
        }
    }

    Component {
        id: smallMonth

        CalendarMiniMonth {
            required property date modelData

            width: block.monthWidth
            monthAnchor: modelData
            busyDays: block.busyDays
            onClicked: block.pickMonth(modelData)
        }
    }
    // About as tall as a small month (its padding, its name and six weeks of 22 points): a year
    // that waits is let go as the list moves on, so near is enough.
    Component {
        id: emptyMonth

        Item {
            width: block.monthWidth
            height: 2 * Theme.spacingMd + monthName.height + Theme.spacingSm + 6 * 22
        }
    }
    FontMetrics {
        id: monthName

        font.pixelSize: Theme.calloutSize
        font.weight: Font.DemiBold
    }
}
