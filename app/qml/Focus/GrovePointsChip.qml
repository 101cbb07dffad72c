import QtQuick
import QtQuick.Controls
import Quorvale

// The grove points in a small green capsule.
Rectangle {
    id: chip

    property int points
    property string helpText

    implicitWidth: content.implicitWidth + Theme.spacingLg * 2
    implicitHeight: content.implicitHeight + Theme.spacingLg
    radius: height / 2
    color: Theme.withAlpha(Theme.successColor, Theme.washOpacity)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1 grove points").arg(chip.points)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.spacingXs
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "leaf.fill"
            size: Theme.footnoteSize
            color: Theme.successColor
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.points
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.DemiBold
        }
    }
    HoverHandler {
        id: hover
    }
    PlainToolTip {
        visible: hover.hovered && chip.helpText.length > 0
        text: chip.helpText
    }
}
