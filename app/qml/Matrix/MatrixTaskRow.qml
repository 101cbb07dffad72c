import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One open task of a quadrant: its checkbox, title and due label. A click opens the small editor,
// a right-click the menu, and it can be dragged onto another quadrant or any other task target.
// The quadrant's list takes the keys as one stop and acts on its current row.
Item {
    id: row

    required property var object
    required property string title
    required property string dueLabel
    required property bool isOverdue
    required property string checkHelp
    required property string checkName
    required property string spokenDescription
    required property EisenhowerController matrix
    // The list's current row while the list has the keys.
    property bool focused: false
    // What a drop area reads: the task's drag payload.
    readonly property string dragText: TaskDrag.textOf(object)
    property bool dragging: false

    // As a click on the check circle, also for Space on the current row.
    function complete() {
        matrix.toggleCompleted(object);
    }
    function openEditor() {
        editorHost.built().open();
    }
    // The menu under the title, its first entry current, when the keyboard asks for it.
    function openMenuByKeys() {
        rowMenuHost.built().popupByKeys(row, 8, row.height / 2);
    }

    objectName: "matrixTaskRow"
    implicitHeight: content.implicitHeight + Theme.spacingSm * 2
    opacity: dragging ? 0.85 : 1

    Drag.active: dragging
    Drag.source: row
    Drag.keys: [TaskDrag.mimeType]
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2

    states: State {
        when: row.dragging

        ParentChange {
            target: row
            parent: row.Overlay.overlay
        }
    }

    Rectangle {
        id: background

        anchors.fill: parent
        radius: Theme.radiusMd
        color: row.dragging ? Theme.raisedColor : hover.hovered ? Theme.faintWash : "transparent"
        border.width: row.dragging ? 1.5 : 0
        border.color: Theme.withAlpha(Theme.accentColor, Theme.selectedEdgeOpacity)
    }
    FocusRing {
        shown: row.focused
        spacing: 0
        targetRadius: 6
    }
    HoverHandler {
        id: hover
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        preventStealing: true
        drag.target: row
        drag.smoothed: false
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                rowMenuHost.built().popup(row, mouse.x, mouse.y);
            else
                row.openEditor();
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

    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.description: spokenDescription
    Accessible.selectable: true
    Accessible.selected: focused
    Accessible.focusable: true
    Accessible.focused: focused
    AccessibleFocus.current: focused
    Accessible.onPressAction: openEditor()

    RowLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Theme.spacingMd
        anchors.rightMargin: Theme.spacingMd
        spacing: Theme.spacingMd

        TaskCheckCircle {
            objectName: "matrixRowCheckbox"
            // Clicked, not tabbed to: the list takes the keys as one stop.
            focusPolicy: Qt.NoFocus
            isCompleted: row.object.isCompleted
            priority: row.object.priority
            fillsWithPriority: true
            size: Theme.headlineSize
            help: row.checkHelp
            accessibleName: row.checkName
            onClicked: row.complete()
        }
        BodyText {
            Layout.fillWidth: true
            text: row.title
            elide: Text.ElideRight
        }
        Label {
            Layout.leftMargin: Theme.spacingMd
            visible: row.dueLabel !== ""
            text: row.dueLabel
            textFormat: Text.PlainText
            // The row's description says it: a reader coming into the Matrix read a due day
            // such as "Mon, Dec 21" alone, as a text of the page.
            Accessible.ignored: true
            font.pixelSize: Theme.footnoteSize
            // The priority colour of "high" is the overdue red, or its colour-blind orange.
            color: row.isOverdue ? (Theme.colorBlindFriendly, Theme.priorityColor(3)) : Theme.secondaryTextColor
        }
    }

    // The editor and the menu are built when first opened: a quadrant shows many rows, and each
    // row's own popups would cost more to build than the row.
    DeferredLoader {
        id: editorHost

        sourceComponent: MatrixTaskEditor {
            parent: row
            task: row.object
            y: row.height + 4
            x: Math.min(0, row.width - width)
        }
    }

    DeferredLoader {
        id: rowMenuHost

        sourceComponent: StyledMenu {
            objectName: "matrixRowMenu"

            TaskOpenDetailsMenuItem {
                onTriggered: row.matrix.openDetails(row.object)
            }
            StyledMenu {
                title: qsTr("Move to Quadrant")
                symbol: "square.grid.2x2"

                Repeater {
                    model: row.matrix.quadrantChoices

                    SymbolMenuItem {
                        required property var modelData

                        text: modelData.label
                        symbol: modelData.symbol
                        enabled: !row.matrix.isInQuadrant(row.object, modelData.value)
                        onTriggered: row.matrix.moveToQuadrant(row.object, modelData.value)
                    }
                }
            }
            StyledMenuSeparator {}
            TaskDeleteMenuItem {
                task: row.object
                onTriggered: row.matrix.moveToTrash(row.object)
            }
        }
    }
}
