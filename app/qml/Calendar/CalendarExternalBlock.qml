import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// An imported event in a day column: provider, title and, when tall enough, its times. A click
// opens the event's popover.
Item {
    id: block

    required property QtObject event
    required property color tint
    required property string title
    required property string symbol
    required property string timeText
    required property string toolTip
    required property bool showsTime
    required property int titleLines
    required property ExternalEventPopoverController popoverController

    // What a click does, and the screen reader's Press: the event's popover.
    function openPopover() {
        block.popoverController.event = block.event;
        popover.built().open();
    }

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: openPopover()

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: Qt.alpha(Theme.windowColor, 0.4)
    }
    Rectangle {
        anchors.fill: parent
        radius: 5
        clip: true
        color: Qt.alpha(block.tint, hover.hovered ? 0.26 : 0.18)
        border.width: 1
        border.color: Qt.alpha(block.tint, 0.4)

        Rectangle {
            width: 3
            height: parent.height
            color: block.tint
        }
        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 7
            anchors.rightMargin: Theme.spacingXs
            anchors.topMargin: 3
            anchors.bottomMargin: 3
            spacing: 1

            RowLayout {
                Layout.fillWidth: true
                spacing: 3

                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: Theme.spacing2xs
                    name: block.symbol
                    size: 8
                    color: block.tint
                }
                BodyText {
                    Layout.fillWidth: true
                    text: block.title
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: block.titleLines
                    font.pixelSize: Theme.footnoteSize
                    font.weight: Font.Medium
                }
            }
            SecondaryText {
                Layout.fillWidth: true
                visible: block.showsTime
                text: block.timeText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Theme.tinySize
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: block.openPopover()
    }
    PlainToolTip {
        visible: hover.hovered
        delay: 600
        text: block.toolTip
    }
    // Built on the first click: a week shows many blocks.
    DeferredLoader {
        id: popover

        sourceComponent: ExternalEventPopover {
            controller: block.popoverController
            x: block.width + 4
        }
    }
}
