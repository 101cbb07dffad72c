import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The left column of the Tasks section: scope bar, smart lists, saved filters, folders with
// their lists, lists, tags, and a bottom bar to add lists and folders. Every row and count
// comes from the Sidebar controller.
Rectangle {
    id: sidebar

    color: Theme.windowColor

    function editList(list) { listEditor.built().edit(list) }
    function editTag(tag) { tagEditor.built().edit(tag) }
    function renameFolder(group) { renameSheet.built().rename(group) }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SidebarScopeBar {
            Layout.fillWidth: true
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.separatorColor }

        ListView {
            id: rows

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: Sidebar.rows
            topMargin: Theme.spacingMd
            bottomMargin: Theme.spacingMd
            spacing: 1
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            // The arrow keys walk the rows that open, Return or Space opens the current one.
            objectName: "sidebarRows"
            activeFocusOnTab: true
            keyNavigationEnabled: false
            currentIndex: Sidebar.currentRow
            highlightFollowsCurrentItem: false
            onActiveFocusChanged: if (activeFocus) Sidebar.moveCurrent(0)
            onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
            Keys.onUpPressed: Sidebar.moveCurrent(-1)
            Keys.onDownPressed: Sidebar.moveCurrent(1)
            Keys.onReturnPressed: Sidebar.activate(currentIndex)
            Keys.onEnterPressed: Sidebar.activate(currentIndex)
            Keys.onSpacePressed: Sidebar.activate(currentIndex)
            // The desktop's keys for a context menu (Shift+F10 as well as Menu) open the row's.
            Keys.onPressed: event => {
                if (!Commands.opensContextMenu(event.key, event.modifiers) || !currentItem || !currentItem.menu)
                    return;
                currentItem.openMenu(true);
                event.accepted = true;
            }

            delegate: SidebarRow {
                width: ListView.view.width
                sidebarView: sidebar
                focused: ListView.isCurrentItem && ListView.view.activeFocus
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.separatorColor }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing2xl
            Layout.rightMargin: Theme.spacing2xl
            Layout.topMargin: Theme.spacingLg
            Layout.bottomMargin: Theme.spacingLg
            spacing: Theme.spacingMd

            AbstractButton {
                id: addList
                objectName: "addListButton"
                hoverEnabled: true
                PlainToolTip {
                    visible: addList.hovered
                    text: qsTr("Add List")
                }
                Accessible.name: qsTr("Add List")
                // Back to the lists Tab came from: Qt's own way back passes over the list's scope.
                KeyNavigation.backtab: rows
                onClicked: sidebar.editList(null)
                FocusRing {}
                contentItem: RowLayout {
                    spacing: Theme.spacingXs
                    SymbolIcon { name: "plus"; size: Theme.subheadlineSize; color: Theme.accentColor }
                    Label {
                        text: qsTr("Add List")
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Medium
                        color: Theme.accentColor
                    }
                }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                id: newFolderButton

                objectName: "newFolderButton"
                hoverEnabled: true
                PlainToolTip {
                    visible: newFolderButton.hovered
                    text: qsTr("New Folder")
                }
                onClicked: sidebar.renameFolder(Sidebar.addGroup())
                Accessible.name: qsTr("New Folder")
                FocusRing {}
                contentItem: SymbolIcon { name: "folder.badge.plus"; size: Theme.symbolMd; color: Theme.secondaryTextColor }
            }
        }
    }

    // The editors and the question before a delete are built when they are first wanted.
    DeferredLoader {
        id: listEditor

        objectName: "listEditorHost"
        source: "SidebarListEditor.qml"
    }
    DeferredLoader {
        id: tagEditor

        objectName: "tagEditorHost"
        source: "SidebarTagEditor.qml"
    }
    DeferredLoader {
        id: renameSheet

        objectName: "groupRenameSheetHost"
        source: "SidebarGroupRenameSheet.qml"
    }
    DeferredLoader {
        objectName: "deleteConfirmationHost"
        needed: Sidebar.hasPendingDelete
        source: "SidebarDeleteConfirmation.qml"
    }
}
