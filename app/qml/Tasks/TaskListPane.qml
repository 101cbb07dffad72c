import QtQuick
import Quorvale

PlaceholderView {
    symbol: "checkmark.circle"
    title: qsTr("Tasks")
    description: qsTr("The tasks of the selected list, with quick add, sections and sorting.")
}
