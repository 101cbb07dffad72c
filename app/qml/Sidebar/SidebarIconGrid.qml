import QtQuick
import Quorvale

// The twenty list symbols; the chosen one sits on a tile of the tint colour. One Tab stop: the
// arrow keys choose. The editor's draft holds the choice: the grid shows `selection` and reports a
// new one by `chose`.
GridView {
    id: grid

    property string selection
    signal chose(string value)
    property color tint: Theme.accentColor
    readonly property int columns: 5

    objectName: "iconGrid"
    implicitHeight: Math.ceil(count / columns) * cellHeight
    cellWidth: width / columns
    cellHeight: 40
    interactive: false
    activeFocusOnTab: true
    keyNavigationEnabled: true
    model: Sidebar.listIcons
    currentIndex: Sidebar.listIcons.indexOf(selection)
    onCurrentIndexChanged: if (activeFocus && currentIndex >= 0) chose(Sidebar.listIcons[currentIndex])
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Icon")

    delegate: Item {
        id: cell

        required property string modelData
        readonly property bool chosen: grid.selection === modelData

        width: GridView.view.cellWidth
        height: GridView.view.cellHeight
        // Read by its word, and heard as the arrows reach it.
        Accessible.role: Accessible.ListItem
        Accessible.name: Symbols.spokenName(cell.modelData)
        Accessible.selectable: true
        Accessible.selected: cell.chosen
        Accessible.focusable: true
        Accessible.focused: cell.GridView.isCurrentItem && grid.activeFocus
        AccessibleFocus.current: cell.GridView.isCurrentItem && grid.activeFocus

        Rectangle {
            id: tile

            anchors.fill: parent
            anchors.margins: Theme.spacingXs
            radius: Theme.radiusMd
            color: cell.chosen ? grid.tint : Theme.hoverWash

            SymbolIcon {
                anchors.centerIn: parent
                name: cell.modelData
                size: Theme.symbolLg
                color: cell.chosen ? Theme.onAccentColor : Theme.textColor
            }
        }
        FocusRing {
            target: tile
            shown: cell.GridView.isCurrentItem && grid.activeFocus
        }
        MouseArea {
            anchors.fill: parent
            onClicked: grid.chose(cell.modelData)
        }
    }
}
