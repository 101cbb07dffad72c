import QtQuick
import QuorvaleWidgets

// A system symbol drawn from the symbol font.
Text {
    required property WidgetStyle widgetStyle
    property string name

    text: widgetStyle.glyph(name)
    font.family: widgetStyle.symbolFontFamily
    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
}
