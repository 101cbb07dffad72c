import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The header of one collapsible section: a chevron, the title in the section's tint and a count.
ItemDelegate {
    id: sectionHeader

    property string title
    property int count
    property color tint
    property bool collapsed

    signal toggled

    topPadding: 14
    bottomPadding: 4
    leftPadding: 8
    rightPadding: 8
    hoverEnabled: true
    PlainToolTip {
        visible: sectionHeader.hovered
        delay: 800
        text: sectionHeader.collapsed ? qsTr("Expand section") : qsTr("Collapse section")
    }
    onClicked: toggled()

    background: Rectangle {
        radius: 6
        color: sectionHeader.hovered ? Theme.hoverWash : "transparent"
    }
    contentItem: RowLayout {
        spacing: 6

        SymbolIcon {
            name: "chevron.right"
            size: 10
            color: Theme.secondaryTextColor
            rotation: sectionHeader.collapsed ? 0 : 90
            Behavior on rotation {
                enabled: Theme.animationsEnabled
                NumberAnimation {
                    duration: 150
                    easing.type: Easing.InOutQuad
                }
            }
        }
        Label {
            text: sectionHeader.title
            textFormat: Text.PlainText
            font.pixelSize: Math.round(11 * Theme.textScale)
            font.weight: Font.DemiBold
            color: sectionHeader.tint
        }
        Label {
            text: sectionHeader.count
            font.pixelSize: Math.round(11 * Theme.textScale)
            font.weight: Font.Medium
            color: Theme.secondaryTextColor
            opacity: 0.7
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
