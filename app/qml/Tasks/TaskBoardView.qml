import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The board: one column per task group; dropping a card on a column moves it into that group.
// It is one stop for Tab: the arrows move between its cards, and the keys of the task list act
// on the card they are on.
ListView {
    id: boardView

    required property TaskBoardController board
    // A click focuses the board without the ring, which the keys bring back.
    property bool ringHidden: false

    signal completionRefused(var task)

    // The current card brought into view: its column, then its row there.
    function showCurrent() {
        if (board.currentColumn < 0)
            return;
        positionViewAtIndex(board.currentColumn, ListView.Contain);
        const column = itemAtIndex(board.currentColumn);
        if (column)
            column.showCard(board.currentRow);
    }
    function currentCard() {
        const column = itemAtIndex(board.currentColumn);
        return column ? column.cardAt(board.currentRow) : null;
    }
    function moveCurrent(columns, rows) {
        ringHidden = false;
        board.moveCurrent(columns, rows);
    }

    objectName: "taskBoard"
    activeFocusOnTab: true
    // A reader hears the board by name as the keys come, then the card they are on.
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Board")
    keyNavigationEnabled: false
    // The board keeps the keys itself: its current card is the controller's, not a column.
    currentIndex: -1
    orientation: ListView.Horizontal
    clip: true
    spacing: Theme.spacingXl
    leftMargin: Theme.spacing3xl
    rightMargin: Theme.spacing3xl
    topMargin: Theme.spacingXs
    bottomMargin: Theme.spacing5xl
    boundsBehavior: Flickable.StopAtBounds
    model: board.columns
    // Shown while columns lie beyond the pane, so that the user sees there are more.
    ScrollBar.horizontal: ScrollBar {
        objectName: "boardScrollBar"
        policy: boardView.contentWidth > boardView.width ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    // The view follows the current card while the keys are on it; otherwise it stays where the
    // pointer left it.
    onActiveFocusChanged: {
        if (!activeFocus)
            ringHidden = false;
        board.hasKeys = activeFocus;
        if (activeFocus)
            showCurrent();
    }
    // Back to the list: the board no longer has the keys.
    Component.onDestruction: board.hasKeys = false

    Connections {
        target: boardView.board
        function onCurrentChanged() {
            if (boardView.activeFocus)
                boardView.showCurrent();
        }
    }

    Keys.onUpPressed: moveCurrent(0, -1)
    Keys.onDownPressed: moveCurrent(0, 1)
    Keys.onLeftPressed: moveCurrent(-1, 0)
    Keys.onRightPressed: moveCurrent(1, 0)
    Keys.onEscapePressed: board.clearCurrent()
    Keys.onDeletePressed: Tasks.list.deleteSelected()
    Keys.onReturnPressed: {
        if (board.currentColumn < 0)
            moveCurrent(0, 1);
    }
    // As a click on the current card's check circle.
    Keys.onSpacePressed: event => {
        const card = currentCard();
        if (card)
            card.complete();
        else
            event.accepted = false;
    }
    // The desktop's keys for a context menu open the current card's menu.
    Keys.onPressed: event => {
        const card = currentCard();
        if (!Commands.opensContextMenu(event.key, event.modifiers) || !card)
            return;
        ringHidden = false;
        card.openMenuByKeys();
        event.accepted = true;
    }

    // Around the board while it has the keys and no card is current.
    FocusRing {
        parent: boardView
        spacing: -Theme.spacing2xs
        shown: boardView.activeFocus && !boardView.ringHidden && boardView.board.currentColumn < 0
    }

    delegate: Rectangle {
        id: column

        required property var modelData

        function showCard(row) {
            cards.positionViewAtIndex(row, ListView.Contain);
        }
        function cardAt(row) {
            return cards.itemAtIndex(row);
        }

        objectName: "boardColumn-" + modelData.groupId
        width: 250
        height: ListView.view.height - ListView.view.topMargin - ListView.view.bottomMargin
        radius: Theme.radiusXl
        color: drop.containsDrag ? Theme.accentWash : Theme.withAlpha(Theme.textColor, Theme.laneShadeOpacity)
        border.color: drop.containsDrag ? Theme.accentColor : "transparent"

        DropArea {
            id: drop

            anchors.fill: parent
            enabled: column.modelData.acceptsDrops
            keys: [TaskDrag.mimeType]
            onDropped: event => {
                boardView.board.drop(event.source.dragText, column.modelData.groupId);
                event.accept(Qt.MoveAction);
            }
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: Theme.spacingMd
            spacing: Theme.spacingSm

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacingXs
                spacing: Theme.spacingSm

                Rectangle {
                    width: 8
                    height: 8
                    radius: width / 2
                    color: column.modelData.tint
                }
                TitleText {
                    Layout.fillWidth: true
                    text: column.modelData.title
                    elide: Text.ElideRight
                    font.pixelSize: Theme.subheadlineSize
                }
                SecondaryText {
                    text: column.modelData.count
                }
            }
            PlainListView {
                id: cards

                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: Theme.spacingSm
                model: column.modelData.model
                boundsBehavior: Flickable.StopAtBounds

                delegate: TaskBoardCard {
                    required property var model

                    width: ListView.view.width
                    task: model.object
                    face: model.face
                    columnTitle: column.modelData.title
                    focused: model.face.isSelected && boardView.activeFocus && !boardView.ringHidden
                    onClicked: {
                        Tasks.list.select(model.object);
                        boardView.ringHidden = true;
                        boardView.forceActiveFocus();
                    }
                    onCompletionRefused: boardView.completionRefused(model.object)
                }

                SecondaryText {
                    parent: cards
                    anchors.centerIn: parent
                    visible: column.modelData.count === 0
                    text: column.modelData.emptyText
                    opacity: 0.7
                }
            }
        }
    }
}
