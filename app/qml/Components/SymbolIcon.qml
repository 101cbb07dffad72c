import QtQuick
import Quorvale

// A named symbol drawn as a glyph of the symbol font; unknown names show a neutral glyph. Like any
// text without Accessible properties it stays out of the screen reader's tree; setting none keeps
// it from making an accessible object of its own, which a view of many symbols pays for each.
Text {
    property string name
    property real size: Theme.symbolLg

    font.family: Symbols.fontFamily
    font.pixelSize: size
    text: Symbols.glyph(name)
    textFormat: Text.PlainText
    color: Theme.textColor
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
