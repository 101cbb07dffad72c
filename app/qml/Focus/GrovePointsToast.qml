import QtQuick
import QtQuick.Controls
import Quorvale

// The points of the latest reward with the plant it grew, shown for a few seconds.
Rectangle {
    id: toast

    required property GroveSessionEndController controller

    implicitWidth: content.implicitWidth + Theme.spacing2xl * 2
    implicitHeight: content.implicitHeight + Theme.spacingMd * 2
    radius: height / 2
    color: Theme.raisedColor
    border.color: Theme.withAlpha(Theme.accentColor, Theme.tintedEdgeOpacity)
    Accessible.role: Accessible.StaticText
    Accessible.name: toast.controller.toastAccessibleName

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.spacingMd
        PlantArtView {
            width: 22
            height: 22
            speciesID: toast.controller.toastSpeciesID
            stage: toast.controller.toastStage
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: toast.controller.toastText
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.Medium
        }
    }
}
