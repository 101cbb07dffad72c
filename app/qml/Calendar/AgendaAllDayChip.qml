import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A capsule for an all-day task, event or busy block in the agenda. A task's opens its editor, an
// event's its popover; a busy block's keeps its details private and takes no click.
AbstractButton {
    id: chip

    required property QtObject item
    required property CalendarAgendaController agenda
    required property ExternalEventPopoverController eventPopoverController
    readonly property int kind: agenda.kindOf(item)
    readonly property bool isTask: kind === CalendarAgendaController.Task
    readonly property bool isEvent: kind === CalendarAgendaController.Event
    readonly property color tint: isTask ? taskLook.color : isEvent ? eventLook.displayColor : Theme.secondaryTextColor

    signal editRequested(QtObject task)

    objectName: "agendaAllDayChip"
    enabled: isTask || isEvent
    hoverEnabled: true
    leftPadding: Theme.spacingMd
    rightPadding: Theme.spacingMd
    topPadding: Theme.spacingXs
    bottomPadding: Theme.spacingXs
    Accessible.name: title.text

    CalendarTaskLook {
        id: taskLook

        task: chip.isTask ? chip.item : null
    }
    ExternalEventChipController {
        id: eventLook

        event: chip.isEvent ? chip.item : null
    }

    // Rounded only while shown, as a hidden rounded rectangle costs the software renderer a
    // painter, and the agenda is built ahead of its showing.
    background: Rectangle {
        radius: visible ? height / 2 : 0
        color: Theme.withAlpha(chip.tint, chip.hovered ? Theme.hoveredChipOpacity : Theme.washOpacity)

        FocusRing {
            shown: chip.activeFocus
        }
    }
    contentItem: RowLayout {
        spacing: Theme.spacingXs

        Rectangle {
            implicitWidth: Theme.frameChipDot
            implicitHeight: Theme.frameChipDot
            radius: visible ? width / 2 : 0
            color: chip.tint
        }
        SymbolIcon {
            visible: name.length > 0
            name: chip.isTask ? (taskLook.showsSharedMark ? "person.2" : "") : chip.isEvent ? eventLook.providerSymbol : "eye.slash"
            size: Theme.symbol2xs
            color: chip.tint
        }
        BodyText {
            id: title

            objectName: "chipTitle"
            text: chip.isTask ? taskLook.titleText : chip.isEvent ? eventLook.titleText : qsTr("Busy")
            maximumLineCount: 1
            font.pixelSize: Theme.footnoteSize
            font.weight: Font.Medium
            font.strikeout: chip.isTask && chip.item.isCompleted
        }
    }
    onClicked: {
        if (isTask) {
            chip.editRequested(item);
            return;
        }
        eventPopoverController.event = item;
        popover.built().open();
    }

    // Built on the first click of an event's chip.
    DeferredLoader {
        id: popover

        sourceComponent: ExternalEventPopover {
            objectName: "agendaPopover"
            controller: chip.eventPopoverController
            y: chip.height + 2
        }
    }
}
