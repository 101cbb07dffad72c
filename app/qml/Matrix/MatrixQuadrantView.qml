import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One quadrant: its numeral, title and count, its tasks or an empty note, and its add field. Task
// drags from any view drop here and take the quadrant's priority.
Rectangle {
    id: panel

    required property MatrixQuadrantController quadrant
    required property EisenhowerController matrix
    // Read again when the palette or the colour-blind choice changes, which an invokable can't announce.
    readonly property color tint: (Theme.textColor, Theme.colorBlindFriendly, Theme.priorityColor(quadrant.priority))

    objectName: "matrixQuadrant-" + quadrant.position
    radius: Theme.radiusXl
    color: Theme.raisedColor
    border.width: drop.containsDrag ? 1.5 : 1
    border.color: drop.containsDrag ? Theme.withAlpha(tint, Theme.selectedEdgeOpacity) : Theme.borderColor
    clip: true

    Behavior on border.width {
        NumberAnimation {
            duration: Theme.fastDuration
            easing.type: Easing.InOutQuad
        }
    }

    // Only our own task drags are taken; a drop whose ids name no task is refused.
    DropArea {
        id: drop

        anchors.fill: parent
        keys: [TaskDrag.mimeType]
        onDropped: event => {
            const text = event.source && event.source.dragText !== undefined ? event.source.dragText
                                                                             : event.getDataAsString(TaskDrag.mimeType);
            if (panel.matrix.drop(panel.quadrant.position, text))
                event.accept(Qt.MoveAction);
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingXl
            Layout.rightMargin: Theme.spacingXl
            Layout.topMargin: Theme.spacingMd
            Layout.bottomMargin: Theme.spacingMd
            spacing: Theme.spacingMd

            Label {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 17
                text: panel.quadrant.numeral
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.footnoteSize
                font.weight: Font.Bold
                color: panel.tint
                background: Rectangle {
                    radius: Theme.radiusSm
                    color: Theme.withAlpha(panel.tint, Theme.chipOpacity)
                }
            }
            // A heading, which a reader doesn't read with the page as the keys come in (a Label
            // would make itself a plain text again); the quadrant's list says it as the keys enter it.
            BodyText {
                Layout.fillWidth: true
                text: panel.quadrant.title
                Accessible.role: Accessible.Heading
                Accessible.name: text
                elide: Text.ElideRight
                font.weight: Font.DemiBold
                color: panel.tint
            }
            SecondaryText {
                objectName: "quadrantCount"
                Accessible.name: text
                Layout.leftMargin: Theme.spacingSm
                text: panel.quadrant.tasks.count
                font.weight: Font.Medium
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.withAlpha(Theme.separatorColor, Theme.dividerOpacity)
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.centerIn: parent
                visible: panel.quadrant.tasks.count === 0
                spacing: Theme.spacingMd

                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: panel.quadrant.emptySymbol
                    size: Theme.displaySize
                    font.weight: Font.Light
                    color: Theme.tertiaryTextColor
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("No tasks")
                    font.pixelSize: Theme.subheadlineSize
                    color: Theme.secondaryTextColor
                }
            }
            PlainListView {
                id: taskList

                // The row the keys act on; the list keeps no current row of its own, whose
                // unseen highlight would glide after it and keep the window drawing.
                readonly property int keysRow: panel.quadrant.currentRow

                function rowWithKeys() {
                    return keysRow >= 0 ? itemAtIndex(keysRow) : null;
                }

                objectName: "matrixTaskList"
                // One Tab stop, named after its quadrant: the arrows move the current row, which a
                // reader hears as focused, and Space and Return act on it.
                activeFocusOnTab: true
                Accessible.role: Accessible.List
                Accessible.name: panel.quadrant.title
                anchors.fill: parent
                anchors.margins: Theme.spacingSm
                visible: panel.quadrant.tasks.count > 0
                spacing: 1
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // Rows are made as they scroll in: a first visit over many tasks builds only those shown.
                cacheBuffer: 0
                model: panel.quadrant.tasks
                ScrollBar.vertical: ScrollBar {}

                onActiveFocusChanged: if (activeFocus) panel.quadrant.moveCurrent(0)
                onKeysRowChanged: if (keysRow >= 0) positionViewAtIndex(keysRow, ListView.Contain)
                // A hidden list keeps the keys: when its last row goes, they go to the add field.
                onVisibleChanged: if (!visible && activeFocus) addField.takeKeys()

                Keys.onUpPressed: panel.quadrant.moveCurrent(-1)
                Keys.onDownPressed: panel.quadrant.moveCurrent(1)
                Keys.onReturnPressed: if (rowWithKeys()) rowWithKeys().openEditor()
                Keys.onEnterPressed: if (rowWithKeys()) rowWithKeys().openEditor()
                Keys.onSpacePressed: if (rowWithKeys()) rowWithKeys().complete()
                Keys.onPressed: event => {
                    const row = rowWithKeys();
                    if (!row || !Commands.opensContextMenu(event.key, event.modifiers))
                        return;
                    row.openMenuByKeys();
                    event.accepted = true;
                }

                delegate: MatrixTaskRow {
                    required property int index

                    width: ListView.view.width
                    matrix: panel.matrix
                    focused: index === taskList.keysRow && taskList.activeFocus
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.withAlpha(Theme.separatorColor, Theme.dividerOpacity)
        }
        MatrixAddField {
            id: addField

            Layout.fillWidth: true
            matrix: panel.matrix
            position: panel.quadrant.position
            name: panel.quadrant.addFieldName
            accent: panel.tint
        }
    }
}
