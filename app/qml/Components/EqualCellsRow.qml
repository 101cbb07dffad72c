import QtQuick

// Cells a model repeats side by side, each an equal share of the row's width. A positioner, not a
// RowLayout: Qt 6.4's layouts keep the cells a Repeater gave up until their next pass, and a resize
// of the window before it lays the layout out over freed cells.
Row {
    property alias model: cells.model
    property alias delegate: cells.delegate
    readonly property alias count: cells.count
    readonly property real cellWidth: cells.count > 0 ? (width - spacing * (cells.count - 1)) / cells.count : 0

    Repeater {
        id: cells
    }
}
