import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Quorvale

// One day of the timeline grid: its edge, the day's timed items in lanes, the now line on
// today. A dropped task takes the nearest half hour; a double-click makes a task on the half
// hour under the pointer. Items beyond the column's lanes show as "+N", which asks for the day's
// full list. The column holds the blocks its controller keeps near the grid's viewport, and the
// keys and focus ring of the task or event block that has the keys: most never take them.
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

    // The task or event block that last took the keys.
    property Item keyedBlock: null
    // Whether the column was shown yet: its blocks are rounded from then on, as a hidden rounded
    // rectangle costs the software renderer a painter and a week is built ahead of its showing.
    property bool drawn: visible

    // The popover of an event's block, beside the block: one per column, built on the first click.
    function openPopover(block) {
        column.popoverController.event = block.event;
        popover.built().openBeside(block);
    }
    // Return, Enter or Space on the block that has the keys does what a click does.
    function activateKeyed(event) {
        event.accepted = column.keyedBlock !== null && column.keyedBlock.activeFocus;
        if (event.accepted)
            column.keyedBlock.activate();
    }
    // The task's block, where the column holds one.
    function blockOf(task) {
        for (let i = 0; i < blocks.count; ++i) {
            const block = blocks.itemAt(i);
            if (block && block.task === task)
                return block;
        }
        return null;
    }
    // A block that takes the keys has the column's ring and is scrolled into view.
    function takeKeys(block) {
        column.keyedBlock = block;
        column.revealRequested(block.y, block.height);
    }

    objectName: "dayColumn"
    Accessible.role: Accessible.Column
    Accessible.name: controller.dateText
    implicitHeight: controller.columnHeight
    height: implicitHeight
    // A column built ahead, hidden, shows whether it is today and the time it is now, not as
    // they were when it was built.
    onVisibleChanged: {
        if (!visible)
            return;
        column.drawn = true;
        column.controller.refreshNow();
    }
    Keys.onReturnPressed: event => column.activateKeyed(event)
    Keys.onEnterPressed: event => column.activateKeyed(event)
    Keys.onSpacePressed: event => column.activateKeyed(event)

    Rectangle {
        width: 1
        height: parent.height
        color: Theme.withAlpha(Theme.separatorColor, Theme.mutedOpacity)
    }
    Rectangle {
        anchors.fill: parent
        visible: drop.containsDrag
        color: Theme.withAlpha(Theme.accentColor, Theme.faintOpacity)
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
        id: blocks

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
                    rounded: column.drawn
                    controller: column.controller
                    onEditRequested: (task, beside) => column.editRequested(task, beside)
                    onPointerHeld: held => column.blockHeld(held)
                    onActiveFocusChanged: {
                        if (activeFocus)
                            column.takeKeys(this);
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
                    rounded: column.drawn
                    onOpenRequested: column.openPopover(this)
                    onActiveFocusChanged: {
                        if (activeFocus)
                            column.takeKeys(this);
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
    FocusRing {
        target: column.keyedBlock
        targetRadius: Theme.radiusMd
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
