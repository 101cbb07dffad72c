import QtQuick
import Quorvale

// The heading of one day of the feed, pinned while its day scrolls.
Rectangle {
    property string title

    implicitHeight: label.implicitHeight + Theme.spacing3xl
    color: Theme.raisedColor

    SecondaryText {
        id: label

        x: 16
        y: 10
        width: parent.width - 32
        text: parent.title.toUpperCase()
        font.weight: Font.DemiBold
        font.letterSpacing: 0.5
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.faintWash
    }
}
