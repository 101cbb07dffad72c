import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One day of the month grid: its number (the month's name on the first), up to three items and
// a button for the rest. A click opens the day, a double click creates a task on it, and a task
// dropped on it moves there keeping its time of day.
Item {
    id: cell

    required property date day
    property bool suppressesHover
    property bool drawsTrailingBorder
    property var tasksByDay
    property var externalByDay
    required property ExternalEventPopoverController eventPopoverController
    property date currentDay
    // The grid has the keys: the current day shows its ring and reads as focused.
    property bool keysInside
    // The pointer is over the cell; entering is ignored while the grid scrolls.
    property bool hovering: false
    readonly property bool current: keysInside && controller.isCurrent

    signal openDay(date day)
    signal createRequested(date day)
    // A right click: the day's menu, at the pointer.
    signal menuRequested(date day)
    signal editRequested(QtObject task)
    // The keys are on this cell's day.
    signal becameCurrent(Item cell)

    // The height a chip takes in the column, which the grid measures once for all its cells.
    property real chipLine
    // Off while the cell's row has not been in sight: the counts and the name stay, the chips wait.
    property bool showsChips: true
    // The column's height under the day number.
    readonly property real itemSpace: height - 2 * content.anchors.margins - dayHeader.implicitHeight - content.spacing

    objectName: "monthCell"
    clip: true

    CalendarMonthCellController {
        id: controller

        day: cell.day
        currentDay: cell.currentDay
        tasksByDay: cell.tasksByDay
        externalByDay: cell.externalByDay
        // The chips that fit under the day number: fewer with larger text, so the count of the
        // rest is never cut by the next week's row.
        chipRoom: Math.floor(cell.itemSpace / cell.chipLine)
        chipRoomBesideCount: Math.floor((cell.itemSpace - overflow.implicitHeight - content.spacing) / cell.chipLine)
        onIsCurrentChanged: {
            if (isCurrent)
                cell.becameCurrent(cell);
        }
        Component.onCompleted: {
            if (isCurrent)
                cell.becameCurrent(cell);
        }
    }
    Rectangle {
        anchors.fill: parent
        color: drop.containsDrag ? Theme.accentWash
                                 : controller.isToday ? Theme.withAlpha(Theme.accentColor, Theme.lightWashOpacity) : "transparent"
    }
    Rectangle {
        anchors.fill: parent
        visible: cell.hovering && !drop.containsDrag && !cell.suppressesHover
        color: Theme.faintWash
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        visible: drop.containsDrag
        // Rounded only while shown, as a hidden rounded rectangle costs the software renderer a painter.
        radius: drop.containsDrag ? Theme.radiusMd : 0
        color: "transparent"
        border.width: 1.5
        border.color: Theme.withAlpha(Theme.accentColor, Theme.strongOpacity)
    }
    Rectangle {
        anchors.right: parent.right
        width: 0.5
        height: parent.height
        visible: cell.drawsTrailingBorder
        color: Theme.withAlpha(Theme.separatorColor, Theme.tintedEdgeOpacity)
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: {
            if (!hovered)
                cell.hovering = false;
            else if (!cell.suppressesHover)
                cell.hovering = true;
        }
    }
    Timer {
        id: singleClick

        objectName: "openDayTimer"
        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: cell.openDay(cell.day)
    }
    DropArea {
        id: drop

        anchors.fill: parent
        keys: [TaskDrag.mimeType]
        onDropped: drag => {
            if (controller.drop(drag.source.dragText))
                drag.accept(Qt.MoveAction);
        }
    }

    // Inside the cell, which clips.
    FocusRing {
        spacing: -Theme.spacing2xs
        targetRadius: Theme.radiusMd
        shown: cell.current
    }

    // The day as a screen reader meets it, a cell with no children of its own: a reader says its
    // name, which counts the day's tasks and events, where it would read the chips and the day's
    // number of a cell that held them. The chips follow it in the grid, and take their own clicks.
    Item {
        objectName: "monthDay"
        anchors.fill: parent
        Accessible.role: Accessible.Cell
        Accessible.name: controller.spokenLabel
        Accessible.focusable: true
        Accessible.focused: cell.current
        AccessibleFocus.current: cell.current
        Accessible.onPressAction: cell.openDay(cell.day)

        // A double click must not also open the day, so a single one waits out the double-click
        // time.
        TapHandler {
            onTapped: (eventPoint, button) => singleClick.restart()
            onDoubleTapped: {
                singleClick.stop();
                cell.createRequested(cell.day);
            }
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: cell.menuRequested(cell.day)
        }
    }

    ColumnLayout {
        id: content

        anchors.fill: parent
        anchors.margins: Theme.spacingXs
        spacing: Theme.spacingXs

        Item {
            id: dayHeader

            // Today's mark holds the whole label at any text size: a circle, or a capsule for a
            // month's name.
            implicitWidth: controller.isToday ? Math.max(implicitHeight, Math.ceil(dayLabel.implicitWidth) + Theme.spacingSm)
                                              : dayLabel.implicitWidth
            implicitHeight: Math.max(20, Math.ceil(dayLabel.implicitHeight))

            Rectangle {
                objectName: "todayMark"
                anchors.fill: parent
                visible: controller.isToday
                radius: controller.isToday ? height / 2 : 0
                color: Theme.accentColor
            }
            Text {
                id: dayLabel

                objectName: "dayLabel"
                // The day's own cell names it.
                Accessible.ignored: true
                anchors.centerIn: parent
                leftPadding: controller.isToday ? 0 : Theme.spacingXs
                rightPadding: controller.isToday ? 0 : Theme.spacingXs
                text: controller.dayLabel
                textFormat: Text.PlainText
                font.pixelSize: controller.isFirstOfMonth && !controller.isToday ? Theme.headlineSize : Theme.footnoteSize
                font.weight: controller.isToday ? Font.DemiBold : controller.isFirstOfMonth ? Font.Bold : Font.Medium
                color: controller.isToday ? Theme.onAccentColor : controller.isFirstOfMonth ? Theme.accentColor : Theme.textColor
            }
        }
        // The chips stand in a positioner: a layout would keep freed chips until its next pass.
        Column {
            id: chips

            Layout.fillWidth: true
            visible: taskChips.count + eventChips.count > 0
            spacing: content.spacing

            Repeater {
                id: taskChips

                model: cell.showsChips ? controller.shownTasks : null

                CalendarTaskChip {
                    required property QtObject object

                    width: chips.width
                    task: object
                    onEditRequested: task => cell.editRequested(task)
                }
            }
            Repeater {
                id: eventChips

                model: cell.showsChips ? controller.shownEvents : null

                ExternalEventChip {
                    required property QtObject object

                    width: chips.width
                    event: object
                    popoverController: cell.eventPopoverController
                }
            }
        }
        AbstractButton {
            id: overflow

            objectName: "overflowButton"
            visible: controller.overflowCount > 0
            Accessible.name: text
            Accessible.ignored: !visible
            leftPadding: Theme.spacingXs
            rightPadding: Theme.spacingXs
            text: controller.overflowText
            contentItem: Text {
                Accessible.ignored: true
                text: overflow.text
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                font.weight: Font.Medium
                color: Theme.secondaryTextColor
            }
            onClicked: cell.openDay(cell.day)

            FocusRing {}
            PlainToolTip {
                visible: overflow.hovered
                text: qsTr("Show all items on this day")
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
