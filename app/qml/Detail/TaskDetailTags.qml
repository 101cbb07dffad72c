import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The task's tags as capsules with a remove cross, and the button that opens the tags popover.
ColumnLayout {
    id: section

    readonly property TagsController tags: TaskDetail.tags

    spacing: Theme.spacingMd

    SectionTitle {
        text: qsTr("Tags")
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spacingSm

        Repeater {
            model: section.tags.task ? section.tags.task.tags : []

            Rectangle {
                id: capsule

                required property QtObject modelData
                readonly property color tagColor: section.tags.colorOf(modelData)
                width: capsuleRow.implicitWidth + 16
                height: capsuleRow.implicitHeight + 8
                radius: height / 2
                color: Theme.withAlpha(tagColor, Theme.badgeOpacity)

                RowLayout {
                    id: capsuleRow

                    anchors.centerIn: parent
                    spacing: Theme.spacingXs

                    SecondaryText {
                        text: capsule.modelData.name
                        Accessible.name: text
                        font.weight: Font.Medium
                        color: capsule.tagColor
                    }
                    IconButton {
                        frame: 12
                        symbol: "xmark"
                        symbolSize: Theme.symbol2xs
                        symbolColor: capsule.tagColor
                        tooltip: qsTr("Remove tag %1").arg(capsule.modelData.name)
                        onClicked: section.tags.removeTag(capsule.modelData)
                    }
                }
            }
        }
        IconButton {
            id: addButton

            objectName: "addTagButton"
            frame: 24
            symbol: "plus"
            symbolSize: Theme.symbolSm
            tooltip: qsTr("Add tag")
            background: Rectangle {
                radius: Theme.radius2xl
                color: Theme.strongWash
            }
            onClicked: tagsPopover.open()

            Popup {
                id: tagsPopover

                objectName: "tagsPopover"
                // A set width: a layout's own implicit width is only that of its content, and the
                // content is made only once the popover opens.
                width: 230
                y: addButton.height + 4
                padding: 0
                margins: Theme.spacingMd
                focus: true
                background: Rectangle {
                    color: Theme.raisedColor
                    radius: Theme.radiusXl
                    border.color: Theme.separatorColor
                }
                contentItem: Loader {
                    active: tagsPopover.visible
                    sourceComponent: TaskDetailTagsPopover {
                        tags: section.tags
                    }
                }
            }
        }
    }
}
