import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One row of the sidebar as the controller describes it: a smart list, section header, filter,
// folder, list, tag, hint or divider. Lists and tags take tasks dropped on them.
Item {
    id: row

    required property int index
    required property int kind
    required property string title
    required property string symbol
    required property color tint
    required property int count
    required property bool selected
    required property bool small
    required property bool expanded
    required property bool shared
    required property bool canShare
    required property int depth
    required property int dayOfMonth
    required property string addHelp
    required property int adds
    required property bool hasMenu
    required property bool selectable
    required property string spokenDescription
    required property string shareText
    required property bool partners
    required property string deleteText
    required property QtObject object
    property Item sidebarView
    // The sidebar has the keyboard focus on this row.
    property bool focused: false

    Accessible.role: kind === SidebarRowKind.Header ? Accessible.Heading
                   : kind === SidebarRowKind.Hint ? Accessible.StaticText
                   : kind === SidebarRowKind.Divider ? Accessible.Separator : Accessible.ListItem
    Accessible.name: title
    Accessible.description: spokenDescription
    Accessible.selectable: kind !== SidebarRowKind.Header && kind !== SidebarRowKind.Hint
                           && kind !== SidebarRowKind.Divider
    Accessible.selected: selected
    Accessible.focusable: selectable || kind === SidebarRowKind.Folder
    Accessible.focused: focused
    AccessibleFocus.current: focused
    Accessible.onPressAction: Sidebar.activate(index)
    implicitHeight: kind === SidebarRowKind.Header ? 28 : kind === SidebarRowKind.Hint ? (depth > 0 ? 24 : 22) : kind === SidebarRowKind.Divider ? 17 : small ? 26 : 30

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingMd
        anchors.rightMargin: Theme.spacingMd
        radius: Theme.radiusMd
        visible: row.selectable || row.kind === SidebarRowKind.Folder
        color: row.selected ? Theme.accentWash
             : drop.containsDrag ? Theme.accentWash
             : mouse.containsMouse ? Theme.hoverWash : "transparent"
        border.width: drop.containsDrag ? 1 : 0
        border.color: Theme.accentColor

        FocusRing {
            shown: row.focused
            spacing: 0
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        enabled: row.selectable || row.kind === SidebarRowKind.Folder
        onClicked: event => {
            if (event.button === Qt.RightButton && row.menu) {
                row.openMenu()
                return
            }
            Sidebar.activate(row.index)
        }
    }

    DropArea {
        id: drop
        anchors.fill: parent
        keys: [TaskDrag.mimeType]
        enabled: Sidebar.acceptsDrop(row.index)
        onDropped: event => {
            if (Sidebar.dropTasks(row.index, event.source.dragText))
                event.accept(Qt.MoveAction)
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing4xl + row.depth * Theme.spacing3xl
        anchors.rightMargin: Theme.spacing4xl
        spacing: Theme.spacingMd
        visible: row.kind !== SidebarRowKind.Divider

        SymbolIcon {
            visible: row.kind === SidebarRowKind.Folder
            name: row.expanded ? "chevron.down" : "chevron.right"
            size: Theme.tinySize
            color: Theme.secondaryTextColor
        }
        SidebarTodayIcon {
            visible: row.dayOfMonth > 0
            day: row.dayOfMonth
            tint: row.tint
            Layout.preferredWidth: 20
        }
        SymbolIcon {
            visible: row.symbol.length > 0 && row.dayOfMonth === 0
            name: row.symbol
            size: row.small ? Theme.bodySize : Theme.headlineSize
            color: row.selected ? Theme.accentColor : row.tint
            Layout.preferredWidth: 20
        }
        Text {
            Layout.fillWidth: true
            text: row.title
            font.capitalization: row.kind === SidebarRowKind.Header ? Font.AllUppercase : Font.MixedCase
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: row.kind === SidebarRowKind.Header || row.kind === SidebarRowKind.Hint ? Theme.footnoteSize
                            : row.small ? Theme.subheadlineSize : Theme.bodySize
            font.weight: row.kind === SidebarRowKind.Header ? Font.DemiBold : row.selected ? Font.Medium : Font.Normal
            color: row.kind === SidebarRowKind.Header || row.kind === SidebarRowKind.Hint ? Theme.secondaryTextColor
                 : row.selected ? Theme.accentColor : Theme.textColor
            opacity: row.kind === SidebarRowKind.Hint ? 0.7 : 1
        }
        SymbolIcon {
            visible: row.shared
            name: "person.2.fill"
            size: Theme.tinySize
            color: row.selected ? Theme.accentColor : Theme.secondaryTextColor
            PlainToolTip {
                visible: sharedHover.hovered
                text: qsTr("Shared")
            }

            HoverHandler {
                id: sharedHover
            }
        }
        Text {
            visible: row.count > 0 && row.kind !== SidebarRowKind.Header
            text: row.count
            font.pixelSize: row.small ? Theme.captionSize : Theme.footnoteSize
            color: Theme.secondaryTextColor
        }
        AbstractButton {
            id: addButton
            visible: row.kind === SidebarRowKind.Header && row.addHelp.length > 0
            // Shown under the pointer, and while the keyboard is on it.
            opacity: headerHover.hovered || visualFocus ? 1 : 0
            PlainToolTip {
                visible: addButton.hovered
                text: row.addHelp
            }
            Accessible.name: row.addHelp
            contentItem: SymbolIcon { name: "plus"; size: Theme.symbolSm; color: Theme.secondaryTextColor }
            onClicked: row.adds === SidebarRowKind.Tag ? row.sidebarView.editTag(null) : row.sidebarView.editList(null)

            FocusRing {}
        }
    }

    HoverHandler { id: headerHover; enabled: row.kind === SidebarRowKind.Header }

    Rectangle {
        visible: row.kind === SidebarRowKind.Divider
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spacing3xl
        anchors.rightMargin: Theme.spacing3xl
        y: 12
        height: 1
        color: Theme.separatorColor
    }

    readonly property Component menu: !hasMenu ? null
                                    : kind === SidebarRowKind.List ? listMenu
                                    : kind === SidebarRowKind.Tag ? tagMenu
                                    : kind === SidebarRowKind.Filter ? filterMenu : folderMenu

    // At the pointer, or under the row's title when the keyboard asked for it.
    function openMenu(fromKeyboard) {
        const opened = row.menu.createObject(row)
        opened.closed.connect(opened.destroy)
        if (fromKeyboard)
            opened.popupByKeys(row, 18 + row.depth * 16, row.height)
        else
            opened.popup()
    }

    Component {
        id: listMenu

        StyledMenu {
            objectName: "sidebarRowMenu"
            // Draws the one sub-menu entry, "Move to Folder".
            delegate: SymbolMenuItem { symbol: "folder" }

            SymbolMenuItem {
                // A partner's list is theirs to share; its name, colour and icon are theirs and
                // the user's to edit.
                text: qsTr("Edit List")
                symbol: "pencil"
                onTriggered: row.sidebarView.editList(row.object)
            }
            SymbolMenuItem {
                visible: !row.partners
                enabled: visible
                height: visible ? implicitHeight : 0
                text: row.shareText
                symbol: row.shared ? "person.2.slash" : "person.2"
                onTriggered: Sidebar.toggleShare(row.object)
            }
            StyledMenu {
                id: moveMenu
                title: qsTr("Move to Folder")

                StyledMenuSeparator {
                    visible: Sidebar.folderChoices.length > 1
                    height: visible ? implicitHeight : 0
                }
                Instantiator {
                    model: Sidebar.folderChoices
                    delegate: StyledMenuItem {
                        required property var modelData
                        text: modelData.label
                        checkable: true
                        checked: row.object !== null && row.object.group === modelData.value
                        onTriggered: Sidebar.moveList(row.object, modelData.value)
                    }
                    // "None" comes before the divider, the folders after it.
                    onObjectAdded: (index, object) => moveMenu.insertItem(index > 0 ? index + 1 : 0, object)
                    onObjectRemoved: (index, object) => moveMenu.removeItem(object)
                }
            }
            StyledMenuSeparator {}
            SymbolMenuItem {
                text: row.deleteText
                symbol: row.partners ? "person.2.slash" : "trash"
                destructive: true
                onTriggered: Sidebar.requestDelete(row.object)
            }
        }
    }

    Component {
        id: tagMenu

        StyledMenu {
            objectName: "sidebarRowMenu"

            SymbolMenuItem {
                text: qsTr("Edit Tag")
                symbol: "pencil"
                onTriggered: row.sidebarView.editTag(row.object)
            }
            StyledMenuSeparator {}
            SymbolMenuItem {
                text: qsTr("Delete Tag")
                symbol: "trash"
                destructive: true
                onTriggered: Sidebar.requestDelete(row.object)
            }
        }
    }

    Component {
        id: filterMenu

        StyledMenu {
            objectName: "sidebarRowMenu"

            SymbolMenuItem {
                text: qsTr("Delete Filter")
                symbol: "trash"
                destructive: true
                onTriggered: Sidebar.requestDelete(row.object)
            }
        }
    }

    Component {
        id: folderMenu

        StyledMenu {
            objectName: "sidebarRowMenu"

            SymbolMenuItem {
                text: qsTr("Rename")
                symbol: "pencil"
                onTriggered: row.sidebarView.renameFolder(row.object)
            }
            StyledMenuSeparator {}
            SymbolMenuItem {
                text: qsTr("Delete Folder")
                symbol: "trash"
                destructive: true
                onTriggered: Sidebar.requestDelete(row.object)
            }
        }
    }
}
