import QtQuick
import QtQuick.Controls
import Quorvale

// A task on one line inside a calendar day: its colour, title and sharing mark. A click asks for
// its editor; it can be dragged onto another day.
Item {
    id: chip

    required property QtObject task
    // What a drop area reads: the task's drag payload.
    readonly property string dragText: look.dragText
    // Ends only after the drop, so the chip is still over its target when it lands.
    property bool dragging: false
    readonly property bool completed: task ? task.isCompleted : false

    signal editRequested(QtObject task)

    objectName: "calendarTaskChip"
    implicitWidth: bar.width + title.implicitWidth + (sharedMark.active ? sharedMark.implicitWidth + Theme.spacingXs : 0)
                   + Theme.spacingXs * 3
    implicitHeight: Math.max(bar.height, title.implicitHeight, sharedMark.implicitHeight) + Theme.spacing2xs * 2
    opacity: completed ? 0.55 : 1
    Accessible.role: Accessible.Button
    Accessible.name: look.titleText
    Accessible.onPressAction: editRequested(task)

    Drag.active: dragging
    Drag.source: chip
    Drag.keys: [TaskDrag.mimeType]
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2

    // While dragged it rides on the window's overlay, so no cell or row clips it.
    states: State {
        when: chip.dragging

        ParentChange {
            target: chip
            parent: chip.Overlay.overlay
        }
    }

    CalendarTaskLook {
        id: look

        task: chip.task
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSm
        color: Theme.withAlpha(look.color, pointer.containsMouse || chip.dragging ? Theme.hoveredChipOpacity : Theme.washOpacity)
    }
    // Placed by hand rather than by a row layout: a month holds many chips, and a layout costs
    // each of them its engine and an attached object per piece. Vertically centred on whole
    // points, as a layout would place them.
    Rectangle {
        id: bar

        x: Theme.spacingXs
        y: Math.round((chip.height - height) / 2)
        width: 3
        height: 9
        radius: width / 2
        color: look.color
    }
    // A plain text, not a control's label: the chip is read by its name, and a month holds many.
    Text {
        id: title

        objectName: "chipTitle"
        anchors.left: bar.right
        anchors.leftMargin: Theme.spacingXs
        anchors.right: sharedMark.active ? sharedMark.left : parent.right
        anchors.rightMargin: Theme.spacingXs
        y: Math.round((chip.height - height) / 2)
        text: look.titleText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: Theme.footnoteSize
        font.strikeout: chip.completed
        color: chip.completed ? Theme.secondaryTextColor : Theme.textColor
    }
    // Made only for a shared task: most chips never show it.
    Loader {
        id: sharedMark

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingXs
        y: Math.round((chip.height - height) / 2)
        active: look.showsSharedMark
        sourceComponent: SymbolIcon {
            name: "person.2"
            size: Theme.symbol2xs
            color: Theme.secondaryTextColor
        }
    }
    MouseArea {
        id: pointer

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        preventStealing: true
        drag.target: chip
        drag.smoothed: false
        onClicked: chip.editRequested(chip.task)
        drag.onActiveChanged: if (drag.active) chip.dragging = true
        onReleased: {
            if (!chip.dragging)
                return;
            chip.Drag.drop();
            chip.dragging = false;
            chip.x = 0;
            chip.y = 0;
        }
        onCanceled: {
            chip.dragging = false;
            chip.x = 0;
            chip.y = 0;
        }
    }
    PlainToolTip {
        visible: pointer.containsMouse && !chip.dragging && text.length > 0
        text: look.toolTipText
    }
}
