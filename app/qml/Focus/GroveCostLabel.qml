import QtQuick
import QtQuick.Controls
import Quorvale

// A price in grove points, in the accent colour when the balance covers it.
Row {
    id: price

    property int cost
    property bool affordable
    // What a screen reader says of the price.
    property string spokenCost

    spacing: Theme.spacingXs
    Accessible.role: Accessible.StaticText
    Accessible.name: spokenCost

    SymbolIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: "leaf.fill"
        size: Theme.footnoteSize
        color: price.affordable ? Theme.accentColor : Theme.secondaryTextColor
    }
    Label {
        anchors.verticalCenter: parent.verticalCenter
        text: price.cost
        // The price's own name says it whole.
        Accessible.ignored: true
        font.pixelSize: Theme.footnoteSize
        font.weight: Font.DemiBold
        color: price.affordable ? Theme.accentColor : Theme.secondaryTextColor
    }
}
