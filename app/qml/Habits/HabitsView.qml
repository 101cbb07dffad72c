import QtQuick
import Quorvale

PlaceholderView {
    symbol: "leaf"
    title: qsTr("Habits")
    description: qsTr("Your habits with week strips, check-ins, streaks and trends.")
}
