import QtQuick
import Quorvale

// The month grid: an endless column of week rows with each day's tasks and events.
PlaceholderView {
    property date anchor
    // The section's month scroller, which keeps the grid's position.
    property QtObject scroller: null
    property var tasksByDay
    property var externalByDay
    property var allTasks: []

    symbol: "calendar"
    title: qsTr("Month")
    description: qsTr("Weeks of days with their tasks and events, scrolling through the months.")
}
