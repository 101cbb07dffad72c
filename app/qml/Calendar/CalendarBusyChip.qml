import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A partner's busy day in the all-day row, without details.
Rectangle {
    id: chip

    implicitHeight: row.implicitHeight + Theme.spacingXs
    radius: Theme.radiusSm
    color: Theme.strongWash
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Busy all day, details private")

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Theme.spacingXs
        anchors.rightMargin: Theme.spacingXs
        spacing: Theme.spacingXs

        SymbolIcon {
            name: "eye.slash"
            size: Theme.symbol2xs
            color: Theme.secondaryTextColor
        }
        SecondaryText {
            Layout.fillWidth: true
            text: qsTr("Busy")
            elide: Text.ElideRight
        }
    }
    HoverHandler {
        id: hover
    }
    PlainToolTip {
        visible: hover.hovered
        text: qsTr("Busy. Details private")
    }
}
