import QtQuick
import Quorvale

// A named symbol drawn as a glyph of the symbol font; unknown names show a neutral glyph.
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
    Accessible.ignored: true
}
