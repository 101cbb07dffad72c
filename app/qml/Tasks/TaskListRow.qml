import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One task in the list: the disclosure of its subtasks, its checkbox, title and line of details,
// and who took it, whether it is shared and its list. A click selects it, a right-click opens its
// menu, and it can be dragged to a new place or onto a list or tag of the sidebar.
Item {
    id: row

    required property var task
    // What the row shows of the task in this view (a TaskRowFace).
    required property var face
    property int depth
    property bool selected
    // The list has the keys on this row.
    property bool focused
    property bool inTrash
    property bool expanded
    // What the disclosure says a click does to the subtasks.
    property string disclosureHelp
    // What a drop area reads: the task's drag payload.
    readonly property string dragText: TaskDrag.textOf(task)
    // Ends only after the drop, so the row is still over its target when it lands.
    property bool dragging: false
    // Waiting in the list's pool: the row is rebound to another task before it shows again,
    // which must not animate.
    property bool pooled: false

    signal clicked
    signal expandToggled
    // An open task still blocked by others was not completed.
    signal completionRefused

    readonly property TaskRowCommands commands: Tasks.rows

    // What a click on the check circle does, also for Space on the selected row.
    function complete() {
        if (commands.toggleCompleted(task))
            return;
        checkbox.shake();
        completionRefused();
    }
    // The row's menu where it was right-clicked.
    function openMenu(x, y) {
        loadMenu();
        menuLoader.item.popup(row, x, y);
    }
    // The row's menu under the title, its first entry current, when the keyboard asks for it.
    function openMenuByKeys() {
        loadMenu();
        menuLoader.item.popupByKeys(row, row.height, row.height);
    }
    function loadMenu() {
        menuLoader.setSource(inTrash ? "TrashRowMenu.qml" : "TaskRowMenu.qml", { task: task, commands: commands });
        menuLoader.active = true;
    }

    objectName: "taskRow"
    // A pooled row is out of sight, the pointer's and the screen reader's.
    visible: !pooled
    Accessible.role: Accessible.ListItem
    Accessible.name: face.title
    Accessible.description: face.spokenDescription
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.focusable: true
    Accessible.focused: focused
    AccessibleFocus.current: focused
    Accessible.onPressAction: clicked()
    implicitHeight: content.implicitHeight + Theme.spacingSm * 2
    opacity: dragging ? 0.85 : 1

    // Nothing of the task it showed may reach the next one: no drag (the pointer's area lets
    // go while pooled), menu, shake or focus.
    ListView.onPooled: {
        pooled = true;
        menuLoader.active = false;
        checkbox.shakes = 0;
        // Its controls let go of the keys, as those of a deleted row would, so the list's focus
        // never returns into a row that shows another task.
        const controls = [disclosure, checkbox];
        const trashControls = trashButtons.item ? trashButtons.item.children : [];
        for (let i = 0; i < trashControls.length; ++i)
            controls.push(trashControls[i]);
        for (const control of controls)
            control.focus = false;
    }
    ListView.onReused: pooled = false

    Drag.active: dragging
    Drag.source: row
    Drag.keys: [TaskDrag.mimeType]
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2

    // While dragged it rides on the window's overlay, so it shows over the sidebar too.
    states: State {
        when: row.dragging

        ParentChange {
            target: row
            parent: row.Overlay.overlay
        }
    }

    // Subtasks are indented outside the highlight.
    Rectangle {
        id: highlight

        anchors.fill: parent
        anchors.leftMargin: row.depth * Theme.spacing6xl
        radius: Theme.radiusLg
        // Lifted on the window's own colour while dragged, as a board card is.
        color: row.dragging ? Theme.raisedColor : row.selected ? Theme.accentWash : (hover.hovered ? Theme.hoverWash : "transparent")
        border.width: row.dragging ? 1.5 : 0
        border.color: Theme.withAlpha(Theme.accentColor, Theme.selectedEdgeOpacity)

        FocusRing {
            shown: row.focused
            spacing: 0
        }
    }
    HoverHandler {
        id: hover
    }
    // Below the row's controls, so the checkbox and the chevron keep their presses. It keeps a
    // drag for itself: in the list a vertical drag would otherwise scroll instead.
    MouseArea {
        id: pointer

        anchors.fill: highlight
        enabled: !row.pooled
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        preventStealing: true
        drag.target: row
        // The row stays under the pointer where it was picked up.
        drag.smoothed: false
        onClicked: mouse => {
            row.clicked();
            if (mouse.button === Qt.RightButton)
                row.openMenu(mouse.x + highlight.x, mouse.y);
        }
        drag.onActiveChanged: if (drag.active) row.dragging = true
        onReleased: {
            if (!row.dragging)
                return;
            row.Drag.drop();
            row.dragging = false;
            row.x = 0;
            row.y = 0;
        }
        onCanceled: {
            row.dragging = false;
            row.x = 0;
            row.y = 0;
        }
    }

    RowLayout {
        id: content

        anchors.left: highlight.left
        anchors.right: highlight.right
        anchors.top: highlight.top
        anchors.leftMargin: Theme.spacingMd
        anchors.rightMargin: Theme.spacingMd
        anchors.topMargin: Theme.spacingSm
        spacing: Theme.spacingMd

        // Empty without subtasks, so that titles line up.
        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 14
            implicitHeight: 18

            AbstractButton {
                id: disclosure

                readonly property string help: row.disclosureHelp

                objectName: "rowDisclosure"
                anchors.fill: parent
                visible: row.face.hasSubtasks
                // The list is one Tab stop; its Right and Left keys show and hide the subtasks.
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                Accessible.name: help
                PlainToolTip {
                    visible: disclosure.hovered
                    text: disclosure.help
                }
                onClicked: row.expandToggled()

                contentItem: SymbolIcon {
                    name: "chevron.right"
                    size: Theme.symbolXs
                    font.weight: Font.DemiBold
                    color: Theme.secondaryTextColor
                    rotation: row.expanded ? 90 : 0

                    Behavior on rotation {
                        enabled: Theme.animationsEnabled && !row.pooled

                        NumberAnimation {
                            duration: Theme.quickDuration
                            easing.type: Easing.InOutQuad
                        }
                    }
                }
                background: Item {}
            }
        }
        TaskCheckCircle {
            id: checkbox

            objectName: "rowCheckbox"
            Layout.alignment: Qt.AlignTop
            // Clicked, not tabbed to: the list takes the keys as one stop.
            focusPolicy: Qt.NoFocus
            isCompleted: row.task.isCompleted
            priority: row.task.priority
            wontDo: row.task.wontDo
            blocked: row.face.isBlocked
            help: row.face.checkboxHelp
            accessibleName: row.face.checkboxName
            enabled: !row.inTrash
            animated: Theme.animationsEnabled && !row.pooled
            onClicked: row.complete()
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            spacing: Theme.spacingXs

            TaskTitleLine {
                Layout.fillWidth: true
                task: row.task
                title: row.face.title
            }
            // One line; what does not fit is cut off at the end.
            Item {
                Layout.fillWidth: true
                visible: row.face.hasMetadata
                implicitHeight: metadata.implicitHeight
                clip: true

                TaskRowMetadata {
                    id: metadata

                    face: row.face
                }
            }
        }
        // The restore and delete-forever buttons of the Trash show while the pointer is over the row;
        // rows elsewhere never build them.
        Loader {
            id: trashButtons

            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Theme.spacing2xs
            active: row.inTrash
            visible: active && hover.hovered

            sourceComponent: RowLayout {
                spacing: Theme.spacingMd

                IconButton {
                    id: restoreButton

                    objectName: "rowRestore"
                    frame: 18
                    symbol: "arrow.uturn.backward"
                    symbolSize: Theme.symbolSm
                    tooltip: qsTr("Restore")
                    Accessible.name: qsTr("Restore task")
                    onClicked: row.commands.restore(row.task)
                }
                IconButton {
                    id: deleteForeverButton

                    objectName: "rowDeleteForever"
                    frame: 18
                    symbol: "trash"
                    symbolSize: Theme.symbolSm
                    symbolColor: Theme.destructiveColor
                    tooltip: qsTr("Delete Forever")
                    Accessible.name: qsTr("Delete task forever")
                    onClicked: row.commands.deleteForever(row.task)
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Theme.spacing2xs
            visible: !row.inTrash
            spacing: Theme.spacingSm

            // Built only for a row of a shared list that names who does it.
            Loader {
                active: row.face.hasAssignee
                visible: active

                sourceComponent: AvatarDot {
                    objectName: "rowAssignee"
                    size: 15
                    textRatio: 0.42
                    minimumTextSize: 7
                    initials: row.face.assigneeInitials
                    personColor: row.face.assigneeColor
                    Accessible.name: row.face.assigneeHelp
                    PlainToolTip {
                        visible: avatarHover.hovered
                        text: row.face.assigneeHelp
                    }

                    HoverHandler {
                        id: avatarHover
                    }
                }
            }
            HelpSymbol {
                visible: row.face.sharedHelp.length > 0
                name: "person.2"
                size: Theme.tinySize
                font.weight: Font.Medium
                color: Theme.secondaryTextColor
                opacity: 0.8
                help: row.face.sharedHelp
                Accessible.name: qsTr("Shared")
            }
            RowLayout {
                visible: row.face.listName.length > 0
                spacing: Theme.spacingXs

                SymbolIcon {
                    name: row.face.listIcon
                    size: Theme.tinySize
                    color: Theme.secondaryTextColor
                    opacity: 0.7
                }
                SecondaryText {
                    text: row.face.listName
                    elide: Text.ElideRight
                    Layout.maximumWidth: 140
                    opacity: 0.7
                }
            }
        }
    }

    // Made on the first right-click or menu key, by file: most rows never show their menu, and a window
    // whose rows are never right-clicked never reads it.
    Loader {
        id: menuLoader

        active: false

        Connections {
            target: menuLoader.item
            // The Trash's menu has no Complete.
            ignoreUnknownSignals: true

            function onCompleteRequested() {
                row.complete();
            }
        }
    }
}
