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
    Popup { modal: false }
    ListView { model: 3; currentIndex: -1 }
    SymbolIcon { name: "plus"; size: Theme.footnoteSize }
    IconButton { symbolSize: Theme.symbolMd }
    AvatarDot { size: 20 }
    Rectangle { implicitHeight: row.implicitHeight + Theme.spacingLg * 2 }
    Rectangle { implicitWidth: size + 1 }
    Rectangle { implicitWidth: label.implicitWidth + 2 * Theme.spacingSm }
    RowLayout {
        Repeater { model: 7 }
        Column {
            Repeater { model: Tasks.rows }
        }
    }
}
