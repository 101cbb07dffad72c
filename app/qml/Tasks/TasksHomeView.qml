import QtQuick
import QtQuick.Controls
import Quorvale

// The Tasks section: sidebar, task list and, while a task is selected, its details, with
// dividers the user can drag.
SplitView {
    orientation: Qt.Horizontal

    handle: Rectangle {
        id: handle

        implicitWidth: 1
        color: Theme.separatorColor

        // A wider grip than the line it draws.
        containmentMask: Item {
            x: -3
            width: 7
            height: handle.height
        }
    }

    SidebarView {
        SplitView.minimumWidth: 190
        SplitView.preferredWidth: 230
        SplitView.maximumWidth: 320
        color: Theme.raisedColor
    }
    TaskListPane {
        id: listPane

        SplitView.minimumWidth: 360
        SplitView.preferredWidth: 520
        SplitView.fillWidth: true
    }
    TaskDetailView {
        visible: AppState.hasSelectedTask
        onEscaped: listPane.giveKeysToTasks()
        SplitView.minimumWidth: 280
        SplitView.preferredWidth: 320
        SplitView.maximumWidth: 420
    }
}
