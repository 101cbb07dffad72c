import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A task's title as rows and board cards show it: the pin mark when pinned, then the title,
// struck through and greyed once done.
RowLayout {
    id: line

    required property var task
    required property string title
    property int pixelSize: Theme.bodySize
    // A row keeps to one line; a card wraps to two.
    property int maximumLineCount: 1

    spacing: Theme.spacingXs

    HelpSymbol {
        visible: line.task.isPinned
        name: "pin.fill"
        size: Theme.symbol2xs
        font.weight: Font.DemiBold
        color: Theme.accentColor
        rotation: 45
        help: qsTr("Pinned")
    }
    Text {
        Layout.fillWidth: true
        text: line.title
        textFormat: Text.PlainText
        wrapMode: line.maximumLineCount > 1 ? Text.Wrap : Text.NoWrap
        maximumLineCount: line.maximumLineCount
        elide: Text.ElideRight
        font.pixelSize: line.pixelSize
        font.strikeout: line.task.isCompleted
        color: line.task.isCompleted ? Theme.secondaryTextColor : Theme.textColor
    }
}
