import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Quorvale

// The files attached to the task: one row each, opened with the desktop's default application,
// attached through the desktop's own file chooser.
ColumnLayout {
    id: section

    readonly property AttachmentsController attachments: TaskDetail.attachments

    spacing: Theme.spacingMd

    RowLayout {
        Layout.fillWidth: true

        SectionTitle {
            text: qsTr("Attachments")
        }
        SecondaryText {
            visible: section.attachments.count > 0
            text: section.attachments.count
            Accessible.name: text
            color: Theme.tertiaryTextColor
        }
        Item {
            Layout.fillWidth: true
        }
        IconButton {
            objectName: "attachFilesButton"
            symbol: "paperclip"
            symbolSize: Theme.symbolSm
            tooltip: qsTr("Attach files…")
            Accessible.name: qsTr("Attach files")
            background: Rectangle {
                radius: Theme.radiusXl
                color: Theme.strongWash
            }
            onClicked: {
                chooser.active = true
                chooser.item.open()
            }
        }
    }
    SecondaryText {
        visible: section.attachments.count === 0
        text: qsTr("Attach files to keep them one click away.")
        // A paragraph, as a label a reader read again each time the keys came back to the panel.
        Accessible.role: Accessible.Paragraph
        Accessible.name: text
        color: Theme.tertiaryTextColor
    }
    // The rows stand in a positioner: a layout would keep freed rows until its next pass.
    Column {
        id: attachmentRows

        Layout.fillWidth: true
        visible: attachmentRepeater.count > 0
        spacing: section.spacing

        Repeater {
            id: attachmentRepeater

            model: section.attachments.items

            ItemDelegate {
                id: row

                required property var modelData
                required property int index
                width: attachmentRows.width
                leftPadding: Theme.spacingMd
                rightPadding: Theme.spacingMd
                topPadding: Theme.spacingSm
                bottomPadding: Theme.spacingSm
                hoverEnabled: true
                PlainToolTip {
                    visible: row.hovered
                    text: modelData.tooltip
                }
                onClicked: section.attachments.open(index)
                background: Rectangle {
                    radius: Theme.radiusLg
                    color: row.hovered ? Theme.faintWash : Theme.withAlpha(Theme.textColor, Theme.restingFillOpacity)
                }
                contentItem: RowLayout {
                    spacing: Theme.spacingMd

                    SymbolIcon {
                        Layout.preferredWidth: 20
                        name: row.modelData.icon
                        size: Theme.bodySize
                        color: row.modelData.isStale ? Theme.warningColor : Theme.accentColor
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1

                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.subheadlineSize
                            font.weight: Font.Medium
                            color: row.modelData.hasFile ? Theme.textColor : Theme.secondaryTextColor
                            elide: Text.ElideMiddle
                        }
                        Text {
                            visible: row.modelData.subtitle.length > 0
                            Layout.fillWidth: true
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            font.pixelSize: Theme.captionSize
                            color: row.modelData.isStale ? Theme.warningColor : Theme.tertiaryTextColor
                        }
                    }
                    IconButton {
                        opacity: row.hovered ? 1 : 0
                        enabled: row.hovered
                        symbol: "xmark"
                        symbolSize: Theme.symbolXs
                        tooltip: qsTr("Remove attachment")
                        Accessible.name: qsTr("Remove attachment %1").arg(row.modelData.name)
                        onClicked: section.attachments.remove(row.index)
                    }
                }
            }
        }
    }

    // The desktop's file chooser is made when it is first asked for.
    Loader {
        id: chooser

        active: false
        sourceComponent: FileDialog {
            objectName: "attachmentChooser"
            parentWindow: section.Window.window
            title: qsTr("Choose files to attach to this task")
            acceptLabel: qsTr("Attach")
            fileMode: FileDialog.OpenFiles
            onAccepted: section.attachments.attach(selectedFiles)
            DrawnFileDialog.enabled: true
        }
    }
}
