import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// An all-day task in the timeline's all-day row: a tinted one-line chip that can be dragged to
// a slot or another day; a click edits the task.
Item {
    id: chip

    required property QtObject task
    required property color tint
    required property string title
    required property bool isCompleted

    signal editRequested(QtObject task, Item beside)

    implicitHeight: 20
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: editRequested(task, chip)
    // A Tab stop, as each of the week's items is: Return or Space edits it as a click does.
    activeFocusOnTab: true
    Keys.onReturnPressed: editRequested(task, chip)
    Keys.onEnterPressed: editRequested(task, chip)
    Keys.onSpacePressed: editRequested(task, chip)

    Rectangle {
        id: card

        readonly property string dragText: TaskDrag.textOf(chip.task)
        property bool dragging: false

        width: chip.width
        height: chip.height
        // Rounded only while shown, as a hidden rounded rectangle costs the software renderer a
        // painter, and a week is built ahead of its showing.
        radius: visible ? Theme.radiusSm : 0
        color: Theme.withAlpha(chip.tint, hover.hovered ? Theme.hoveredBlockOpacity : Theme.trackOpacity)
        opacity: chip.isCompleted ? 0.5 : 1

        Drag.active: dragging
        Drag.source: card
        Drag.keys: [TaskDrag.mimeType]
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: 0

        states: State {
            when: card.dragging

            ParentChange {
                target: card
                parent: card.Overlay.overlay
            }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.spacingXs
            anchors.rightMargin: Theme.spacingXs
            spacing: Theme.spacingXs

            Rectangle {
                implicitWidth: Theme.frameChipDot
                implicitHeight: Theme.frameChipDot
                radius: visible ? width / 2 : 0
                color: chip.tint
            }
            BodyText {
                Layout.fillWidth: true
                text: chip.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Theme.footnoteSize
                font.strikeout: chip.isCompleted
            }
        }
        HoverHandler {
            id: hover
        }
        DragHandler {
            onActiveChanged: {
                if (active) {
                    card.dragging = true;
                    return;
                }
                card.Drag.drop();
                card.dragging = false;
                card.x = 0;
                card.y = 0;
            }
        }
        TapHandler {
            onTapped: chip.editRequested(chip.task, chip)
        }
    }
    FocusRing {}
}
