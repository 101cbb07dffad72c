import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The forms the rules leave alone.
ColumnLayout {
    property int rowGap: Theme.spacingMd
    spacing: Theme.spacingSm
    Rectangle {
        radius: height / 2
        color: "transparent" // not "#fff"
        border.width: 1
        border.color: Theme.withAlpha(Theme.separatorColor, 0.5)
        anchors.margins: 0
    }
    Label {
        text: qsTr("spacing: 12 and #fff")
        color: Settings.showCompleted === true ? Theme.textColor : Theme.secondaryTextColor
    }
    PlainToolTip { text: "Plain" }
    Label { text: "ToolTip.text: Settings.x = 1; color: 'red'" } /* color: "red"; spacing: 12
        Popup { modal: true } */
    Popup { modal: false }
    Drawer { modal: false }
    Popup { Overlay.modal: SheetDimmer {}; AccessibleSheet.modal: true }
    Transition { to: "expanded" }
    Label { text: "spacing: 12 \" wide" }
    Label { text: 'spacing: 12 \' wide' }
    Label { text: qsTr("Pick a color: %1").arg("red") }
    Button { onClicked: view.state = "red" }
    ListView { model: 3; currentIndex: -1 }
    SymbolIcon { name: "plus"; size: Theme.footnoteSize }
    SymbolIcon { size: 0 }
    IconButton { symbolSize: Theme.symbolMd }
    AvatarDot { size: 20 }
    Rectangle { implicitHeight: row.implicitHeight + Theme.spacingLg * 2 }
    Rectangle { implicitWidth: size + 1 }
    Rectangle { implicitWidth: label.implicitWidth + 2 * Theme.spacingSm }
    Rectangle { implicitWidth: label.implicitWidth + 24 * Theme.spacingXs }
    Rectangle { width: Theme.frameDot; height: Theme.frameDot }
    Rectangle { width: 11; height: 12 }
    Item { implicitWidth: 1; implicitHeight: 1 }
    ListView {
        onCountChanged: {
            positionViewAtEnd();
        }
        currentIndex: -1
        Behavior on opacity {
            NumberAnimation { duration: Theme.fastDuration }
        }
    }
    RowLayout {
        Repeater { model: 7 }
        Column {
            Repeater { model: Tasks.rows }
        }
    }
    property var legend: ({
        name: "done"
    })
    SymbolIcon { name: "plus" }
    Label {
        text: "\\" // "#fff" after a string that ends in a backslash
    }
    Label {
        text: '\\' // '#fff' after a string that ends in a backslash
    }
    /* a * b: "#fff" */
    // A field's Return that presses the sheet's button.
    TextField { Keys.onReturnPressed: sendButton.clicked() }
    // A later call of a function of the list itself, and a closure run at once.
    Item { Component.onCompleted: Qt.callLater(list.forceLayout) }
    Item { onXChanged: [1, 2].forEach(n => list.forceLayout()) }
}
