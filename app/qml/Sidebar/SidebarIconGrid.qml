import QtQuick
import QtQuick.Layouts
import Quorvale

// The twenty list symbols; the chosen one sits on a tile of the tint colour.
GridLayout {
    id: grid

    property string selection
    property color tint: Theme.accentColor

    columns: 5
    columnSpacing: 8
    rowSpacing: 8

    Repeater {
        model: Sidebar.listIcons
        delegate: Rectangle {
            id: cell
            required property string modelData
            readonly property bool chosen: grid.selection === modelData
            Layout.fillWidth: true
            implicitHeight: 32
            radius: 7
            color: chosen ? grid.tint : Theme.hoverWash

            SymbolIcon {
                anchors.centerIn: parent
                name: cell.modelData
                size: 15
                color: cell.chosen ? "white" : Theme.textColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: grid.selection = cell.modelData
            }
        }
    }
}
