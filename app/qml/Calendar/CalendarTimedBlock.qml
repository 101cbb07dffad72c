import QtQuick
import QtQuick.Controls
import Quorvale

// A timed task in a day column: tinted in the task's colour with a bar on its edge, its title
// and, when tall enough, its times and marks. Drag it to another slot or day, drag its bottom
// edge to change its length, click it to edit it (the section's mini editor, which stays open
// while the edit moves the task to another day). A week shows a hundred of them: each lays out
// one text unless it is tall enough for its times, and takes the pointer with one drag for both
// moves; its keys and focus ring are its column's, and it takes the drag's attached object only
// as it is lifted.
Item {
    id: block

    required property QtObject task
    // The block's item id, which its column holds built while it is dragged or resized.
    required property string itemId
    required property CalendarDayController controller
    required property color tint
    required property string title
    required property string timeText
    required property string toolTip
    required property bool showsTime
    required property bool showsMarks
    required property int titleLines
    required property bool isShared
    required property bool hasAssignee
    required property bool isCompleted
    // Square until its column is first shown.
    required property bool rounded
    // How far up from its bottom edge a drag changes the task's length.
    readonly property real edgeHeight: 6

    signal editRequested(QtObject task, Item beside)
    // The pointer moves or resizes the block: the grid under it must not take the press to scroll.
    signal pointerHeld(bool held)

    function hold(held) {
        block.controller.hold(block.itemId, held);
        block.pointerHeld(held);
    }
    // What a click, the keys and the screen reader's Press do.
    function activate() {
        block.editRequested(block.task, block);
    }

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: timeText
    Accessible.onPressAction: activate()
    // A Tab stop, as each of the week's items is: Return or Space edits it as a click does.
    activeFocusOnTab: true

    Rectangle {
        id: card

        // What a drop area reads: the task's drag payload.
        readonly property string dragText: TaskDrag.textOf(block.task)
        // The bottom edge's pull while it is dragged, in points.
        property real stretch: 0
        property bool dragging: false
        // The press that began the drag was on the bottom edge: it changes the task's length.
        property bool resizing: false
        // Where the column's top stands while the card is lifted, so its own top tells the slot.
        property real columnTop: 0

        objectName: "timedBlock"
        width: block.width
        height: Math.max(22, block.height + stretch)
        radius: block.rounded ? Theme.radiusMd : 0
        clip: true
        color: Theme.withAlpha(block.tint, hover.hovered ? Theme.hoveredTimedBlockOpacity : Theme.blockOpacity)
        opacity: block.isCompleted ? 0.5 : dragging ? 0.85 : 1

        Rectangle {
            width: 3
            height: parent.height
            color: block.tint
        }
        BodyText {
            id: titleText

            x: 7
            y: 3
            width: card.width - x - Theme.spacingXs
            text: block.title
            // Between words only; the day's controller gives a title whose first word is wider than
            // the block one line, cut short, and its insets match the controller's.
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            maximumLineCount: block.titleLines
            font.pixelSize: Theme.footnoteSize
            font.weight: Font.Medium
            font.strikeout: block.isCompleted
        }
        SecondaryText {
            objectName: "blockTime"
            x: titleText.x
            y: titleText.y + titleText.height + 1
            width: titleText.width
            visible: block.showsTime
            // Not laid out while it is hidden: most blocks of a crowded day are too short for it.
            // While the bottom edge is dragged, the end it would give; while the card is moved, the
            // times of the slot under its top, where a drop puts it.
            text: !block.showsTime ? ""
                : card.resizing ? block.controller.resizedTimeText(block.task, block.height + card.stretch)
                : card.dragging ? block.controller.movedTimeText(block.task, card.y - card.columnTop)
                : block.timeText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Theme.tinySize
        }
        // The marks, built only on a block that shows one: most have none.
        Loader {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spacingXs
            active: block.showsMarks && (block.isShared || block.hasAssignee)
            sourceComponent: Row {
                spacing: Theme.spacingXs

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: block.isShared
                    name: "person.2"
                    size: Theme.symbol2xs
                    color: Theme.secondaryTextColor
                    opacity: 0.85
                }
                Rectangle {
                    visible: block.hasAssignee
                    width: Theme.frameSwatch
                    height: Theme.frameSwatch
                    radius: width / 2
                    color: Theme.secondaryTextColor
                }
            }
        }
        // Over the bottom edge the pointer offers to change the task's length.
        HoverHandler {
            id: hover

            cursorShape: hovered && point.position.y >= card.height - block.edgeHeight ? Qt.SizeVerCursor
                                                                                       : Qt.ArrowCursor
        }
        // One drag for both: from the bottom edge it changes the task's length by half hours,
        // from anywhere else it moves the task, the card lifted and kept under the pointer where
        // it was gripped (from a threshold's way on, the drag itself keeps it there).
        DragHandler {
            id: mover

            target: card.resizing ? null : card
            onActiveChanged: {
                if (!active)
                    return;
                card.resizing = centroid.pressPosition.y >= card.height - block.edgeHeight;
                block.hold(true);
                if (card.resizing)
                    return;
                // While it moves the card is lifted above every view, where it stood on screen.
                const overlay = card.Overlay.overlay;
                const at = card.mapToItem(overlay, 0, 0);
                card.parent = overlay;
                card.x = at.x;
                card.y = at.y;
                card.columnTop = at.y - block.y;
                card.Drag.keys = [TaskDrag.mimeType];
                card.Drag.source = card;
                card.Drag.hotSpot = Qt.point(card.width / 2, 0);
                card.dragging = true;
                card.Drag.active = true;
            }
            onTranslationChanged: {
                if (card.resizing)
                    card.stretch = translation.y;
            }
            // Let go, the card lands where it is, or the length it was pulled to is given; a drag
            // cancelled (a touch the system took back, a grab another item took) changes nothing.
            // The block stays held until the card is back.
            onGrabChanged: (transition, point) => {
                if (transition !== PointerDevice.UngrabExclusive && transition !== PointerDevice.CancelGrabExclusive)
                    return;
                const dropped = transition === PointerDevice.UngrabExclusive;
                if (card.resizing) {
                    if (dropped)
                        block.controller.resize(block.task, block.height + card.stretch);
                    card.stretch = 0;
                    card.resizing = false;
                    block.hold(false);
                    return;
                }
                if (!card.dragging)
                    return;
                if (dropped)
                    card.Drag.drop();
                card.Drag.active = false;
                card.dragging = false;
                card.parent = block;
                card.x = 0;
                card.y = 0;
                block.hold(false);
            }
        }
        TapHandler {
            onTapped: block.activate()
        }
        // Only a title cut short needs its tooltip.
        PlainToolTip {
            visible: hover.hovered && !card.dragging && titleText.truncated
            text: block.toolTip
        }
    }
}
