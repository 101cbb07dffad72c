import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A shop section's title and the line under it.
ColumnLayout {
    property string title
    property string subtitle

    spacing: Theme.spacing2xs
    Label {
        text: parent.title
        font.pixelSize: Theme.calloutSize
        font.weight: Font.DemiBold
    }
    SecondaryText {
        text: parent.subtitle
        font.pixelSize: Theme.subheadlineSize
    }
}
