import QtQuick
import QtQuick.Controls
import Quorvale

// One day of the timeline grid: hour lines, the day's timed items in lanes, the now line on
// today. A dropped task takes the nearest half hour; a double-click makes a task on the half
// hour under the pointer. Items beyond the column's lanes show as "+N", which asks for the day's
// full list.
Item {
    id: column

    required property CalendarDayController controller
    required property ExternalEventPopoverController popoverController

    signal editRequested(QtObject task, Item beside)
    signal moreRequested()

    objectName: "dayColumn"
    Accessible.role: Accessible.Column
    Accessible.name: controller.dateText
    implicitHeight: 24 * 48
    height: implicitHeight

    Rectangle {
        width: 1
        height: parent.height
        color: Theme.withAlpha(Theme.separatorColor, 0.45)
    }
    Repeater {
        model: 23
        delegate: Rectangle {
            required property int index

            y: (index + 1) * 48
            width: column.width
            height: 1
            color: Theme.withAlpha(Theme.separatorColor, 0.3)
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: drop.containsDrag
        color: Qt.alpha(Theme.accentColor, 0.05)
    }
    TapHandler {
        onDoubleTapped: eventPoint => {
            const popup = quickCreate.built();
            popup.slot = column.controller.slotAt(eventPoint.position.y, false);
            popup.y = eventPoint.position.y - 12;
            popup.open();
        }
    }
    DropArea {
        id: drop

        anchors.fill: parent
        keys: [TaskDrag.mimeType]
        onDropped: event => {
            if (column.controller.dropOnSlot(event.source.dragText, event.y))
                event.accept(Qt.MoveAction);
        }
    }
    Repeater {
        model: column.controller.blocks
        delegate: Loader {
            id: placed

            required property var model

            x: model.blockX
            y: model.blockY
            width: model.blockWidth
            height: model.blockHeight
            sourceComponent: [taskBlock, eventBlock, busyBlock, moreBlock][model.kind]

            Component {
                id: taskBlock

                CalendarTimedBlock {
                    task: placed.model.object
                    controller: column.controller
                    tint: placed.model.tint
                    title: placed.model.title
                    timeText: placed.model.timeText
                    toolTip: placed.model.toolTip
                    showsTime: placed.model.showsTime
                    showsMarks: placed.model.showsMarks
                    titleLines: placed.model.titleLines
                    isShared: placed.model.isShared
                    hasAssignee: placed.model.hasAssignee
                    isCompleted: placed.model.isCompleted
                    onEditRequested: (task, beside) => column.editRequested(task, beside)
                }
            }
            Component {
                id: eventBlock

                CalendarExternalBlock {
                    event: placed.model.object
                    tint: placed.model.tint
                    title: placed.model.title
                    symbol: placed.model.symbol
                    timeText: placed.model.timeText
                    toolTip: placed.model.toolTip
                    showsTime: placed.model.showsTime
                    titleLines: placed.model.titleLines
                    popoverController: column.popoverController
                }
            }
            Component {
                id: busyBlock

                CalendarSharedBusyBlock {}
            }
            Component {
                id: moreBlock

                CalendarMoreBlock {
                    text: placed.model.title
                    toolTip: placed.model.toolTip
                    onClicked: column.moreRequested()
                }
            }
        }
    }
    CalendarNowLine {
        objectName: "nowLine"
        visible: column.controller.isToday
        width: column.width
        y: column.controller.nowY - 3.5
    }
    Timer {
        running: column.controller.isToday
        interval: column.controller.msToNextMinute
        onTriggered: column.controller.refreshNow()
    }
    // Built on the first double-click: a week has seven columns.
    DeferredLoader {
        id: quickCreate

        sourceComponent: CalendarQuickCreatePopup {
            x: 4
            hasTime: true
        }
    }
}
