import QtQuick
import Quorvale

// The title of a card, group or sheet: the headline size in demibold, plain.
Text {
    font.pixelSize: Theme.headlineSize
    font.weight: Font.DemiBold
    color: Theme.textColor
    textFormat: Text.PlainText
}
