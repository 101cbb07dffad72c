import QtQuick
import QtQuick.Controls

// An exception lifts one rule from one line: the others still hold there.
ApplicationWindow {
    Column {
        anchors.margins: 24
        spacing: 5
        Label { color: "#fff" }
    }
}
