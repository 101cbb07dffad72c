import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The board: one column per task group; dropping a card on a column moves it into that group.
ListView {
    id: boardView

    required property TaskBoardController board

    signal completionRefused(var task)

    objectName: "taskBoard"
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

    delegate: Rectangle {
        id: column

        required property var modelData

        objectName: "boardColumn-" + modelData.groupId
        width: 250
        height: ListView.view.height - ListView.view.topMargin - ListView.view.bottomMargin
        radius: Theme.radiusXl
        color: drop.containsDrag ? Theme.accentWash : Qt.rgba(Theme.textColor.r, Theme.textColor.g, Theme.textColor.b, 0.035)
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
                    radius: 4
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
            ListView {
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
