import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The user's templates: renamed in place, moved up or down, or deleted.
StyledDialog {
    id: sheet

    readonly property TemplatesController templates: Tasks.templates

    objectName: "templateManageSheet"
    width: 380
    height: 360
    padding: 0

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 12
            Layout.topMargin: 14
            Layout.bottomMargin: 6

            Label {
                Layout.fillWidth: true
                text: qsTr("Manage Templates")
                font.pixelSize: 15 * Theme.textScale
                font.weight: Font.DemiBold
                color: Theme.textColor
            }
            ToolButton {
                id: closeButton

                FocusRing {}
                PlainToolTip {
                    visible: closeButton.hovered
                    text: qsTr("Close")
                }
                Accessible.name: qsTr("Close template manager")
                contentItem: SymbolIcon {
                    name: "xmark"
                    size: 12
                    color: Theme.secondaryTextColor
                }
                onClicked: sheet.close()
            }
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            visible: count > 0
            clip: true
            model: sheet.templates.templates

            delegate: RowLayout {
                id: templateRow

                required property int index
                required property QtObject object
                required property string name
                required property string icon
                required property string dueText

                width: ListView.view.width
                spacing: 6

                SymbolIcon {
                    name: templateRow.icon
                    size: 12
                    color: Theme.accentColor
                    Layout.preferredWidth: 18
                }
                TextField {
                    Layout.fillWidth: true
                    text: templateRow.name
                    placeholderText: qsTr("Template name")
                    background: null
                    onEditingFinished: sheet.templates.rename(templateRow.object, text)
                }
                Label {
                    text: templateRow.dueText
                    font.pixelSize: 10 * Theme.textScale
                    color: Theme.secondaryTextColor
                }
                ToolButton {
                    FocusRing {}
                    enabled: templateRow.index > 0
                    Accessible.name: qsTr("Move up")
                    contentItem: SymbolIcon {
                        name: "chevron.up"
                        size: 11
                        color: Theme.secondaryTextColor
                    }
                    onClicked: sheet.templates.move(templateRow.index, templateRow.index - 1)
                }
                ToolButton {
                    id: deleteTemplateButton

                    FocusRing {}
                    PlainToolTip {
                        visible: deleteTemplateButton.hovered
                        text: qsTr("Delete template")
                    }
                    Accessible.name: qsTr("Delete template %1").arg(templateRow.name)
                    contentItem: SymbolIcon {
                        name: "trash"
                        size: 11
                        color: parent.hovered ? Theme.destructiveColor : Theme.secondaryTextColor
                    }
                    onClicked: sheet.templates.remove(templateRow.object)
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: 24
            visible: sheet.templates.templates.count === 0
            spacing: 8

            Item {
                Layout.fillHeight: true
            }
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "doc.on.doc"
                size: 28
                color: Theme.accentColor
                opacity: 0.4
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("No templates yet")
                font.weight: Font.Medium
                color: Theme.secondaryTextColor
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Select a task and choose “Save as Template…” from the + menu.")
                font.pixelSize: 11 * Theme.textScale
                color: Theme.secondaryTextColor
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
}
