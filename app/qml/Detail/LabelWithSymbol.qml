import QtQuick
import QtQuick.Layouts
import Quorvale

// A symbol followed by its label, as the rows of the date popover name themselves.
RowLayout {
    property string text
    property string symbol
    property color textColor: Theme.textColor

    spacing: Theme.spacingSm

    SymbolIcon {
        name: parent.symbol
        size: Theme.bodySize
        color: parent.textColor
    }
    Text {
        text: parent.text
        textFormat: Text.PlainText
        font.pixelSize: Theme.subheadlineSize
        font.weight: Font.Medium
        color: parent.textColor
    }
}
