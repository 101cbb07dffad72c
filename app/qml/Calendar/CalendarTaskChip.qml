import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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
    implicitWidth: line.implicitWidth + Theme.spacingXs * 2
    implicitHeight: line.implicitHeight + Theme.spacing2xs * 2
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
        color: Theme.withAlpha(look.color, pointer.containsMouse || chip.dragging ? 0.22 : 0.12)
    }
    RowLayout {
        id: line

        anchors.fill: parent
        anchors.leftMargin: Theme.spacingXs
        anchors.rightMargin: Theme.spacingXs
        anchors.topMargin: Theme.spacing2xs
        anchors.bottomMargin: Theme.spacing2xs
        spacing: Theme.spacingXs

        Rectangle {
            implicitWidth: 3
            implicitHeight: 9
            radius: width / 2
            color: look.color
        }
        Label {
            objectName: "chipTitle"
            Layout.fillWidth: true
            text: look.titleText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Theme.footnoteSize
            font.strikeout: chip.completed
            color: chip.completed ? Theme.secondaryTextColor : Theme.textColor
        }
        SymbolIcon {
            visible: look.showsSharedMark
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
        delay: 600
        text: look.toolTipText
    }
}
