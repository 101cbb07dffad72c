import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One task on the board; it can be dragged onto another column. While dragged it rides on the
// drag layer, above every column, and returns to its slot when dropped.
Item {
    id: slot

    required property var task
    property string dueLabel
    property bool overdue
    property string dragText
    required property Item dragLayer

    // An open task still blocked by others was not completed.
    signal completionRefused

    implicitHeight: card.implicitHeight

    Rectangle {
        id: card

        // What a column's drop area reads.
        readonly property string dragText: slot.dragText
        // Ends only after the drop, so the card is still over its target when it lands.
        property bool dragging: false

        objectName: "boardCard"
        width: slot.width
        implicitHeight: content.implicitHeight + 20
        radius: 8
        color: Theme.raisedColor
        border.color: dragging ? Theme.accentColor : Theme.separatorColor
        opacity: dragging ? 0.85 : 1

        Drag.active: dragging
        Drag.source: card
        Drag.keys: ["text/plain"]
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2

        states: State {
            when: card.dragging

            ParentChange {
                target: card
                parent: slot.dragLayer
            }
        }

        DragHandler {
            id: dragHandler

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
            acceptedButtons: Qt.LeftButton
            onTapped: Tasks.list.select(slot.task)
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: (eventPoint, button) => {
                menuLoader.active = true;
                menuLoader.item.popup(card, eventPoint.position.x, eventPoint.position.y);
            }
        }

        RowLayout {
            id: content

            anchors.fill: parent
            anchors.margins: 10
            spacing: 8

            TaskCheckCircle {
                Layout.alignment: Qt.AlignTop
                task: slot.task
                onToggled: {
                    if (!Tasks.rows.toggleCompleted(slot.task))
                        slot.completionRefused();
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: slot.task.title.length > 0 ? slot.task.title : qsTr("Untitled")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.pixelSize: Math.round(13 * Theme.textScale)
                    color: Theme.textColor
                }
                Label {
                    visible: slot.dueLabel.length > 0
                    text: slot.dueLabel
                    textFormat: Text.PlainText
                    font.pixelSize: Math.round(11 * Theme.textScale)
                    color: slot.overdue ? "#E03131" : Theme.secondaryTextColor
                }
            }
        }

        Loader {
            id: menuLoader

            active: false
            sourceComponent: TaskRowMenu {
                task: slot.task
                commands: Tasks.rows
            }
        }
    }
}
