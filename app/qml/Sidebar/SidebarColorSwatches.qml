import QtQuick
import QtQuick.Layouts
import Quorvale

// The ten palette colours; the chosen one wears a ring.
GridLayout {
    id: swatches

    property string selection

    columns: 5
    columnSpacing: 10
    rowSpacing: 10

    Repeater {
        model: Sidebar.palette
        delegate: Item {
            id: cell
            required property string modelData
            Layout.fillWidth: true
            implicitHeight: 30

            Rectangle {
                anchors.centerIn: parent
                width: 30
                height: 30
                radius: 15
                color: "transparent"
                border.width: 2
                border.color: "#" + cell.modelData
                opacity: swatches.selection === cell.modelData ? 1 : 0
            }
            Rectangle {
                anchors.centerIn: parent
                width: 24
                height: 24
                radius: 12
                color: "#" + cell.modelData
            }
            MouseArea {
                anchors.fill: parent
                onClicked: swatches.selection = cell.modelData
            }
        }
    }
}
