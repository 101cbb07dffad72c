import QtQuick
import Quorvale

// The ten palette colours; the chosen one wears a ring. One Tab stop: the arrow keys choose.
// The editor's draft holds the choice: the grid shows `selection` and reports a new one by `chose`,
// so it never writes over what it was given.
GridView {
    id: swatches

    property string selection
    signal chose(string value)
    readonly property int columns: 5

    objectName: "colorSwatches"
    implicitHeight: Math.ceil(count / columns) * cellHeight
    cellWidth: width / columns
    cellHeight: 40
    interactive: false
    activeFocusOnTab: true
    keyNavigationEnabled: true
    model: Sidebar.palette
    currentIndex: Sidebar.palette.indexOf(selection)
    // Only the arrows move it while the grid has the keys; the view's own start at 0 chooses nothing.
    onCurrentIndexChanged: if (activeFocus && currentIndex >= 0) chose(Sidebar.palette[currentIndex])
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Color")

    delegate: Item {
        id: cell

        required property string modelData
        readonly property bool chosen: swatches.selection === modelData

        width: GridView.view.cellWidth
        height: GridView.view.cellHeight
        // Read by its word, and heard as the arrows reach it.
        Accessible.role: Accessible.ListItem
        Accessible.name: Sidebar.colorName(cell.modelData)
        Accessible.selectable: true
        Accessible.selected: cell.chosen
        Accessible.focusable: true
        Accessible.focused: cell.GridView.isCurrentItem && swatches.activeFocus
        AccessibleFocus.current: cell.GridView.isCurrentItem && swatches.activeFocus

        Rectangle {
            id: swatch

            anchors.centerIn: parent
            width: Theme.frameTile
            height: Theme.frameTile
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: "#" + cell.modelData
            opacity: cell.chosen ? 1 : 0
        }
        Rectangle {
            anchors.centerIn: parent
            width: 24
            height: 24
            radius: width / 2
            color: "#" + cell.modelData
        }
        FocusRing {
            target: swatch
            shown: cell.GridView.isCurrentItem && swatches.activeFocus
        }
        MouseArea {
            anchors.fill: parent
            onClicked: swatches.chose(cell.modelData)
        }
    }
}
