import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Every tag with a check on those the task carries, and a field that creates and attaches one.
ColumnLayout {
    id: popover

    required property TagsController tags

    spacing: 0

    SecondaryText {
        visible: popover.tags.tagChoices.length === 0
        Layout.fillWidth: true
        Layout.margins: Theme.spacingXl
        text: qsTr("No tags yet")
        font.pixelSize: Theme.bodySize
    }
    PlainListView {
        id: list

        objectName: "tagList"
        visible: popover.tags.tagChoices.length > 0
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight + 12, 220)
        topMargin: Theme.spacingSm
        bottomMargin: Theme.spacingSm
        clip: true
        spacing: Theme.spacing2xs
        model: popover.tags.tagChoices
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: tagRow

            required property var modelData
            width: ListView.view.width
            leftPadding: Theme.spacingLg
            rightPadding: Theme.spacingLg
            topPadding: Theme.spacingXs
            bottomPadding: Theme.spacingXs
            onClicked: popover.tags.toggle(modelData.value)
            contentItem: RowLayout {
                spacing: Theme.spacingMd

                Rectangle {
                    width: Theme.frameColourDot
                    height: Theme.frameColourDot
                    radius: width / 2
                    color: tagRow.modelData.color
                }
                BodyText {
                    Layout.fillWidth: true
                    text: tagRow.modelData.label
                    elide: Text.ElideRight
                }
                SymbolIcon {
                    visible: tagRow.modelData.isCurrent
                    name: "checkmark"
                    size: Theme.footnoteSize
                    font.weight: Font.DemiBold
                    color: Theme.accentColor
                }
            }
        }
    }
    Divider {}
    RowLayout {
        Layout.fillWidth: true
        Layout.margins: Theme.spacingLg
        spacing: Theme.spacingSm

        SymbolIcon {
            name: "tag"
            size: Theme.bodySize
            color: Theme.secondaryTextColor
        }
        TextField {
            id: newTag

            objectName: "newTagField"
            Layout.fillWidth: true
            placeholderText: qsTr("New tag")
            Accessible.name: qsTr("New tag")
            background: null
            padding: 0
            focus: true
            onAccepted: if (popover.tags.createTag(text)) clear()
        }
        IconButton {
            objectName: "createTagButton"
            readonly property bool ready: popover.tags.canCreate(newTag.text)
            enabled: ready
            symbol: "plus.circle.fill"
            symbolColor: ready ? Theme.accentColor : Theme.secondaryTextColor
            tooltip: qsTr("Create tag")
            onClicked: if (popover.tags.createTag(newTag.text)) newTag.clear()
        }
    }
}
