import QtQuick
import QtQuick.Controls
import Quorvale

// A capsule that opens a menu: a small picture, the current name and a chevron.
AbstractButton {
    id: button

    property Item picture
    property string helpText
    // Shown in the accent colour, as a choice that is set.
    property bool active

    hoverEnabled: true
    Accessible.name: text
    Accessible.description: helpText
    leftPadding: Theme.spacingXl
    rightPadding: Theme.spacingXl
    topPadding: Theme.spacingSm
    bottomPadding: Theme.spacingSm
    PlainToolTip {
        visible: button.hovered
        text: button.helpText
    }

    background: Rectangle {
        radius: height / 2
        color: button.hovered ? Theme.withAlpha(Theme.textColor, Theme.deepHoverOpacity) : Theme.faintWash
    }
    contentItem: Row {
        spacing: Theme.spacingSm
        Item {
            width: button.picture ? button.picture.width : 0
            height: button.picture ? button.picture.height : 0
            anchors.verticalCenter: parent.verticalCenter
            children: button.picture ? [button.picture] : []
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 240)
            text: button.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.subheadlineSize
            color: button.active ? Theme.accentColor : Theme.secondaryTextColor
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.down"
            size: Theme.tinySize
            color: Theme.tertiaryTextColor
        }
    }

    FocusRing {}
}
