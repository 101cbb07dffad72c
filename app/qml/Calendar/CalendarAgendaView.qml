import QtQuick
import Quorvale

// The days ahead with what is planned on each, as a list.
PlaceholderView {
    property date anchor
    property var tasksByDay
    property var externalByDay
    property var accounts: []
    property var busyByDay
    property int maxHorizon: 365

    symbol: "list.bullet"
    title: qsTr("Agenda")
    description: qsTr("The coming days and what is planned on each.")
}
