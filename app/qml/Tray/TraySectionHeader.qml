import QtQuick
import Quorvale

// A section title of the tray panel; the text comes upper-cased from C++.
CaptionText {
    font.weight: Font.DemiBold
    font.letterSpacing: 0.6
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
