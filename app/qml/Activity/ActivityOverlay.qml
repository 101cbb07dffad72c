import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The activity feed along the trailing edge, shown while the navigation state asks for it.
Rectangle {
    width: 340
    visible: AppState.activityPresented
    color: Theme.raisedColor

    Rectangle {
        width: 1
        height: parent.height
        color: Theme.separatorColor
    }

    PlaceholderView {
        anchors.fill: parent
        anchors.leftMargin: 1
        color: "transparent"
        symbol: "clock.arrow.circlepath"
        title: qsTr("Activity")
        description: qsTr("What you and the people you share with changed, newest first.")
    }

    ToolButton {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        contentItem: SymbolIcon {
            name: "xmark"
            size: 14
            color: Theme.secondaryTextColor
        }
        Accessible.name: qsTr("Close")
        onClicked: Commands.toggleActivity()
    }
}
