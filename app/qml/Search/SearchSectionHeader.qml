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
    leftPadding: Theme.spacingXl
    rightPadding: Theme.spacingXl
    topPadding: Theme.spacingLg
    bottomPadding: Theme.spacingXs
    elide: Text.ElideRight
}
