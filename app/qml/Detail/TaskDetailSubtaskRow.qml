import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One subtask: its checkbox, its editable title and, under the pointer, its delete cross.
RowLayout {
    id: row

    required property QtObject subtask

    spacing: 8

    HoverHandler {
        id: hover
    }

    TaskDetailCheckbox {
        size: 16
        isCompleted: row.subtask.isCompleted
        priority: row.subtask.priority
        onClicked: TaskDetail.subtasks.toggleCompleted(row.subtask)
    }
    TextField {
        Layout.fillWidth: true
        text: row.subtask.title
        placeholderText: qsTr("Subtask")
        font.pixelSize: 13 * Theme.textScale
        font.strikeout: row.subtask.isCompleted
        color: row.subtask.isCompleted ? Theme.secondaryTextColor : Theme.textColor
        background: null
        padding: 3
        onTextEdited: TaskDetail.subtasks.rename(row.subtask, text)
    }
    IconButton {
        opacity: hover.hovered ? 1 : 0
        enabled: hover.hovered
        symbol: "xmark"
        symbolSize: 10
        tooltip: qsTr("Delete subtask")
        onClicked: TaskDetail.subtasks.deleteSubtask(row.subtask)
    }
}
