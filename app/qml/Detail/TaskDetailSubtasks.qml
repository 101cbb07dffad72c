import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The subtasks: how many are done, one editable row each, and the field that adds one.
ColumnLayout {
    id: section

    readonly property SubtasksController subtasks: TaskDetail.subtasks
    // Escape left the new subtask's field: the keys go back to where the task was chosen.
    signal escaped
    // The later rows come a frame after the first page.
    property bool showsEveryRow: false

    spacing: Theme.spacingSm

    Timer {
        interval: 16
        running: !section.showsEveryRow
        onTriggered: section.showsEveryRow = true
    }
    Component {
        id: subtaskRow

        TaskDetailSubtaskRow {
            required property QtObject object
            width: subtaskRows.width
            subtask: object
        }
    }

    RowLayout {
        Layout.fillWidth: true

        SectionTitle {
            text: qsTr("Subtasks")
        }
        Item {
            Layout.fillWidth: true
        }
        SecondaryText {
            visible: section.subtasks.hasProgress
            text: section.subtasks.progressText
        Accessible.name: text
        }
    }
    Rectangle {
        visible: section.subtasks.hasProgress
        Layout.fillWidth: true
        implicitHeight: 4
        radius: height / 2
        color: Theme.strongWash

        Rectangle {
            width: parent.width * section.subtasks.progress
            height: parent.height
            radius: Theme.radiusXs
            color: Theme.accentColor
        }
    }
    // The rows stand in a positioner: a layout would keep freed rows until its next pass.
    Column {
        id: subtaskRows

        Layout.fillWidth: true
        visible: firstRows.count > 0
        spacing: section.spacing

        Repeater {
            id: firstRows

            model: section.subtasks.firstRows
            delegate: subtaskRow
        }
        Repeater {
            model: section.showsEveryRow ? section.subtasks.laterRows : null
            delegate: subtaskRow
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacingXs
        Layout.bottomMargin: Theme.spacingXs
        spacing: Theme.spacingMd

        SymbolIcon {
            Layout.preferredWidth: 16
            name: "plus"
            size: Theme.subheadlineSize
            font.weight: Font.Medium
            color: Theme.secondaryTextColor
        }
        TextField {
            objectName: "newSubtaskField"
            Layout.fillWidth: true
            placeholderText: qsTr("Add subtask")
            Accessible.name: qsTr("Add subtask")
            font.pixelSize: Theme.bodySize
            background: null
            padding: 0
            onAccepted: if (section.subtasks.addSubtask(text)) clear()
            Keys.onEscapePressed: {
                clear();
                section.escaped();
            }
        }
    }
}
