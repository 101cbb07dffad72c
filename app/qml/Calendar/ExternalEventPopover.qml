import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The panel over an imported event: title, time, place, repetition, notes and calendar. When the
// event may go back to the calendar on this computer, its title and times are editable.
Popup {
    id: popover

    required property ExternalEventPopoverController controller

    // Beside the item: on its right, or on its left where the window has no room on the right;
    // the margins keep it inside the window wherever it opens.
    function openBeside(item) {
        parent = item;
        const box = item.mapToItem(null, 0, 0, item.width, item.height);
        const right = box.x + box.width + Theme.spacingXs;
        const fitsRight = right + width <= item.Window.width - margins;
        x = fitsRight ? item.width + Theme.spacingXs : -width - Theme.spacingXs;
        y = 0;
        open();
    }

    // What had the keys as it opened, which gets them back as it closes.
    property Item keysBefore

    // Wider with larger text, so its lines keep inside.
    width: Math.round(290 * Math.max(1, Theme.textScale))
    margins: Theme.spacingMd
    padding: Theme.spacing2xl
    // It takes the keys, and its content closes it on Escape: a popup that closes on Escape itself
    // holds back the window's shortcuts, and the sections' keys go on working.
    focus: true
    closePolicy: Popup.CloseOnPressOutside
    onAboutToShow: {
        keysBefore = parent ? parent.Window.activeFocusItem : null
        titleField.text = controller.event ? controller.event.title : ""
        startField.text = controller.startText
        endField.text = controller.endText
    }
    onClosed: {
        if (keysBefore && keysBefore.visible)
            keysBefore.forceActiveFocus()
        keysBefore = null
    }
    Connections {
        target: popover.controller
        function onFinished() { popover.close() }
    }
    // Another section or mode hides what it opened from: it closes with it.
    Connections {
        target: popover.parent
        function onVisibleChanged() {
            if (!popover.parent.visible)
                popover.close()
        }
    }

    component DetailRow: RowLayout {
        property string symbol
        property string text
        visible: text.length > 0
        spacing: Theme.spacingMd
        SymbolIcon { name: parent.symbol; size: Theme.footnoteSize; color: Theme.secondaryTextColor; Layout.preferredWidth: 14; Layout.alignment: Qt.AlignTop }
        BodyText {
            Layout.fillWidth: true
            text: parent.text
            wrapMode: Text.Wrap
            font.pixelSize: Theme.subheadlineSize
        }
    }

    // Qt's own node of the popup takes no keys, so the focus event named what had them before
    // and a reader stayed there: the content is the dialog instead, and the popup's node stays
    // out of the tree, so a reader meets one dialog, not an unnamed one around it.
    Component.onCompleted: contentItem.parent.Accessible.ignored = true

    // The content holds the keys as the popover opens, and a reader hears it as the dialog it is:
    // the event's title, then its time, place, repetition, notes and calendar.
    contentItem: ColumnLayout {
        objectName: "eventPopoverContent"
        spacing: Theme.spacingLg
        focus: true
        Accessible.role: Accessible.Dialog
        Accessible.name: popover.controller.titleText
        Accessible.description: popover.controller.spokenDetails
        Accessible.focusable: true
        Accessible.focused: activeFocus
        Keys.onEscapePressed: popover.close()

        RowLayout {
            spacing: Theme.spacingMd
            Rectangle { implicitWidth: 10; implicitHeight: 10; radius: Theme.radiusMd; color: popover.controller.displayColor }
            StyledTextField {
                id: titleField
                visible: popover.controller.isEditable
                Layout.fillWidth: true
                placeholderText: qsTr("Event title")
                font.pixelSize: Theme.calloutSize
                font.weight: Font.DemiBold
            }
            TitleText {
                visible: !popover.controller.isEditable
                Layout.fillWidth: true
                text: popover.controller.titleText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Theme.calloutSize
            }
            SymbolIcon {
                name: popover.controller.providerSymbol
                size: Theme.subheadlineSize
                color: popover.controller.providerColor
                PlainToolTip {
                    visible: providerHover.hovered
                    text: popover.controller.providerName
                }

                HoverHandler {
                    id: providerHover
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.separatorColor }

        GridLayout {
            visible: popover.controller.isEditable
            columns: 2
            columnSpacing: Theme.spacingMd
            rowSpacing: Theme.spacingMd
            SymbolIcon { name: "clock"; size: Theme.footnoteSize; color: Theme.secondaryTextColor }
            StyledTextField { id: startField; Layout.fillWidth: true; inputMask: "9999-99-99 99:99" }
            SymbolIcon { name: "clock.badge.checkmark"; size: Theme.footnoteSize; color: Theme.secondaryTextColor }
            StyledTextField { id: endField; Layout.fillWidth: true; inputMask: "9999-99-99 99:99" }
        }
        DetailRow {
            visible: !popover.controller.isEditable
            symbol: popover.controller.timeSymbol
            text: popover.controller.fullTimeText
        }
        DetailRow { symbol: "mappin.and.ellipse"; text: popover.controller.event ? popover.controller.event.location : "" }
        DetailRow { symbol: "repeat"; text: popover.controller.event ? popover.controller.event.recurrenceText : "" }
        DetailRow { symbol: "text.alignleft"; text: popover.controller.event ? popover.controller.event.notes : "" }

        RowLayout {
            spacing: Theme.spacingSm
            SymbolIcon { name: "calendar"; size: Theme.captionSize; color: popover.controller.displayColor }
            SecondaryText {
                text: popover.controller.calendarName
            }
            Item { Layout.fillWidth: true }
            SecondaryText {
                text: popover.controller.syncLabel
                font.pixelSize: Theme.tinySize
                font.weight: Font.Medium
                opacity: 0.75
            }
        }

        Rectangle { visible: popover.controller.isEditable; Layout.fillWidth: true; implicitHeight: 1; color: Theme.separatorColor }
        RowLayout {
            visible: popover.controller.isEditable
            Item { Layout.fillWidth: true }
            CapsuleButton {
                text: qsTr("Save to System Calendar")
                prominent: true
                enabled: !popover.controller.isPushing && popover.controller.canSave(titleField.text)
                helpText: qsTr("Push this change back to System Calendar")
                onClicked: popover.controller.saveTexts(titleField.text, startField.text, endField.text)
            }
        }
    }
    background: Rectangle {
        radius: Theme.radiusXl
        color: Theme.raisedColor
        border.width: 1
        border.color: Theme.separatorColor
    }
}
