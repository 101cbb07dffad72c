import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One task on the board; it can be dragged onto another column or the sidebar. While dragged it
// rides on the window's overlay, above every column and the sidebar, and returns to its slot when
// dropped.
Item {
    id: slot

    required property var task
    // What the card shows of the task (a TaskRowFace).
    required property var face
    // The board has the keys on this card.
    property bool focused
    // The column it stands in, which a reader hears after the card: the keys meet one card at a time.
    property string columnTitle

    signal clicked
    // An open task still blocked by others was not completed.
    signal completionRefused

    function complete() {
        if (Tasks.rows.toggleCompleted(slot.task))
            return;
        checkbox.shake();
        slot.completionRefused();
    }
    // The card's menu where it was right-clicked.
    function openMenu(x, y) {
        menuLoader.active = true;
        menuLoader.item.popup(card, x, y);
    }
    // The card's menu under its title, its first entry current, when the keyboard asks for it.
    function openMenuByKeys() {
        menuLoader.active = true;
        menuLoader.item.popupByKeys(card, content.x, card.height);
    }

    implicitHeight: card.implicitHeight

    Rectangle {
        id: card

        // What a drop area reads: the task's drag payload.
        readonly property string dragText: TaskDrag.textOf(slot.task)
        // Ends only after the drop, so the card is still over its target when it lands.
        property bool dragging: false

        objectName: "boardCard"
        width: slot.width
        implicitHeight: content.implicitHeight + Theme.spacing4xl
        radius: Theme.radiusLg
        color: Theme.raisedColor
        border.width: card.dragging || slot.face.isSelected ? 1.5 : 1
        border.color: card.dragging || slot.face.isSelected ? Theme.withAlpha(Theme.accentColor, Theme.selectedEdgeOpacity)
                                                            : Theme.withAlpha(Theme.separatorColor, Theme.raisedOpacity)
        opacity: dragging ? 0.85 : 1
        Accessible.role: Accessible.ListItem
        Accessible.name: slot.face.title
        Accessible.description: [slot.face.spokenDescription, slot.columnTitle.length > 0 ? qsTr("in %1").arg(slot.columnTitle) : ""]
                                .filter(part => part.length > 0).join(", ")
        Accessible.selectable: true
        Accessible.selected: slot.face.isSelected
        Accessible.focusable: true
        Accessible.focused: slot.focused
        AccessibleFocus.current: slot.focused
        Accessible.onPressAction: slot.clicked()

        Drag.active: dragging
        Drag.source: card
        Drag.keys: [TaskDrag.mimeType]
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2

        states: State {
            when: card.dragging

            ParentChange {
                target: card
                parent: card.Overlay.overlay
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
            onTapped: slot.clicked()
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: (eventPoint, button) => slot.openMenu(eventPoint.position.x, eventPoint.position.y)
        }
        FocusRing {
            shown: slot.focused
            spacing: 0
        }

        RowLayout {
            id: content

            anchors.fill: parent
            anchors.leftMargin: Theme.spacingLg
            anchors.rightMargin: Theme.spacingLg
            anchors.topMargin: Theme.spacingMd
            anchors.bottomMargin: Theme.spacingMd
            spacing: Theme.spacingMd

            TaskCheckCircle {
                id: checkbox

                Layout.alignment: Qt.AlignTop
                isCompleted: slot.task.isCompleted
                priority: slot.task.priority
                wontDo: slot.task.wontDo
                help: slot.face.cardCheckboxHelp
                accessibleName: slot.face.checkboxName
                wontDoSymbol: "minus"
                // The board is one stop for Tab; the keys complete the card with Ctrl+K.
                focusPolicy: Qt.NoFocus
                onClicked: slot.complete()
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: Theme.spacingXs

                TaskTitleLine {
                    Layout.fillWidth: true
                    task: slot.task
                    title: slot.face.title
                    pixelSize: Theme.bodySize
                    maximumLineCount: 2
                }
                // Wraps onto another line rather than cut a tag off; a tag wider than the card elides.
                Flow {
                    id: footer

                    Layout.fillWidth: true
                    visible: slot.face.hasFooter
                    spacing: Theme.spacingSm

                    TaskDueLabel {
                        id: due

                        face: slot.face
                        font.pixelSize: Theme.footnoteSize
                        // As tall as a tag chip, so that both sit on one middle line.
                        height: implicitHeight + 4
                        verticalAlignment: Text.AlignVCenter
                    }
                    SymbolIcon {
                        visible: slot.face.showsFlag
                        name: "flag.fill"
                        size: Theme.tinySize
                        height: due.height
                        color: Theme.priorityColor(slot.task.priority)
                    }
                    TaskTagChips {
                        face: slot.face
                        maximumChipWidth: footer.width
                    }
                }
            }
        }

        Loader {
            id: menuLoader

            active: false
            sourceComponent: TaskBoardCardMenu {
                task: slot.task
                commands: Tasks.rows
                onCompleteRequested: slot.complete()
            }
        }
    }
}
