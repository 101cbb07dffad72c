import QtQuick
import QtQuick.Controls
import Quorvale

// The one-line chip of an imported event in a day's cell. A click opens the event's popover.
Item {
    id: chip

    required property QtObject event
    // Shared by the chips of one view: it reads and edits the event the popover shows.
    required property ExternalEventPopoverController popoverController

    // What a click does, and the screen reader's Press: the event's popover.
    function openPopover() {
        chip.popoverController.event = chip.event;
        popover.built().open();
    }

    objectName: "eventChip"
    implicitWidth: row.implicitWidth + Theme.spacingXs * 2
    implicitHeight: row.implicitHeight + Theme.spacingXs
    Accessible.role: Accessible.Button
    Accessible.name: look.toolTipText
    Accessible.onPressAction: openPopover()
    // Where the chip is a Tab stop (the week's all-day row), Return or Space opens it too.
    Keys.onReturnPressed: openPopover()
    Keys.onEnterPressed: openPopover()
    Keys.onSpacePressed: openPopover()

    ExternalEventChipController {
        id: look
        event: chip.event
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSm
        color: Theme.withAlpha(look.displayColor, hover.hovered ? Theme.hoveredTintOpacity : Theme.restingTintOpacity)
    }
    Row {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spacingXs
        anchors.rightMargin: Theme.spacingXs
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacingXs
        Rectangle {
            width: Theme.frameChipDot
            height: Theme.frameChipDot
            radius: width / 2
            color: look.displayColor
            anchors.verticalCenter: parent.verticalCenter
        }
        SymbolIcon {
            name: look.providerSymbol
            size: Theme.symbol2xs
            color: look.displayColor
            anchors.verticalCenter: parent.verticalCenter
        }
        BodyText {
            objectName: "chipTitle"
            width: Math.max(0, row.width - x)
            text: look.titleText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Theme.footnoteSize
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    HoverHandler {
        id: hover
    }
    // Takes the press for itself, so the day's cell under the chip does not open the day as well.
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        onTapped: chip.openPopover()
    }
    PlainToolTip {
        visible: hover.hovered
        delay: 500
        text: look.toolTipText
    }

    // Built on the first click: a view shows many chips.
    DeferredLoader {
        id: popover

        sourceComponent: ExternalEventPopover {
            objectName: "chipPopover"
            controller: chip.popoverController
            y: chip.height + 2
        }
    }
    FocusRing {}
}
