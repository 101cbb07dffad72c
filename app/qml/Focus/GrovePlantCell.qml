import QtQuick
import QtQuick.Controls
import Quorvale

// One plant of the garden, enlarged while the pointer is over it; its tooltip tells the session.
Item {
    id: cell

    required property string speciesID
    required property int stage
    required property real artSize
    required property bool withered
    required property string detailLine

    Accessible.role: Accessible.Graphic
    Accessible.name: detailLine

    PlantArtView {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: cell.artSize
        height: cell.artSize
        speciesID: cell.speciesID
        stage: cell.stage
        withered: cell.withered
        transformOrigin: Item.Bottom
        scale: hover.hovered ? 1.12 : 1

        Behavior on scale {
            enabled: Theme.animationsEnabled
            SpringAnimation {
                spring: 5
                damping: 0.35
            }
        }
    }
    HoverHandler {
        id: hover
    }
    PlainToolTip {
        visible: hover.hovered
        delay: 400
        text: cell.detailLine
    }
}
