import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The header of the task list: the view's title and count, its saved filter, templates and
// recovery, and its grouping, order and layout. Its id is one no dialog or menu has as a property,
// so the sheets and menus built below still reach it.
RowLayout {
    id: taskListHeader

    required property TaskListController controller
    readonly property FilterMenuController filterMenu: Tasks.filterMenu

    objectName: "taskListHeader"
    spacing: Theme.spacingMd

    // A positioner rather than layout cells: a layout nested in the pane's column keeps its old
    // cell widths when only a text's implicit width changes, leaving a gap after a shorter title.
    Row {
        id: titleRow

        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: Theme.spacingMd

        SymbolIcon {
            anchors.verticalCenter: title.verticalCenter
            visible: taskListHeader.filterMenu.filter !== null
            name: taskListHeader.filterMenu.filterIcon
            size: Theme.symbolLg
            color: taskListHeader.filterMenu.filterColor
        }
        BodyText {
            id: title

            objectName: "taskListTitle"
            width: Math.min(implicitWidth, titleRow.width * 0.6)
            text: taskListHeader.controller.title
            Accessible.role: Accessible.Heading
            Accessible.name: text
            Accessible.description: taskListHeader.controller.countLine
            elide: Text.ElideRight
            font.pixelSize: Theme.pageTitleSize
            font.weight: Font.Bold
        }
        SecondaryText {
            anchors.baseline: title.baseline
            text: taskListHeader.controller.countLine
            Accessible.name: text
            font.pixelSize: Theme.subheadlineSize
        }
    }
    CapsuleButton {
        objectName: "emptyTrashButton"
        visible: taskListHeader.controller.isTrash
        text: qsTr("Empty Trash")
        symbol: "trash"
        helpText: qsTr("Permanently delete all tasks in the Trash")
        enabled: taskListHeader.controller.taskCount > 0
        tint: enabled ? Theme.destructiveColor : Theme.secondaryTextColor
        onClicked: emptyTrashDialog.built().open()
    }
    ToolButton {
        FocusRing {}
        id: filterButton

        objectName: "filterButton"
        visible: !taskListHeader.controller.isArchive
        PlainToolTip {
            visible: filterButton.hovered
            text: taskListHeader.filterMenu.toolTip
        }
        Accessible.name: taskListHeader.filterMenu.accessibleName
        contentItem: SymbolIcon {
            name: taskListHeader.filterMenu.symbol
            size: Theme.symbolMd
            color: taskListHeader.filterMenu.filter ? taskListHeader.filterMenu.filterColor : Theme.secondaryTextColor
        }
        onClicked: {
            if (taskListHeader.filterMenu.filter)
                filterOptions.built().popup(filterButton, 0, filterButton.height);
            else
                filterEditor.built().openFor(null);
        }

        DeferredLoader {
            id: filterOptions

            sourceComponent: StyledMenu {
                SymbolMenuItem {
                    text: qsTr("Edit Filter…")
                    symbol: "slider.horizontal.3"
                    onTriggered: filterEditor.built().openFor(taskListHeader.filterMenu.filter)
                }
                StyledMenuSeparator {}
                SymbolMenuItem {
                    text: qsTr("Delete Filter")
                    symbol: "trash"
                    destructive: true
                    onTriggered: deleteFilterDialog.built().open()
                }
            }
        }
    }
    ToolButton {
        FocusRing {}
        id: templatesButton

        objectName: "templatesButton"
        visible: !taskListHeader.controller.isArchive
        PlainToolTip {
            visible: templatesButton.hovered
            text: qsTr("Templates")
        }
        Accessible.name: qsTr("Template actions")
        contentItem: SymbolIcon {
            name: "plus"
            size: Theme.symbolMd
            color: Theme.secondaryTextColor
        }
        onClicked: templatesMenu.built().popup(templatesButton, 0, templatesButton.height)

        DeferredLoader {
            id: templatesMenu

            sourceComponent: StyledMenu {
                StyledMenuItem {
                    text: qsTr("Save as Template…")
                    enabled: Tasks.templates.canSaveSelected
                    onTriggered: savePrompt.built().open()
                }
                StyledMenu {
                    title: qsTr("New from Template")

                    StyledMenuItem {
                        visible: Tasks.templates.templates.count === 0
                        height: visible ? implicitHeight : 0
                        enabled: false
                        text: qsTr("No templates yet")
                    }
                    Repeater {
                        model: Tasks.templates.templates

                        StyledMenuItem {
                            required property QtObject object
                            required property string name

                            text: name
                            onTriggered: Tasks.templates.instantiate(object)
                        }
                    }
                }
                StyledMenuSeparator {}
                StyledMenuItem {
                    objectName: "addFromTextItem"
                    text: qsTr("Add from Text…")
                    onTriggered: captureSheet.built().open()
                }
                StyledMenuSeparator {}
                StyledMenuItem {
                    text: qsTr("Manage Templates…")
                    onTriggered: manageSheet.built().open()
                }
            }
        }
    }
    ToolButton {
        id: recoveryButton

        FocusRing {}
        objectName: "recoveryButton"
        visible: !taskListHeader.controller.isArchive
        PlainToolTip {
            visible: recoveryButton.hovered
            text: qsTr("Didn't go to plan? Replan the rest of the day")
        }
        Accessible.name: qsTr("Recover the day")
        contentItem: SymbolIcon {
            name: "lifepreserver"
            size: Theme.symbolMd
            color: Theme.secondaryTextColor
        }
        onClicked: recoverySheet.built().open()
    }
    ToolButton {
        FocusRing {}
        id: sortButton

        objectName: "sortButton"
        visible: !taskListHeader.controller.isArchive
        PlainToolTip {
            visible: sortButton.hovered
            text: qsTr("Group & sort tasks")
        }
        Accessible.name: qsTr("Group and sort tasks")
        contentItem: SymbolIcon {
            name: "arrow.up.arrow.down"
            size: Theme.symbolMd
            color: taskListHeader.controller.isCustomised ? Theme.accentColor : Theme.secondaryTextColor
        }
        onClicked: sortMenu.built().popup(sortButton, 0, sortButton.height)

        DeferredLoader {
            id: sortMenu

            sourceComponent: StyledMenu {
                StyledMenu {
                    title: qsTr("Group by")

                    Repeater {
                        model: taskListHeader.controller.groupModeNames

                        StyledMenuItem {
                            required property int index
                            required property string modelData

                            text: modelData
                            checkable: true
                            checked: taskListHeader.controller.groupMode === index
                            onTriggered: taskListHeader.controller.groupMode = index
                        }
                    }
                }
                StyledMenu {
                    title: qsTr("Sort by")

                    Repeater {
                        model: taskListHeader.controller.sortModeNames

                        StyledMenuItem {
                            required property int index
                            required property string modelData

                            text: modelData
                            checkable: true
                            checked: taskListHeader.controller.sortMode === index
                            onTriggered: taskListHeader.controller.sortMode = index
                        }
                    }
                }
            }
        }
    }
    ToolButton {
        id: layoutToggle

        FocusRing {}
        objectName: "layoutToggle"
        visible: !taskListHeader.controller.isArchive
        PlainToolTip {
            visible: layoutToggle.hovered
            text: taskListHeader.controller.layoutToggleText
        }
        Accessible.name: taskListHeader.controller.layoutToggleText
        contentItem: SymbolIcon {
            name: taskListHeader.controller.usesBoard ? "rectangle.split.3x1" : "list.bullet"
            size: Theme.symbolMd
            color: taskListHeader.controller.usesBoard ? Theme.accentColor : Theme.secondaryTextColor
        }
        onClicked: {
            taskListHeader.controller.usesBoard = !taskListHeader.controller.usesBoard;
            layoutNotice.text = taskListHeader.controller.layoutName;
        }
        onActiveFocusChanged: layoutNotice.text = ""

        // The switch keeps the keys as its name changes, which a reader is not told: said here.
        AccessibleNotice {
            id: layoutNotice

            objectName: "layoutNotice"
        }
    }

    // The sheets are built when they first open: the filter editor alone holds a pill for
    // every list and tag. Their hosts stay out of the row's layout; a sheet shows in the overlay.
    Item {
        visible: false

        DeferredLoader {
            id: recoverySheet

            objectName: "recoverySheetHost"
            source: "RecoverySheet.qml"
        }
        DeferredLoader {
            id: filterEditor

            objectName: "filterEditorSheetHost"
            source: "TaskFilterEditorSheet.qml"
        }
        DeferredLoader {
            id: captureSheet

            objectName: "captureTextSheetHost"
            source: "CaptureTextSheet.qml"
        }
        DeferredLoader {
            id: savePrompt

            objectName: "templateSavePromptHost"
            source: "TaskTemplateSavePrompt.qml"
        }
        DeferredLoader {
            id: manageSheet

            objectName: "templateManageSheetHost"
            source: "TaskTemplateManageSheet.qml"
        }
        DeferredLoader {
            id: emptyTrashDialog

            objectName: "emptyTrashDialogHost"
            sourceComponent: StyledDialog {
                id: emptyTrash

                objectName: "emptyTrashDialog"
                width: 360
                title: qsTr("Empty Trash?")
                footer: StyledDialogButtonBox {
                    CapsuleButton {
                        text: qsTr("Cancel")
                        tint: Theme.textColor
                        DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                    }
                    CapsuleButton {
                        objectName: "emptyTrashButton"
                        text: qsTr("Empty Trash")
                        tint: Theme.destructiveColor
                        DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                        onClicked: taskListHeader.controller.emptyTrash()
                    }
                }

                Label {
                    text: qsTr("All tasks in the Trash will be permanently deleted. This cannot be undone.")
                    wrapMode: Text.Wrap
                    width: emptyTrash.availableWidth
                }
            }
        }
        DeferredLoader {
            id: deleteFilterDialog

            objectName: "deleteFilterDialogHost"
            sourceComponent: StyledDialog {
                id: deleteFilter

                objectName: "deleteFilterDialog"
                width: 360
                title: qsTr("Delete this filter?")
                footer: StyledDialogButtonBox {
                    CapsuleButton {
                        text: qsTr("Cancel")
                        tint: Theme.textColor
                        DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                    }
                    CapsuleButton {
                        objectName: "deleteFilterButton"
                        text: qsTr("Delete Filter")
                        tint: Theme.destructiveColor
                        DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                        onClicked: taskListHeader.filterMenu.deleteFilter()
                    }
                }

                Label {
                    text: qsTr("This removes the saved filter only. Your tasks stay where they are.")
                    wrapMode: Text.Wrap
                    width: deleteFilter.availableWidth
                }
            }
        }
    }
}
