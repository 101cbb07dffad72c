import QtQuick
import Quorvale

PlaceholderView {
    symbol: "square.grid.2x2"
    title: qsTr("Eisenhower Matrix")
    description: qsTr("Your open tasks in four quadrants by urgency and importance.")
}
