import QtQuick
import Quorvale

// A small count pill of the tray panel.
Rectangle {
    id: badge

    property string text
    property color textColor: Theme.secondaryTextColor
    property color fill: Theme.withAlpha(Theme.textColor, Theme.neutralFillOpacity)

    implicitWidth: label.implicitWidth + Theme.spacingSm * 2
    implicitHeight: label.implicitHeight + Theme.spacing2xs
    radius: height / 2
    color: fill

    Text {
        id: label

        anchors.centerIn: parent
        text: badge.text
        textFormat: Text.PlainText
        font.pixelSize: Theme.captionSize
        font.weight: Font.DemiBold
        color: badge.textColor
    }
}
