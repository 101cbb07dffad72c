import QtQuick
import Quorvale

// A tag's capsule: "#name" in the tag's colour on a wash of it.
Rectangle {
    id: chip

    required property var tagChip

    implicitWidth: label.implicitWidth + Theme.spacingSm * 2
    implicitHeight: label.implicitHeight + Theme.spacing2xs * 2
    radius: height / 2
    color: Theme.withAlpha(tagChip.color, Theme.chipOpacity)

    Text {
        id: label

        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 12)
        elide: Text.ElideRight
        text: chip.tagChip.text
        textFormat: Text.PlainText
        font.pixelSize: Theme.captionSize
        font.weight: Font.Medium
        color: chip.tagChip.color
    }
}
