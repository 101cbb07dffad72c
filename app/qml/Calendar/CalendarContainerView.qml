import QtQuick
import Quorvale

PlaceholderView {
    symbol: "calendar"
    title: qsTr("Calendar")
    description: qsTr("Tasks beside your calendar events by year, month, week, day and agenda.")
}
