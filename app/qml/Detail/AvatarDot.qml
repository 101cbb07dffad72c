import QtQuick
import Quorvale

// A person's round mark: initials in white on their colour, or a grey "?" when nobody is known.
Rectangle {
    property string initials
    property color personColor
    // False draws the grey placeholder.
    property bool known: personColor.valid
    property real size: 20
    // Shown instead of initials when nobody is known.
    property string placeholder: "?"
    // Drawn instead of initials where the person has none to show (the user before signing in).
    property string symbol
    // The initials' size as a share of the dot, and the least it may be: they fill the dot, which
    // keeps its size at every text size.
    property real textRatio: 0.4
    // The symbol's share: a person symbol reads smaller than letters of the same size.
    property real symbolRatio: 0.6
    property real minimumTextSize: 8

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: known ? personColor : Theme.unknownPersonColor

    Text {
        // The person is named where the dot stands (the author beside a comment, a row's
        // description); initials read aloud say nothing more.
        Accessible.ignored: true
        anchors.centerIn: parent
        visible: !(parent.known && parent.symbol.length > 0)
        text: parent.known ? parent.initials : parent.placeholder
        textFormat: Text.PlainText
        color: Theme.onAccentColor
        font.pixelSize: Math.max(parent.textRatio * parent.size, parent.minimumTextSize)
        font.weight: Font.DemiBold
        fontSizeMode: Text.Fit
        minimumPixelSize: 0.6 * font.pixelSize
        width: parent.width - 2
        horizontalAlignment: Text.AlignHCenter
    }
    SymbolIcon {
        anchors.centerIn: parent
        visible: parent.known && parent.symbol.length > 0
        name: parent.symbol
        size: Math.max(parent.symbolRatio * parent.size, parent.minimumTextSize)
        color: Theme.onAccentColor
    }
}
