import QtQuick
import Quorvale

// The title of a section of the detail panel.
SecondaryText {
    font.pixelSize: Theme.subheadlineSize
    font.weight: Font.DemiBold
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
