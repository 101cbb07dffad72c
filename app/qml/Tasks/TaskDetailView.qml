import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The right-hand column of the Tasks section: the selected task's details, or an empty state
// when the selected id names no task. The content is made afresh for every task shown, so a
// half-typed subtask, an open popover or an unsent comment never carries over.
Rectangle {
    id: detailView

    objectName: "taskDetailView"

    // Escape in a field of the details: the task list takes the keys back.
    signal escaped

    // The column's width comes from the split view, never from what the content would like.
    implicitWidth: 320
    color: Theme.windowColor

    ColumnLayout {
        anchors.centerIn: parent
        visible: TaskDetail.task === null
        spacing: Theme.spacingLg

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "checklist"
            size: Theme.heroSize
            font.weight: Font.Light
            color: Theme.tertiaryTextColor
        }
        SecondaryText {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("No task selected")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font.pixelSize: Theme.bodySize
        }
    }

    Loader {
        id: content

        anchors.fill: parent
        active: TaskDetail.task !== null
        // By file: the details and all they use are read when a task is first selected.
        source: "../Detail/TaskDetailContent.qml"
    }

    Connections {
        target: content.item
        ignoreUnknownSignals: true
        function onEscaped() {
            detailView.escaped();
        }
    }
    // Another task gets content of its own: nothing typed or opened for the last one remains.
    Connections {
        target: TaskDetail
        function onTaskChanged() {
            content.active = false
            content.active = Qt.binding(() => TaskDetail.task !== null)
        }
    }
}
