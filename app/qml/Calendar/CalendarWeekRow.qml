import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One week of the month grid: its number when shown, and seven day cells. A bar at its top marks
// the week that holds the first of a month.
Item {
    id: row

    // The row overlaps the grid's visible area: it takes clicks and drops.
    required property bool live
    // A row built out of sight makes its days' chips once it first comes into sight, and then
    // keeps them: most of a row's cost is its chips.
    property bool showsChips: false
    required property var days
    required property int weekNumber
    required property bool holdsFirstOfMonth
    property bool shadesRow
    property bool suppressesHover
    property bool showWeekNumbers
    property real weekNumberWidth
    property real chipLine
    // The day the grid's keys are on, and whether the grid has them.
    property date currentDay
    property bool keysInside
    property var tasksByDay
    property var externalByDay
    required property ExternalEventPopoverController eventPopoverController

    signal openDay(date day)
    signal createRequested(date day)
    signal menuRequested(date day)
    signal editRequested(QtObject task)
    signal becameCurrent(Item cell)

    objectName: "weekRow"
    enabled: live
    onLiveChanged: showsChips = showsChips || live
    Component.onCompleted: showsChips = live

    Rectangle {
        anchors.fill: parent
        color: row.shadesRow ? Theme.withAlpha(Theme.textColor, Theme.laneShadeOpacity) : "transparent"
    }
    RowLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            Layout.preferredWidth: row.weekNumberWidth
            Layout.fillHeight: true
            visible: row.showWeekNumbers
            topPadding: Theme.spacingSm
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            text: row.weekNumber
            font.pixelSize: Theme.captionSize
            font.weight: Font.Medium
            color: Theme.tertiaryTextColor
        }
        // Counted, not given the days: the grid hands a row another week as it scrolls, and a new
        // list would free the cells a resize arriving before the layout's pass still lays out.
        Repeater {
            model: row.days.length

            CalendarMonthCell {
                required property int index

                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                day: row.days[index]
                drawsTrailingBorder: index < 6
                chipLine: row.chipLine
                showsChips: row.showsChips
                suppressesHover: row.suppressesHover
                currentDay: row.currentDay
                keysInside: row.keysInside
                tasksByDay: row.tasksByDay
                externalByDay: row.externalByDay
                eventPopoverController: row.eventPopoverController
                onOpenDay: day => row.openDay(day)
                onCreateRequested: day => row.createRequested(day)
                onMenuRequested: day => row.menuRequested(day)
                onEditRequested: task => row.editRequested(task)
                onBecameCurrent: cell => row.becameCurrent(cell)
            }
        }
    }
    Rectangle {
        width: parent.width
        height: 1.5
        visible: row.holdsFirstOfMonth
        color: Theme.withAlpha(Theme.accentColor, Theme.mutedOpacity)
    }
}
