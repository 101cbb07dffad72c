import QtQuick
import Quorvale

PlaceholderView {
    symbol: "list.bullet"
    title: qsTr("Lists")
    description: qsTr("Smart lists, your lists in folders, tags and saved filters.")
}
