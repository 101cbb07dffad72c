import QtQuick
import Quorvale

// The smallest running text, a caption under or beside a control: secondary colour, plain.
Text {
    font.pixelSize: Theme.captionSize
    color: Theme.secondaryTextColor
    textFormat: Text.PlainText
}
