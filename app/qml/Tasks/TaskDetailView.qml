import QtQuick
import Quorvale

PlaceholderView {
    symbol: "doc.text"
    title: qsTr("Task Details")
    description: qsTr("The selected task's notes, dates, subtasks, reminders and comments.")
}
