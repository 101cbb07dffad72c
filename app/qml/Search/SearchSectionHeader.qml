import QtQuick
import QtQuick.Controls
import Quorvale

// The caption above one section of search results.
SecondaryText {
    required property string title

    text: title
    font.capitalization: Font.AllUppercase
    font.weight: Font.DemiBold
    font.letterSpacing: 0.4
    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 3
    elide: Text.ElideRight
}
