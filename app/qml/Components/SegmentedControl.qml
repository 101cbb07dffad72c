import QtQuick
import QtQuick.Controls
import Quorvale

// A segmented picker: equal segments on a soft capsule, the chosen one raised. A click or the
// arrow keys choose; the owner keeps the choice and feeds it back through currentIndex. The model
// holds texts, or objects whose textRole names the text. Given less width than its texts need,
// the segments wrap onto further rows rather than cut a word.
FocusScope {
    id: control

    property var model: []
    property string textRole
    property int currentIndex: 0
    property int fontPixelSize: Theme.subheadlineSize
    property real rowHeight: 28
    // The narrowest the control and each of its segments is drawn, whatever their texts.
    property real minimumWidth: 240
    property real minimumSegmentWidth: 0
    // Room for the longest text in a segment, so none is cut.
    readonly property real neededSegmentWidth: {
        // An asynchronous build makes the segments one by one after their count is set.
        segments.made;
        let widest = 0;
        for (let i = 0; i < segments.count; ++i) {
            const segment = segments.itemAt(i);
            if (segment)
                widest = Math.max(widest, segment.neededWidth);
        }
        return Math.max(minimumSegmentWidth, widest + 12);
    }
    readonly property int count: model ? model.length : 0
    readonly property int perRow: Math.max(1, Math.min(count, Math.floor((width - 4) / neededSegmentWidth)))
    readonly property int rows: Math.max(1, Math.ceil(count / perRow))
    readonly property real segmentWidth: (width - 4) / perRow
    signal activated(int index)

    function choose(index) {
        if (index >= 0 && index < count && index !== currentIndex)
            activated(index);
    }

    // A reader is told of the new tab, checked and then with the keys, before the old one lets go:
    // told of a tab's check while that tab had the keys, it read the tab again.
    onCurrentIndexChanged: {
        const chosen = segments.itemAt(currentIndex);
        if (chosen) {
            chosen.spokenChosen = true;
            chosen.spokenCurrent = true;
        }
        for (let i = 0; i < segments.count; ++i) {
            const segment = segments.itemAt(i);
            if (segment && i !== currentIndex) {
                segment.spokenCurrent = false;
                segment.spokenChosen = false;
            }
        }
    }

    implicitWidth: Math.max(minimumWidth, count * neededSegmentWidth + Theme.spacing2xs * 2)
    implicitHeight: rows * rowHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList
    Keys.onLeftPressed: choose(currentIndex - 1)
    Keys.onRightPressed: choose(currentIndex + 1)
    Keys.onUpPressed: choose(currentIndex - 1)
    Keys.onDownPressed: choose(currentIndex + 1)

    Rectangle {
        anchors.fill: parent
        radius: control.rowHeight / 2
        color: Theme.faintWash

        FocusRing {
            shown: control.activeFocus
        }
    }
    Rectangle {
        x: 2 + control.segmentWidth * (control.currentIndex % control.perRow)
        y: 2 + control.rowHeight * Math.floor(control.currentIndex / control.perRow)
        width: control.segmentWidth
        height: control.rowHeight - 4
        radius: height / 2
        color: Theme.raisedColor
        border.color: Theme.borderColor
        visible: control.currentIndex >= 0

        Behavior on x {
            enabled: Theme.animationsEnabled

            NumberAnimation {
                duration: Theme.quickDuration
                easing.type: Easing.OutCubic
            }
        }
    }
    Repeater {
        id: segments

        property int made: 0

        model: control.model
        onItemAdded: ++made
        onItemRemoved: --made

        // A tab to a screen reader: its role and checked state come from the button itself.
        TabButton {
            id: segment

            required property var modelData
            required property int index
            readonly property bool chosen: index === control.currentIndex
            // What a reader is told is chosen and has the keys, which the control moves in the
            // order a reader follows.
            property bool spokenChosen: chosen
            property bool spokenCurrent: chosen
            readonly property real neededWidth: Math.ceil(chosenText.advanceWidth) + leftPadding + rightPadding

            x: 2 + control.segmentWidth * (index % control.perRow)
            y: 2 + control.rowHeight * Math.floor(index / control.perRow)
            width: control.segmentWidth
            height: control.rowHeight - 4
            // Room on each side, so that a text never meets the next one.
            leftPadding: Theme.spacingXs
            rightPadding: Theme.spacingXs
            text: control.textRole.length > 0 ? modelData[control.textRole] : modelData
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            // The owner keeps the choice: a click asks for it and leaves the state to follow.
            autoExclusive: false
            checked: spokenChosen
            onToggled: checked = Qt.binding(() => segment.spokenChosen)
            Accessible.name: text
            // The control's own description: a reader speaks the tab with the keys, not the list.
            Accessible.description: control.Accessible.description
            Accessible.selectable: true
            Accessible.selected: spokenChosen
            // While the control has the keys, a reader is told the chosen tab has them, so it says
            // which one is on when Tab arrives and after each arrow.
            Accessible.focusable: true
            Accessible.focused: spokenCurrent && control.activeFocus
            AccessibleFocus.current: spokenCurrent && control.activeFocus
            // A tab made while a screen reader runs gets no Press from the shared button hook
            // on this Qt.
            Accessible.onPressAction: clicked()
            onClicked: {
                control.forceActiveFocus(Qt.MouseFocusReason);
                control.choose(index);
            }

            contentItem: Label {
                text: segment.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: control.fontPixelSize
                font.weight: segment.chosen ? Font.DemiBold : Font.Normal
                color: segment.chosen || segment.hovered ? Theme.textColor : Theme.secondaryTextColor
            }
            background: null

            // The text in the weight of the chosen segment, so that choosing one cuts nothing.
            TextMetrics {
                id: chosenText

                font.pixelSize: control.fontPixelSize
                font.weight: Font.DemiBold
                text: segment.text
            }
        }
    }
}
