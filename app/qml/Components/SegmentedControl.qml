import QtQuick
import QtQuick.Controls
import Quorvale

// A segmented picker: equal segments on a soft capsule, the chosen one raised. A click or the
// arrow keys choose; the owner keeps the choice and feeds it back through currentIndex. The model
// holds texts, or objects whose textRole names the text.
FocusScope {
    id: control

    property var model: []
    property string textRole
    property int currentIndex: 0
    property int fontPixelSize: Theme.subheadlineSize

    signal activated(int index)

    function choose(index) {
        if (index >= 0 && index < model.length && index !== currentIndex)
            activated(index);
    }

    // Wide enough for the longest text in every segment, so none is cut.
    implicitWidth: {
        let widest = 0;
        for (let i = 0; i < segments.count; ++i) {
            const segment = segments.itemAt(i);
            if (segment)
                widest = Math.max(widest, segment.implicitContentWidth);
        }
        return Math.max(240, segments.count * (widest + 20) + 4);
    }
    implicitHeight: 28
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList
    Keys.onLeftPressed: choose(currentIndex - 1)
    Keys.onRightPressed: choose(currentIndex + 1)
    Keys.onUpPressed: choose(currentIndex - 1)
    Keys.onDownPressed: choose(currentIndex + 1)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.faintWash

        FocusRing {
            shown: control.activeFocus
        }
    }
    Rectangle {
        readonly property real segmentWidth: (control.width - 4) / Math.max(1, control.model.length)

        x: 2 + segmentWidth * control.currentIndex
        y: 2
        width: segmentWidth
        height: control.height - 4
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
    Row {
        anchors.fill: parent
        anchors.margins: Theme.spacing2xs

        Repeater {
            id: segments

            model: control.model

            // A tab to a screen reader: its role and checked state come from the button itself.
            TabButton {
                id: segment

                required property var modelData
                required property int index
                readonly property bool chosen: index === control.currentIndex

                width: parent.width / Math.max(1, control.model.length)
                height: parent.height
                // Room on each side, so that a text elided to its segment never meets the next one.
                leftPadding: Theme.spacingXs
                rightPadding: Theme.spacingXs
                text: control.textRole.length > 0 ? modelData[control.textRole] : modelData
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                // The owner keeps the choice: a click asks for it and leaves the state to follow.
                autoExclusive: false
                checked: chosen
                onToggled: checked = Qt.binding(() => segment.chosen)
                Accessible.name: text
                Accessible.selectable: true
                Accessible.selected: chosen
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
            }
        }
    }
}
