import QtQuick
import Quorvale

// The heading of one day of the feed, pinned while its day scrolls.
Rectangle {
    id: header

    property string title
    // The copy pinned over the feed repeats the feed's own heading of that day, which a screen
    // reader meets with the day's entries: the copy is drawn only.
    property bool pinned: false

    Accessible.role: Accessible.Heading
    Accessible.name: title
    Accessible.ignored: pinned
    implicitHeight: label.implicitHeight + Theme.spacing3xl
    color: Theme.raisedColor

    SecondaryText {
        id: label

        // The heading says the day as it is written, not in capitals.
        Accessible.ignored: true
        x: 16
        y: 10
        width: parent.width - 32
        text: header.title.toUpperCase()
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
