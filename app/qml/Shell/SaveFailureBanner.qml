import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Across the top of the window while changes can't be saved: why, and a button to try again.
// The changes stay pending, and the banner goes once a save succeeds.
Rectangle {
    implicitHeight: row.implicitHeight + Theme.spacingMd * 2
    visible: SaveFailure.failed
    color: Theme.over(Theme.withAlpha(Theme.destructiveColor, Theme.chipOpacity), Theme.windowColor)

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.withAlpha(Theme.destructiveColor, Theme.tintedEdgeOpacity)
    }

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Theme.spacing3xl
        anchors.rightMargin: Theme.spacing3xl
        spacing: Theme.spacingXl

        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            name: "exclamationmark.triangle.fill"
            size: Theme.title3Size
            color: Theme.destructiveColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing2xs

            Label {
                Layout.fillWidth: true
                text: qsTr("Your changes couldn't be saved yet. Quorvale keeps them and tries again.")
                font.weight: Font.DemiBold
                color: Theme.textColor
            }
            Label {
                objectName: "saveFailureMessage"
                Layout.fillWidth: true
                text: SaveFailure.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.secondaryTextColor
            }
        }
        CapsuleButton {
            objectName: "saveFailureRetry"
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Try Again")
            tint: Theme.destructiveColor
            onClicked: SaveFailure.retry()
        }
    }
}
