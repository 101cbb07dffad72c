import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The user's templates: renamed in place, moved by dragging or with the up and down buttons, or
// deleted.
StyledDialog {
    id: sheet

    AccessibleSheet.name: qsTr("Manage Templates")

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
            Layout.leftMargin: Theme.spacing5xl
            Layout.rightMargin: Theme.spacingXl
            Layout.topMargin: Theme.spacing2xl
            Layout.bottomMargin: Theme.spacingSm

            TitleText {
                Layout.fillWidth: true
                text: qsTr("Manage Templates")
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
                    size: Theme.symbolSm
                    color: Theme.secondaryTextColor
                }
                onClicked: sheet.close()
            }
        }
        PlainListView {
            id: templateList

            objectName: "templateList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Theme.spacingXl
            Layout.rightMargin: Theme.spacingXl
            visible: count > 0
            clip: true
            model: sheet.templates.templates

            delegate: Item {
                id: templateRow

                required property int index
                required property QtObject object
                required property string name
                required property string icon
                required property string dueText

                objectName: "templateRow"
                width: ListView.view.width
                implicitHeight: rowContent.implicitHeight + Theme.spacing2xs * 2

                // The line where a dragged row would land.
                Rectangle {
                    width: parent.width
                    height: 2
                    y: handle.target > templateRow.index ? parent.height - 1 : -1
                    visible: handle.target >= 0 && handle.target !== templateRow.index
                    color: Theme.accentColor
                    z: 1
                }
                RowLayout {
                    id: rowContent

                    anchors.fill: parent
                    anchors.topMargin: Theme.spacing2xs
                    anchors.bottomMargin: Theme.spacing2xs
                    spacing: Theme.spacingSm

                    // The row's symbol is its handle: dragging it up or down moves the template.
                    MouseArea {
                        id: handle

                        property int target: -1

                        objectName: "templateDragHandle"
                        Layout.preferredWidth: 18
                        Layout.fillHeight: true
                        cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                        preventStealing: true
                        onPositionChanged: mouse => {
                            const inList = mapToItem(templateList.contentItem, mouse.x, mouse.y);
                            const over = templateList.indexAt(templateList.width / 2, inList.y);
                            target = over >= 0 ? over : inList.y < 0 ? 0 : templateList.count - 1;
                        }
                        onReleased: {
                            const to = target;
                            target = -1;
                            if (to >= 0 && to !== templateRow.index)
                                sheet.templates.move(templateRow.index, to);
                        }
                        onCanceled: target = -1

                        SymbolIcon {
                            anchors.centerIn: parent
                            name: templateRow.icon
                            size: Theme.symbolSm
                            color: Theme.accentColor
                        }
                    }
                    TextField {
                        id: nameField

                        objectName: "templateNameField"
                        Layout.fillWidth: true
                        text: templateRow.name
                        placeholderText: qsTr("Template name")
                        background: null
                        onEditingFinished: sheet.templates.rename(templateRow.object, text)
                        // A long name shows its start while it is not being edited.
                        onActiveFocusChanged: if (!activeFocus) cursorPosition = 0
                        Component.onCompleted: cursorPosition = 0

                        // A sheet closed while a name is being typed keeps that name too.
                        Connections {
                            target: sheet

                            function onAboutToHide() {
                                if (nameField.text !== templateRow.name)
                                    sheet.templates.rename(templateRow.object, nameField.text);
                            }
                        }
                    }
                    CaptionText {
                        text: templateRow.dueText
                    }
                    ToolButton {
                        id: upButton

                        objectName: "moveTemplateUp"
                        FocusRing {}
                        PlainToolTip {
                            visible: upButton.hovered
                            text: qsTr("Move up")
                        }
                        enabled: templateRow.index > 0
                        Accessible.name: qsTr("Move %1 up").arg(templateRow.name)
                        contentItem: SymbolIcon {
                            name: "chevron.up"
                            size: Theme.symbolSm
                            color: Theme.secondaryTextColor
                            opacity: upButton.enabled ? 1 : 0.4
                        }
                        onClicked: sheet.templates.move(templateRow.index, templateRow.index - 1)
                    }
                    ToolButton {
                        id: downButton

                        objectName: "moveTemplateDown"
                        FocusRing {}
                        PlainToolTip {
                            visible: downButton.hovered
                            text: qsTr("Move down")
                        }
                        enabled: templateRow.index < templateList.count - 1
                        Accessible.name: qsTr("Move %1 down").arg(templateRow.name)
                        contentItem: SymbolIcon {
                            name: "chevron.down"
                            size: Theme.symbolSm
                            color: Theme.secondaryTextColor
                            opacity: downButton.enabled ? 1 : 0.4
                        }
                        onClicked: sheet.templates.move(templateRow.index, templateRow.index + 1)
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
                            size: Theme.symbolSm
                            color: deleteTemplateButton.hovered ? Theme.destructiveColor : Theme.secondaryTextColor
                        }
                        onClicked: sheet.templates.remove(templateRow.object)
                    }
                }
            }
        }
        Label {
            objectName: "templateReorderNote"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing5xl
            Layout.rightMargin: Theme.spacing5xl
            Layout.topMargin: Theme.spacingXs
            Layout.bottomMargin: Theme.spacingXl
            visible: templateList.count > 0
            wrapMode: Text.Wrap
            text: qsTr("Drag to reorder · names save as you type")
            font.pixelSize: Theme.captionSize
            color: Theme.tertiaryTextColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: Theme.spacing6xl
            visible: sheet.templates.templates.count === 0
            spacing: Theme.spacingMd

            Item {
                Layout.fillHeight: true
            }
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "doc.on.doc"
                size: Theme.symbol3xl
                color: Theme.accentColor
                opacity: 0.4
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("No templates yet")
                font.weight: Font.Medium
                color: Theme.secondaryTextColor
            }
            SecondaryText {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing6xl
                Layout.rightMargin: Theme.spacing6xl
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Select a task and choose “Save as Template…” from the + menu.")
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
}
