import QtQuick
import Quorvale

PlaceholderSheet {
    symbol: "magnifyingglass"
    title: qsTr("Search")
    description: qsTr("Search across tasks, lists, habits, events and focus sessions.")
    Component.onCompleted: open()
    onDismissed: Commands.closeSearch()
}
