import QtQuick
import QtQuick.Controls
import QtQuick.Controls as QQC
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
    Item { anchors.margins: 10; anchors.leftMargin: 7; font.pointSize: 9 }
    Pane { padding: 6; topPadding: 3 }
    Grid { rowSpacing: 3; columnSpacing: 5 }
    Item { property real cornerRadius: 3; property int cardInset: 4; property int rowsSpacing: 2 }
    Rectangle { color: view.enabled ? "red" : Theme.textColor }
    Item { property color mark: "navy" }
    ColorAnimation { to: "white" }
    IconButton { symbolSize: Theme.symbolMd + 1 }
    SymbolIcon { size: Theme.symbolSm - 1 }
    Button { onClicked: popup.modal = true }
    Drawer {}
    Item { Layout.leftMargin: 7; background.radius: 3; property double edgeGap: 3 }
    Button {
        onPressAndHold: Settings.focusMinutes--
        onDoubleClicked: ++Settings.focusMinutes
        onCanceled: --Theme.textScale
        onEntered: Theme.textScale++
        onExited: mark.color = "red"
    }
    Rectangle { color: Qt.rgb(1, 0, 0) }
    Rectangle { color: Qt.hsla(0.5, 1, 0.5, 1) }
    Rectangle { color: Qt.hsva(0.5, 1, 0.5, 1) }
    Rectangle { color: Qt.hsl(0.5, 1, 0.5) }
    Rectangle { color: Qt.hsv(0.5, 1, 0.5) }
    ColorAnimation { from: "black" }
    Rectangle { width: 11; height: 11 }
    Item { implicitWidth: 13; implicitHeight: implicitWidth }
    Item { Layout.preferredHeight: 17; Layout.preferredWidth: 17 }
    Rectangle {
        Layout.minimumWidth: 19
        Layout.minimumHeight: 19
        Layout.maximumWidth: 21
        Layout.maximumHeight: Layout.maximumWidth
    }
    Item { property int cardMargins: 3 }
    Item { property int paddingAround: 5 }
    Button { onClicked: --Settings.focusMinutes }
    Button { onClicked: ++Theme.textScale }
    Button { onClicked: Theme.textScale-- }
    Label { text: "http://example.org"; color: "red" }
    Label { text: "a \" // b"; color: "red" }
    Rectangle { color: "red"; border.color: "blue" }
    Rectangle { color: Qt.lighter (Theme.accentColor, 1.1) }
    Rectangle { color: Qt.rgb (1, 0, 0) }
    Button { QQC.ToolTip.text: "Plain" }
    Label { text: 'a // b'; color: "red" }
    Repeater { model: search.keyHints }
    Button { Keys.onReturnPressed: clicked() }
    Button { Keys.onEnterPressed: clicked () }
    Item { Component.onCompleted: Qt.callLater(() => list.forceLayout()) }
    Item { onXChanged: Qt.callLater (function () { list.forceLayout(); }) }
    Item { onYChanged: Qt.callLater(view => view.forceLayout(), list) }
}
