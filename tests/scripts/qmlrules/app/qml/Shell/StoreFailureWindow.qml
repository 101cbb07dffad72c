import QtQuick
import QtQuick.Controls

// An exception lifts one rule from one line: the others still hold there.
ApplicationWindow {
    Column {
        anchors.margins: 24
        spacing: 5
        spacing: 12
        Row { spacing: 12; padding: 12 }
        Item { spacing: 120 }
        Label { color: "#fff" }
    }
}
