import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import Quorvale

// The middle column of the Tasks section: the header, the quick-add bar and the tasks of the
// sidebar selection as sections of rows or as a board. Keys act on the selected task.
FocusScope {
    id: pane

    readonly property TaskListController controller: Tasks.list
    // Read once here: the controller announces every edit of the view, and each row reads this.
    readonly property bool inTrash: controller.isTrash

    // The keys go to the rows or the board; false where the view shows neither.
    function giveKeysToTasks() {
        if (controller.usesBoard)
            boardLoader.item.forceActiveFocus(Qt.TabFocusReason);
        else if (taskList.visible)
            taskList.forceActiveFocus(Qt.TabFocusReason);
        else
            return false;
        return true;
    }
    function keysToShownTask() {
        if (taskList.visible)
            taskList.forceActiveFocus(Qt.TabFocusReason);
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.windowColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TaskListHeader {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing5xl
            Layout.rightMargin: Theme.spacing5xl
            Layout.topMargin: Theme.spacing4xl
            Layout.bottomMargin: Theme.spacingXl
            controller: pane.controller
        }
        QuickAddBar {
            id: quickAddBar

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing5xl
            Layout.rightMargin: Theme.spacing5xl
            Layout.bottomMargin: Theme.spacingSm
            visible: !pane.controller.isArchive
            bar: Tasks.quickAdd
            // The keys go to the rows, or, where the view has none, back to the header's controls.
            onEscapedEmpty: {
                if (!pane.giveKeysToTasks())
                    quickAddBar.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
            }
        }
        // By file: a list shown as rows never reads or builds the board.
        Loader {
            id: boardLoader

            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: active
            active: pane.controller.usesBoard
            Component.onCompleted: setSource("TaskBoardView.qml", { board: pane.controller.board })

            Connections {
                target: boardLoader.item
                function onCompletionRefused(task) {
                    blockedDialog.built().ask(task);
                }
            }
        }
        ListView {
            id: taskList

            objectName: "taskList"
            // One Tab stop: the arrows move the selected row. A reader meets it by the view's name
            // while no row is selected.
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: pane.controller.title
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !pane.controller.usesBoard && count > 0
            clip: true
            focus: true
            leftMargin: Theme.spacingXl
            rightMargin: Theme.spacingXl
            topMargin: Theme.spacing2xs
            bottomMargin: Theme.spacing5xl
            spacing: 1
            model: pane.controller.model
            currentIndex: pane.controller.selectedRow
            highlightFollowsCurrentItem: false
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            ScrollBar.vertical: ScrollBar {}

            // A click focuses the list without the ring, which the keys bring back.
            property bool ringHidden: false
            onActiveFocusChanged: {
                if (!activeFocus)
                    ringHidden = false;
                pane.controller.hasKeys = activeFocus;
            }
            // A hidden item keeps the keys: when the last row goes, they go to what says so.
            onVisibleChanged: if (!visible && activeFocus && count === 0) emptyState.forceActiveFocus(Qt.OtherFocusReason)
            Component.onDestruction: pane.controller.hasKeys = false

            // Rows and section headers that leave the view wait in pools of their own kind, so an
            // edit that adds, moves or removes a row rebinds a delegate instead of building one.
            reuseItems: true
            delegate: DelegateChooser {
                role: "isHeader"

                DelegateChoice {
                    roleValue: true

                    TaskListSectionHeader {
                        required property var model

                        width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                        title: model.sectionTitle
                        count: model.sectionCount
                        tint: model.sectionTint
                        collapsed: model.collapsed
                        toggleHelp: pane.controller.sectionToggleText(model.collapsed)
                        onToggled: pane.controller.toggleSection(model.sectionId)
                    }
                }
                DelegateChoice {
                    roleValue: false

                    TaskListRow {
                        required property var model

                        width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                        // A dragged row passes over the rows after it.
                        z: dragging ? 1 : 0
                        task: model.object
                        face: model.face
                        depth: model.depth
                        // A row leaving the view, or pooled, has the index of no row (-1), which
                        // matched none selected: a reader heard the task it last showed as the
                        // view changed, and again as the list took the keys.
                        selected: !pooled && model.index >= 0 && pane.controller.selectedRow === model.index
                        focused: selected && taskList.activeFocus && !taskList.ringHidden
                        inTrash: pane.inTrash
                        expanded: model.expanded
                        disclosureHelp: pane.controller.subtasksToggleText(model.expanded)
                        onClicked: {
                            pane.controller.select(model.object);
                            taskList.ringHidden = true;
                            taskList.forceActiveFocus();
                        }
                        onExpandToggled: pane.controller.toggleExpanded(model.object)
                        onCompletionRefused: blockedDialog.built().ask(model.object)
                    }
                }
            }

            // Around the list while it has the keys and no row is selected.
            FocusRing {
                parent: taskList
                spacing: -Theme.spacing2xs
                shown: taskList.activeFocus && !taskList.ringHidden && pane.controller.selectedRow < 0
            }

            // A row dropped on the list goes above or below the row under the point.
            DropArea {
                id: rowDrop

                property real lineY: 0

                // Where a drop at the point lands: the row under it and whether below its middle.
                function placeAt(x, y) {
                    const point = mapToItem(taskList.contentItem, x, y);
                    const index = taskList.indexAt(point.x, point.y);
                    if (index >= 0) {
                        const item = taskList.itemAtIndex(index);
                        return { "index": index, "below": point.y > item.y + item.height / 2 };
                    }
                    return point.y < 0 ? { "index": 0, "below": false } : { "index": taskList.count - 1, "below": true };
                }

                parent: taskList
                anchors.fill: parent
                keys: [TaskDrag.mimeType]
                onPositionChanged: drag => {
                    const place = placeAt(drag.x, drag.y);
                    const item = taskList.itemAtIndex(place.index);
                    lineY = item ? item.mapToItem(rowDrop, 0, place.below ? item.height : 0).y : 0;
                }
                onDropped: drop => {
                    const place = placeAt(drop.x, drop.y);
                    pane.controller.dropTask(drop.source.dragText, place.index, place.below);
                    drop.accept(Qt.MoveAction);
                }

                Rectangle {
                    visible: rowDrop.containsDrag
                    x: taskList.leftMargin
                    y: rowDrop.lineY - 1
                    width: rowDrop.width - taskList.leftMargin - taskList.rightMargin
                    height: 2
                    radius: 1
                    color: Theme.accentColor
                }
            }

            Keys.onUpPressed: pane.controller.moveSelection(-1)
            Keys.onDownPressed: pane.controller.moveSelection(1)
            Keys.onRightPressed: pane.controller.setSelectedExpanded(true)
            Keys.onLeftPressed: pane.controller.setSelectedExpanded(false)
            Keys.onEscapePressed: pane.controller.clearSelection()
            Keys.onDeletePressed: pane.controller.deleteSelected()
            Keys.onReturnPressed: {
                if (pane.controller.selectedRow < 0)
                    pane.controller.moveSelection(1);
            }
            // As a click on the selected row's check circle.
            Keys.onSpacePressed: event => {
                const row = taskList.itemAtIndex(pane.controller.selectedRow);
                if (row && row.complete)
                    row.complete();
                else
                    event.accepted = false;
            }
            // The desktop's keys for a context menu open the selected row's menu.
            Keys.onPressed: event => {
                const row = taskList.itemAtIndex(pane.controller.selectedRow);
                if (!Commands.opensContextMenu(event.key, event.modifiers) || !row || !row.openMenuByKeys)
                    return;
                row.openMenuByKeys();
                event.accepted = true;
            }
            onCurrentIndexChanged: {
                ringHidden = false;
                if (currentIndex >= 0)
                    positionViewAtIndex(currentIndex, ListView.Contain);
            }
        }
        TaskListEmptyState {
            id: emptyState

            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !pane.controller.usesBoard && taskList.count === 0
            controller: pane.controller
        }
    }

    // Said as a task leaves by Delete or its menu, or is completed, while the keys stay on the list.
    AccessibleNotice {
        objectName: "taskChangeNotice"
        text: pane.controller.spokenChange
    }
    // Built the first time a completion is refused.
    DeferredLoader {
        id: blockedDialog

        sourceComponent: StyledDialog {
            id: refusal

            property var task: null

            function ask(blocked) {
                task = blocked;
                open();
            }

            width: 360
            title: qsTr("Complete anyway?")
            // The task's blockers are still open: Return keeps it open too.
            keyButton: refusalCancel
            onAccepted: Tasks.rows.completeAnyway(task)

            footer: StyledDialogButtonBox {
                CapsuleButton {
                    objectName: "completeAnywayButton"
                    text: qsTr("Complete Anyway")
                    prominent: true
                    DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                }
                CapsuleButton {
                    id: refusalCancel

                    objectName: "completeAnywayCancelButton"
                    text: qsTr("Cancel")
                    tint: Theme.textColor
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
            }

            Label {
                width: refusal.availableWidth
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: refusal.task ? Tasks.rows.blockedMessage(refusal.task) : ""
            }
        }
    }
    // A task opened from elsewhere (a search, a reminder) is where the keys go, once what opened
    // it has let them go.
    Connections {
        target: AppState

        function onTaskShown() {
            Qt.callLater(pane.keysToShownTask);
        }
    }
    Shortcut {
        sequence: "Ctrl+K"
        onActivated: {
            const refused = pane.controller.toggleCompleteSelected();
            if (refused)
                blockedDialog.built().ask(refused);
        }
    }
    Shortcut {
        sequence: "Ctrl+Shift+F"
        onActivated: pane.controller.startFocusOnSelected()
    }
}
