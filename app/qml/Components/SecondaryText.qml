import QtQuick
import Quorvale

// Text that explains or qualifies what is next to it: smaller, in the secondary colour, plain.
Text {
    font.pixelSize: Theme.footnoteSize
    color: Theme.secondaryTextColor
    textFormat: Text.PlainText
}
