import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The week and day modes: day headers, the all-day row, and the 24 hours of each day in a grid
// that scrolls, beside an hour gutter. Only the grid scrolls; the columns line up below the
// headers.
FocusScope {
    id: timeline

    // The starts of the shown days, left to right.
    property var days: []
    property var tasksByDay
    property var externalByDay
    property var busyByDay
    // Shows the imported event whose block or chip was clicked.
    property ExternalEventPopoverController eventPopover
    // The one controller of each shown day, shared by its header, cell and column.
    property var dayControllers: []
    readonly property real gutterWidth: 54
    readonly property real columnWidth: Math.max(0, (width - gutterWidth) / Math.max(1, days.length))

    signal dayPicked(date day)
    // A task's block or chip was clicked: the section opens its mini editor beside it.
    signal editRequested(QtObject task, Item beside)
    // A "+N" of a crowded day was clicked: the day's full list is wanted.
    signal dayListRequested(date day)

    // The keys go to the task's block where a column holds it; false where none does.
    function giveKeysToTask(task, reason) {
        for (let i = 0; i < dayColumns.count; ++i) {
            const column = dayColumns.itemAt(i);
            const block = column ? column.blockOf(task) : null;
            if (block) {
                block.forceActiveFocus(reason);
                return true;
            }
        }
        return false;
    }

    CalendarTimelineController {
        id: look
    }
    // Page Down and Page Up scroll the hours from wherever in the timeline the keys are.
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_PageDown && event.key !== Qt.Key_PageUp)
            return;
        grid.contentY = look.pagedScrollY(grid.contentY, grid.height, event.key === Qt.Key_PageDown ? 1 : -1);
        event.accepted = true;
    }
    // One controller per column, kept while the days change: a new week gives each its new day
    // and the columns stay. The columns are handed over once all are made, so each is built once.
    // Made inside an asynchronous build, the controllers come one by one after the count has
    // settled, and only objectAdded tells of them.
    Instantiator {
        function handOver() {
            const made = [];
            for (let i = 0; i < timeline.days.length; ++i) {
                const controller = objectAt(i);
                if (!controller)
                    return;
                made.push(controller);
            }
            const current = timeline.dayControllers;
            if (made.length !== current.length || made.some((controller, i) => controller !== current[i]))
                timeline.dayControllers = made;
        }

        model: timeline.days.length
        delegate: CalendarDayController {
            required property int index

            day: timeline.days[index]
            tasksByDay: timeline.tasksByDay
            externalByDay: timeline.externalByDay
            busyByDay: timeline.busyByDay
            columnWidth: timeline.columnWidth
            viewportTop: grid.contentY
            viewportHeight: grid.height
            shown: timeline.visible
            wholeDay: timeline.activeFocus
        }
        onCountChanged: handOver()
        onObjectAdded: handOver()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Row {
            Layout.fillWidth: true

            Item {
                width: timeline.gutterWidth
                height: 1
            }
            Repeater {
                model: timeline.dayControllers
                delegate: CalendarDayHeader {
                    required property var modelData
                    required property int index

                    width: timeline.columnWidth
                    // Keys given to the timeline before its days are built arrive on the first.
                    focus: index === 0
                    controller: modelData
                    onPicked: timeline.dayPicked(modelData.day)
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        // The cells are placed by hand, not by a Row: a Row skips a child as tall as nothing, and
        // a week built hidden, ahead of its showing, kept its cells stacked at the left edge.
        Item {
            id: allDayRow

            // Every cell as tall as the fullest, so each takes clicks and drops over the whole
            // row and its separator runs from top to bottom.
            // Counted as they come: a week built hidden makes its cells in slices, after the
            // count has changed, and the tallest must be looked for again as each arrives.
            property int builtCells: 0
            readonly property real cellHeight: {
                let tallest = 0;
                for (let i = 0; i < builtCells && i < allDayCells.count; ++i) {
                    const cell = allDayCells.itemAt(i);
                    if (cell)
                        tallest = Math.max(tallest, cell.implicitHeight);
                }
                return tallest;
            }

            Layout.fillWidth: true
            implicitHeight: Math.max(cellHeight, allDayLabel.implicitHeight)

            SecondaryText {
                id: allDayLabel

                // Each day's all-day cell says it.
                Accessible.ignored: true
                width: timeline.gutterWidth
                topPadding: Theme.spacingMd
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("all-day")
                font.pixelSize: Theme.tinySize
                font.weight: Font.Medium
                opacity: 0.8
            }
            Repeater {
                id: allDayCells

                model: timeline.dayControllers
                onItemAdded: ++allDayRow.builtCells
                onItemRemoved: --allDayRow.builtCells
                delegate: CalendarAllDayCell {
                    required property var modelData
                    required property int index

                    x: timeline.gutterWidth + index * timeline.columnWidth
                    width: timeline.columnWidth
                    height: allDayRow.cellHeight
                    controller: modelData
                    popoverController: timeline.eventPopover
                    onEditRequested: (task, beside) => timeline.editRequested(task, beside)
                    onMoreRequested: timeline.dayListRequested(modelData.day)
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        Flickable {
            id: grid

            objectName: "timelineGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: hours.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }
            Component.onCompleted: contentY = look.initialScrollY(Settings.dayStartHour, height)

            // The hour lines run under every column at once.
            Repeater {
                model: 23
                delegate: Rectangle {
                    required property int index

                    x: timeline.gutterWidth
                    y: (index + 1) * look.hourHeight
                    width: grid.width - x
                    height: 1
                    color: Theme.withAlpha(Theme.separatorColor, Theme.softEdgeOpacity)
                }
            }
            Row {
                id: hours

                Column {
                    width: timeline.gutterWidth

                    Repeater {
                        model: look.hourLabels
                        delegate: Item {
                            required property string modelData

                            width: timeline.gutterWidth
                            height: look.hourHeight

                            CaptionText {
                                // The ruler: each block says its own time.
                                Accessible.ignored: true
                                anchors.right: parent.right
                                anchors.rightMargin: Theme.spacingSm
                                y: -6
                                text: parent.modelData
                            }
                        }
                    }
                }
                Repeater {
                    id: dayColumns

                    model: timeline.dayControllers
                    delegate: CalendarDayColumn {
                        required property var modelData

                        width: timeline.columnWidth
                        controller: modelData
                        popoverController: timeline.eventPopover
                        onEditRequested: (task, beside) => timeline.editRequested(task, beside)
                        onMoreRequested: timeline.dayListRequested(modelData.day)
                        // The grid stands still under a block the pointer moves or resizes.
                        onBlockHeld: held => grid.interactive = !held
                        onRevealRequested: (y, height) => grid.contentY = look.revealedScrollY(grid.contentY,
                                                                                            grid.height, y, height)
                    }
                }
            }
        }
    }
}
