import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One subtask: its checkbox, its editable title and, under the pointer, its delete cross.
RowLayout {
    id: row

    property QtObject subtask

    spacing: Theme.spacingMd

    HoverHandler {
        id: hover
    }

    TaskCheckCircle {
        id: checkbox

        objectName: "subtaskCheckbox"
        size: 16
        isCompleted: row.subtask.isCompleted
        priority: row.subtask.priority
        help: TaskDetail.completion.checkboxHelp(checkbox.isCompleted, false, false)
        accessibleName: TaskDetail.completion.checkboxAccessibleName(row.subtask, false)
        wontDoSymbol: "minus"
        fillsWithPriority: true
        marksHover: true
        onClicked: TaskDetail.subtasks.toggleCompleted(row.subtask)
    }
    // A bare text input: a panel can hold hundreds of these rows.
    TextInput {
        id: titleInput

        Layout.fillWidth: true
        text: row.subtask.title
        font.pixelSize: Theme.bodySize
        font.strikeout: row.subtask.isCompleted
        color: row.subtask.isCompleted ? Theme.secondaryTextColor : Theme.textColor
        selectByMouse: true
        clip: true
        activeFocusOnTab: true
        topPadding: Theme.spacingXs
        bottomPadding: Theme.spacingXs
        onTextEdited: TaskDetail.subtasks.rename(row.subtask, text)
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTr("Subtask title")

        Text {
            anchors.fill: parent
            anchors.topMargin: Theme.spacingXs
            visible: titleInput.length === 0
            text: qsTr("Subtask")
            textFormat: Text.PlainText
            font: titleInput.font
            color: Theme.tertiaryTextColor
        }
    }
    IconButton {
        opacity: hover.hovered ? 1 : 0
        enabled: hover.hovered
        symbol: "xmark"
        symbolSize: Theme.symbolXs
        tooltip: qsTr("Delete subtask")
        onClicked: TaskDetail.subtasks.deleteSubtask(row.subtask)
    }
}
