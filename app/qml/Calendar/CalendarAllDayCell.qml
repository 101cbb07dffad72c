import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Quorvale

// A day's all-day row: its untimed tasks, all-day events and busy days as chips, a crowded day's
// first ones and "+N more", which asks for the day's full list. A dropped task becomes an all-day
// task of the day; a double-click makes one.
Item {
    id: cell

    required property CalendarDayController controller
    required property ExternalEventPopoverController popoverController

    signal editRequested(QtObject task, Item beside)
    signal moreRequested()

    objectName: "allDayCell"
    Accessible.role: Accessible.Cell
    Accessible.name: qsTr("All day, %1").arg(controller.dateText)
    implicitHeight: Math.max(34, chips.implicitHeight + Theme.spacingSm)

    Rectangle {
        anchors.fill: parent
        color: drop.containsDrag ? Theme.accentWash : "transparent"
    }
    Rectangle {
        width: 1
        height: parent.height
        color: Theme.withAlpha(Theme.separatorColor, Theme.mutedOpacity)
    }
    TapHandler {
        onDoubleTapped: {
            const popup = quickCreate.built();
            popup.slot = cell.controller.day;
            popup.open();
        }
    }
    DropArea {
        id: drop

        anchors.fill: parent
        keys: [TaskDrag.mimeType]
        onDropped: event => {
            if (cell.controller.dropAllDay(event.source.dragText))
                event.accept(Qt.MoveAction);
        }
    }
    Column {
        id: chips

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacingXs
        spacing: Theme.spacing2xs

        Repeater {
            model: cell.controller.allDayItems
            delegate: DelegateChooser {
                role: "kind"

                DelegateChoice {
                    roleValue: CalendarDayItemsModel.Task

                    CalendarAllDayTaskChip {
                        required property var model

                        width: chips.width
                        task: model.object
                        tint: model.tint
                        title: model.title
                        isCompleted: model.isCompleted
                        // The keys meet a chip alone: it says its day in its name, which a reader
                        // reads where it passes over a description; read again as the day changes.
                        Accessible.name: (cell.controller.dateText, cell.controller.allDayItemName(title))
                        onEditRequested: (task, beside) => cell.editRequested(task, beside)
                    }
                }
                DelegateChoice {
                    roleValue: CalendarDayItemsModel.Event

                    ExternalEventChip {
                        required property var model

                        width: chips.width
                        event: model.object
                        popoverController: cell.popoverController
                        activeFocusOnTab: true
                        Accessible.name: (cell.controller.dateText, cell.controller.allDayItemName(model.title))
                    }
                }
                DelegateChoice {
                    roleValue: CalendarDayItemsModel.Busy

                    CalendarBusyChip {
                        width: chips.width
                    }
                }
                DelegateChoice {
                    roleValue: CalendarDayItemsModel.More

                    CalendarMoreBlock {
                        required property var model

                        objectName: "allDayMoreChip"
                        width: chips.width
                        text: model.title
                        toolTip: model.toolTip
                        onClicked: cell.moreRequested()
                    }
                }
            }
        }
    }
    // Built on the first double-click: a week has seven cells.
    DeferredLoader {
        id: quickCreate

        sourceComponent: CalendarQuickCreatePopup {
            y: cell.height
            hasTime: false
        }
    }
}
