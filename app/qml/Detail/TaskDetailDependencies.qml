import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// "Blocked by": the tasks this one waits on as chips that open them, a cross on each to remove
// it, and the picker that adds another.
ColumnLayout {
    id: section

    readonly property DependenciesController dependencies: TaskDetail.dependencies

    spacing: 8

    RowLayout {
        Layout.fillWidth: true

        SectionTitle {
            text: qsTr("Blocked by")
        }
        Text {
            visible: section.dependencies.dependencies.length > 0
            text: section.dependencies.dependencies.length
            textFormat: Text.PlainText
            font.pixelSize: 11 * Theme.textScale
            color: Qt.alpha(Theme.secondaryTextColor, 0.7)
        }
        Item {
            Layout.fillWidth: true
        }
        IconButton {
            id: addButton

            objectName: "addBlockerButton"
            symbol: "plus"
            symbolSize: 11
            tooltip: qsTr("Add a blocking task")
            Accessible.name: qsTr("Add blocking task")
            background: Rectangle {
                radius: 11
                color: Qt.alpha(Theme.secondaryTextColor, 0.15)
            }
            onClicked: {
                section.dependencies.openPicker()
                picker.open()
            }

            Popup {
                id: picker

                objectName: "dependencyPicker"
                // A set width, known before the content is made, so the popover lines up with the
                // button's right edge from the start.
                width: 280
                x: addButton.width - width
                y: addButton.height + 4
                padding: 0
                margins: 8
                focus: true
                background: Rectangle {
                    color: Theme.raisedColor
                    radius: 10
                    border.color: Theme.separatorColor
                }
                contentItem: Loader {
                    active: picker.visible
                    sourceComponent: TaskDependencyPicker {
                        dependencies: section.dependencies
                        onAdded: picker.close()
                    }
                }
            }
        }
    }
    Text {
        visible: section.dependencies.dependencies.length === 0
        text: qsTr("This task isn't waiting on anything.")
        textFormat: Text.PlainText
        font.pixelSize: 11 * Theme.textScale
        color: Qt.alpha(Theme.secondaryTextColor, 0.7)
    }
    Flow {
        visible: section.dependencies.dependencies.length > 0
        Layout.fillWidth: true
        spacing: 6

        Repeater {
            model: section.dependencies.dependencies

            AbstractButton {
                id: chip

                required property QtObject modelData
                // The list is rebuilt whenever the task or one of its blockers changes, so this is read afresh.
                readonly property bool done: section.dependencies.isDone(modelData)
                hoverEnabled: true
                leftPadding: 8
                rightPadding: 8
                topPadding: 4
                bottomPadding: 4
                ToolTip.visible: hovered
                ToolTip.text: section.dependencies.chipTooltip(modelData)
                ToolTip.delay: 600
                onClicked: section.dependencies.open(modelData)
                background: Rectangle {
                    radius: height / 2
                    color: Qt.alpha(Theme.textColor, 0.06)
                }
                contentItem: RowLayout {
                    spacing: 5

                    SymbolIcon {
                        name: chip.done ? "checkmark.circle.fill" : "circle.dotted"
                        size: 10
                        font.weight: Font.DemiBold
                        color: chip.done ? "#35C759" : "#FF9500"
                    }
                    Text {
                        Layout.maximumWidth: 200
                        text: section.dependencies.titleOf(chip.modelData)
                        textFormat: Text.PlainText
                        font.pixelSize: 11 * Theme.textScale
                        font.weight: Font.Medium
                        font.strikeout: chip.done
                        color: chip.done ? Theme.secondaryTextColor : Theme.textColor
                        elide: Text.ElideRight
                    }
                    IconButton {
                        frame: 12
                        symbol: "xmark"
                        symbolSize: 8
                        symbolColor: chip.done ? Theme.secondaryTextColor : Theme.textColor
                        tooltip: qsTr("Remove blocker")
                        Accessible.name: qsTr("Remove blocker %1").arg(chip.modelData.title)
                        onClicked: section.dependencies.remove(chip.modelData)
                    }
                }
            }
        }
    }
}
