import QtQuick
import Quorvale

// Text in the body role: the body size and colour, shown as plain text so a name from outside
// never renders as markup.
Text {
    font.pixelSize: Theme.bodySize
    color: Theme.textColor
    textFormat: Text.PlainText
}
