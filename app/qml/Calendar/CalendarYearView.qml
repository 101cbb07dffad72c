import QtQuick
import Quorvale

// Twenty-one years of small months with a dot under each busy day.
PlaceholderView {
    property date anchor
    // The starts of the days that hold a task or an imported event.
    property var busyDays: []

    signal pickMonth(date month)
    signal yearShown(date date)

    symbol: "calendar"
    title: qsTr("Year")
    description: qsTr("Twelve small months of each year, with a dot under each day that holds something.")
}
