import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// "Blocked by": the tasks this one waits on as chips that open them, a cross on each to remove
// it, and the picker that adds another.
ColumnLayout {
    id: section

    readonly property DependenciesController dependencies: TaskDetail.dependencies

    spacing: Theme.spacingMd

    RowLayout {
        Layout.fillWidth: true

        SectionTitle {
            text: qsTr("Blocked by")
        }
        SecondaryText {
            visible: section.dependencies.dependencies.count > 0
            text: section.dependencies.dependencies.count
            Accessible.name: text
            color: Theme.tertiaryTextColor
        }
        Item {
            Layout.fillWidth: true
        }
        IconButton {
            id: addButton

            objectName: "addBlockerButton"
            symbol: "plus"
            symbolSize: Theme.symbolSm
            tooltip: qsTr("Add a blocking task")
            Accessible.name: qsTr("Add blocking task")
            background: Rectangle {
                radius: Theme.radiusXl
                color: Theme.strongWash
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
                margins: Theme.spacingMd
                focus: true
                onClosed: section.dependencies.closePicker()
                background: Rectangle {
                    color: Theme.raisedColor
                    radius: Theme.radiusXl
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
    SecondaryText {
        visible: section.dependencies.dependencies.count === 0
        text: qsTr("This task isn't waiting on anything.")
        // A paragraph, as a label a reader read again each time the keys came back to the panel.
        Accessible.role: Accessible.Paragraph
        Accessible.name: text
        color: Theme.tertiaryTextColor
    }
    Flow {
        visible: section.dependencies.dependencies.count > 0
        Layout.fillWidth: true
        spacing: Theme.spacingSm

        Repeater {
            model: section.dependencies.dependencies

            AbstractButton {
                id: chip

                required property QtObject object
                required property string title
                required property bool done
                required property string toolTip

                hoverEnabled: true
                Accessible.name: chip.title
                Accessible.description: chip.toolTip
                leftPadding: Theme.spacingMd
                rightPadding: Theme.spacingMd
                topPadding: Theme.spacingXs
                bottomPadding: Theme.spacingXs
                PlainToolTip {
                    visible: chip.hovered
                    text: chip.toolTip
                }
                onClicked: section.dependencies.open(object)
                FocusRing {}
                background: Rectangle {
                    radius: height / 2
                    color: Theme.faintWash
                }
                contentItem: RowLayout {
                    spacing: Theme.spacingXs

                    SymbolIcon {
                        name: chip.done ? "checkmark.circle.fill" : "circle.dotted"
                        size: Theme.captionSize
                        font.weight: Font.DemiBold
                        color: chip.done ? Theme.successColor : Theme.warningColor
                    }
                    Text {
                        Layout.maximumWidth: 200
                        text: chip.title
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.footnoteSize
                        font.weight: Font.Medium
                        font.strikeout: chip.done
                        color: chip.done ? Theme.secondaryTextColor : Theme.textColor
                        elide: Text.ElideRight
                    }
                    IconButton {
                        frame: 12
                        symbol: "xmark"
                        symbolSize: Theme.symbol2xs
                        symbolColor: chip.done ? Theme.secondaryTextColor : Theme.textColor
                        tooltip: qsTr("Remove blocker")
                        Accessible.name: qsTr("Remove blocker %1").arg(chip.object.title)
                        onClicked: section.dependencies.remove(chip.object)
                    }
                }
            }
        }
    }
}
