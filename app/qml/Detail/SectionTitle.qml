import QtQuick
import Quorvale

// The title of a section of the detail panel.
Text {
    font.pixelSize: 12 * Theme.textScale
    font.weight: Font.DemiBold
    color: Theme.secondaryTextColor
    textFormat: Text.PlainText
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
