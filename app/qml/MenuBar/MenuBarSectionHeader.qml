import QtQuick
import Quorvale

// A section title of the tray panel; the text comes upper-cased from C++.
Text {
    textFormat: Text.PlainText
    font.pixelSize: 10 * Theme.textScale
    font.weight: Font.DemiBold
    font.letterSpacing: 0.6
    color: Theme.secondaryTextColor
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
