import QtQuick
import Quorvale

PlaceholderView {
    symbol: "timer"
    title: qsTr("Focus")
    description: qsTr("The focus timer, your grove of grown plants, the shop and statistics.")
}
