import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The month mode: a weekday header over an endless column of week rows that scrolls in points,
// not pages. Only the rows around the visible area exist. While it scrolls, the calendar's
// anchor follows the month in its middle; a new anchor from elsewhere glides it to that month.
// One Tab stop: the arrows move a current day, Return opens it and the menu key offers its menu,
// as a right click on a day does.
FocusScope {
    id: view

    required property date anchor
    required property CalendarMonthScroller scroller
    // The calendar's day maps of tasks and imported events.
    property var tasksByDay
    property var externalByDay
    required property ExternalEventPopoverController eventPopoverController
    // The month shown, as a screen reader names the grid.
    property string title
    // The cell of the day the keys are on, while it is built.
    property Item currentCell

    // A double click on a day, or its menu: create a task on it, beside the cell when asked by keys.
    signal createRequested(date day, Item beside)
    // A click on a task's chip: edit it.
    signal editRequested(QtObject task)

    objectName: "calendarMonthView"
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: title

    Keys.onLeftPressed: controller.moveCurrent(-1, 0)
    Keys.onRightPressed: controller.moveCurrent(1, 0)
    Keys.onUpPressed: controller.moveCurrent(-7, 0)
    Keys.onDownPressed: controller.moveCurrent(7, 0)
    Keys.onReturnPressed: controller.openDay(controller.currentDay)
    Keys.onEnterPressed: controller.openDay(controller.currentDay)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
            controller.moveCurrent(0, event.key === Qt.Key_PageUp ? -1 : 1);
            event.accepted = true;
        } else if (Commands.opensContextMenu(event.key, event.modifiers) && view.currentCell) {
            const menu = monthDayMenu.built();
            menu.day = controller.currentDay;
            menu.beside = view.currentCell;
            menu.popupByKeys(view.currentCell, 0, view.currentCell.height);
            event.accepted = true;
        }
    }

    // The height a chip takes in a day's column with the gap after it, measured once for the grid.
    readonly property real chipLine: Math.ceil(chipText.height) + 4 + Theme.spacingXs

    FontMetrics {
        id: chipText

        font.pixelSize: Theme.footnoteSize
    }
    CalendarMonthRowsModel {
        id: rows

        scroller: view.scroller
        gridHeight: grid.height
    }
    CalendarMonthViewController {
        id: controller

        appState: AppState
        scroller: view.scroller
        anchor: view.anchor
        rowHeight: rows.rowHeight
        gridHeight: grid.height
    }

    // Anchored rather than laid out, so that the grid has its height as soon as the view has its
    // own: a month built in slices makes its rows in the slices too, not at the first layout.
    Rectangle {
        id: headerBar

        width: parent.width
        height: header.implicitHeight + 12
        color: Theme.windowColor
        z: 1

        RowLayout {
            id: header

            anchors.fill: parent
            anchors.topMargin: Theme.spacingSm
            anchors.bottomMargin: Theme.spacingSm
            spacing: 0

            Label {
                Layout.preferredWidth: controller.weekNumberWidth
                visible: controller.showWeekNumbers
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Wk")
                font.pixelSize: Theme.tinySize
                font.weight: Font.Medium
                color: Theme.tertiaryTextColor
            }
            Repeater {
                model: controller.weekdaySymbols

                SecondaryText {
                    required property string modelData

                    // Each day's cell says its weekday with its date.
                    Accessible.ignored: true
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font.weight: Font.Medium
                }
            }
        }
    }
    Rectangle {
        id: headerRule

        anchors.top: headerBar.bottom
        width: parent.width
        height: 1
        color: Theme.separatorColor
        z: 1
    }
    Item {
        id: grid

        objectName: "monthGrid"
        anchors.top: headerRule.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true

        // A pinch on the grid finds its day through the scroller's position.
        CalendarPinchAnchor {
            anchors.fill: parent
            monthGrid: true
        }

        Repeater {
            model: rows

            CalendarWeekRow {
                required property var model

                y: model.rowY
                width: grid.width
                height: rows.rowHeight
                live: model.live
                days: model.days
                weekNumber: model.weekNumber
                holdsFirstOfMonth: model.holdsFirstOfMonth
                shadesRow: model.shaded
                suppressesHover: view.scroller.isScrolling
                showWeekNumbers: controller.showWeekNumbers
                weekNumberWidth: controller.weekNumberWidth
                chipLine: view.chipLine
                currentDay: controller.currentDay
                keysInside: view.activeFocus
                tasksByDay: view.tasksByDay
                externalByDay: view.externalByDay
                eventPopoverController: view.eventPopoverController
                onOpenDay: day => controller.openDay(day)
                onCreateRequested: day => view.createRequested(day, null)
                onMenuRequested: day => {
                    const menu = monthDayMenu.built();
                    menu.day = day;
                    menu.beside = null;
                    menu.popup();
                }
                onEditRequested: task => view.editRequested(task)
                onBecameCurrent: cell => view.currentCell = cell
            }
        }
    }

    // Built the first time a day's menu opens.
    DeferredLoader {
        id: monthDayMenu

        sourceComponent: StyledMenu {
            id: dayMenu

            // The day it is for, and the cell a new task's editor opens beside (none: at the pointer).
            property date day
            property Item beside

            StyledMenuItem {
                text: qsTr("Open Day")
                onTriggered: controller.openDay(dayMenu.day)
            }
            StyledMenuItem {
                text: qsTr("New Task…")
                onTriggered: view.createRequested(dayMenu.day, dayMenu.beside)
            }
        }
    }
}
