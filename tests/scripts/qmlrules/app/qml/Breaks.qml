import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One line for each form a rule refuses.
ColumnLayout {
    id: view
    property int rowGap: 12
    spacing: 12
    Rectangle {
        radius: 5
        color: "#1E90FF"
        border.color: '#fff'
        gradient: Gradient {
            GradientStop { color: "red" }
            GradientStop { color: Qt.rgba(1, 0, 0, 0.5) }
        }
    }
    Rectangle { color: Qt.alpha(Theme.accentColor, 0.5) }
    Rectangle { color: Qt.rgba(Theme.accentColor.r, 0, 0, 1) }
    Rectangle { color: Qt.lighter(Theme.accentColor, 1.1) }
    Rectangle { color: Qt.darker(Theme.accentColor, 1.1) }
    Rectangle { color: Qt.tint(Theme.windowColor, Theme.accentWash) }
    Button {
        onClicked: Settings.showCompleted = true
        onPressed: Settings.focusMinutes += 5
        onReleased: Settings.focusMinutes++
        onToggled: Theme.accentID = "blue"
        ToolTip.text: "Plain"
    }
    Popup { modal: true }
    Popup { modal: view.visible }
    Item { font.pixelSize: 13 }
    ListView { model: 3 }
    Repeater { model: Tasks.rows }
    SymbolIcon { name: "plus"; size: 11 }
    HelpSymbol {
        name: "repeat"
        size: 9
    }
    IconButton { symbolSize: 13 }
    Item { property real glyphSize: 14 }
    Rectangle { implicitHeight: row.implicitHeight + 12 }
    Rectangle { implicitWidth: Math.max(40, label.implicitWidth - 20) }
    Rectangle { implicitHeight: row.implicitHeight + 10 * 2 }
}
