import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A shop section's title and the line under it.
ColumnLayout {
    property string title
    property string subtitle

    spacing: 2
    Label {
        text: parent.title
        font.pixelSize: Math.round(14 * Theme.textScale)
        font.weight: Font.DemiBold
    }
    Label {
        text: parent.subtitle
        font.pixelSize: Math.round(11.5 * Theme.textScale)
        color: Theme.secondaryTextColor
    }
}
