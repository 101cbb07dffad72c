import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

StyledDialog {
    AccessibleSheet.name: qsTr("About Quorvale")
    objectName: "aboutDialog"
    width: 340
    padding: Theme.spacing6xl

    footer: StyledDialogButtonBox {
        alignment: Qt.AlignHCenter
        standardButtons: DialogButtonBox.Ok
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingLg

        QuorvaleLogo {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            accent: Theme.accentColor
        }
        Label {
            Layout.fillWidth: true
            text: "Quorvale"
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.largeTitleSize
            font.weight: Font.DemiBold
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Version %1").arg(Qt.application.version)
            horizontalAlignment: Text.AlignHCenter
            color: Theme.secondaryTextColor
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Tasks, calendar, habits and focus in one planner.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.secondaryTextColor
        }
    }
}
