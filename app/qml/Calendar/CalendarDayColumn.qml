import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Quorvale

// One day of the timeline grid: its edge, the day's timed items in lanes, the now line on
// today. A dropped task takes the nearest half hour; a double-click makes a task on the half
// hour under the pointer. Items beyond the column's lanes show as "+N", which asks for the day's
// full list. The column holds the blocks its controller keeps near the grid's viewport.
Item {
    id: column

    required property CalendarDayController controller
    required property ExternalEventPopoverController popoverController

    signal editRequested(QtObject task, Item beside)
    signal moreRequested()
    // One of the column's blocks is moved or resized by the pointer, or let go.
    signal blockHeld(bool held)
    // A block the keyboard moved to, to be scrolled into view: its top and height.
    signal revealRequested(real y, real height)

    // The popover of an event's block, beside the block: one per column, built on the first click.
    function openPopover(block) {
        column.popoverController.event = block.event;
        popover.built().openBeside(block);
    }

    objectName: "dayColumn"
    Accessible.role: Accessible.Column
    Accessible.name: controller.dateText
    implicitHeight: controller.columnHeight
    height: implicitHeight
    // A column built ahead, hidden, shows whether it is today and the time it is now, not as
    // they were when it was built.
    onVisibleChanged: if (visible) column.controller.refreshNow()

    Rectangle {
        width: 1
        height: parent.height
        color: Theme.withAlpha(Theme.separatorColor, 0.45)
    }
    Rectangle {
        anchors.fill: parent
        visible: drop.containsDrag
        color: Theme.withAlpha(Theme.accentColor, 0.05)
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
    // Each block is its kind's own item, placed where the controller laid it out. A block's
    // required properties take the roles of their names, without a binding each.
    Repeater {
        model: column.controller.blocks
        delegate: DelegateChooser {
            role: "kind"

            DelegateChoice {
                roleValue: CalendarDayItemsModel.Task

                CalendarTimedBlock {
                    required property real blockX
                    required property real blockY
                    required property real blockWidth
                    required property real blockHeight
                    required property QtObject object

                    x: blockX
                    y: blockY
                    width: blockWidth
                    height: blockHeight
                    task: object
                    controller: column.controller
                    onEditRequested: (task, beside) => column.editRequested(task, beside)
                    onPointerHeld: held => column.blockHeld(held)
                    onActiveFocusChanged: {
                        if (activeFocus)
                            column.revealRequested(y, height);
                    }
                }
            }
            DelegateChoice {
                roleValue: CalendarDayItemsModel.Event

                CalendarExternalBlock {
                    required property real blockX
                    required property real blockY
                    required property real blockWidth
                    required property real blockHeight
                    required property QtObject object

                    x: blockX
                    y: blockY
                    width: blockWidth
                    height: blockHeight
                    event: object
                    onOpenRequested: column.openPopover(this)
                    onActiveFocusChanged: {
                        if (activeFocus)
                            column.revealRequested(y, height);
                    }
                }
            }
            DelegateChoice {
                roleValue: CalendarDayItemsModel.Busy

                CalendarSharedBusyBlock {
                    required property real blockX
                    required property real blockY
                    required property real blockWidth
                    required property real blockHeight

                    x: blockX
                    y: blockY
                    width: blockWidth
                    height: blockHeight
                }
            }
            DelegateChoice {
                roleValue: CalendarDayItemsModel.More

                CalendarMoreBlock {
                    required property real blockX
                    required property real blockY
                    required property real blockWidth
                    required property real blockHeight
                    required property string title

                    x: blockX
                    y: blockY
                    width: blockWidth
                    height: blockHeight
                    text: title
                    onClicked: column.moreRequested()
                    onActiveFocusChanged: {
                        if (activeFocus)
                            column.revealRequested(y, height);
                    }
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
    DeferredLoader {
        id: popover

        sourceComponent: ExternalEventPopover {
            objectName: "eventPopover"
            controller: column.popoverController
        }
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
