import QtQuick
import QtQuick.Controls
import Quorvale

// The caption above one section of search results.
Label {
    required property string title

    text: title
    textFormat: Text.PlainText
    font.capitalization: Font.AllUppercase
    font.pixelSize: Math.round(11 * Theme.textScale)
    font.weight: Font.DemiBold
    font.letterSpacing: 0.4
    color: Theme.secondaryTextColor
    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 3
    elide: Text.ElideRight
}
