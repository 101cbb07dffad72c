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
    // What a click does to the section.
    property string toggleHelp
    // Waiting in the list's pool: rebound to another section before it shows again, which must
    // not animate.
    property bool pooled: false

    signal toggled

    // A pooled header is out of sight, the pointer's and the screen reader's.
    visible: !pooled
    topPadding: Theme.spacing2xl
    bottomPadding: Theme.spacingXs
    leftPadding: Theme.spacingMd
    rightPadding: Theme.spacingMd
    hoverEnabled: true
    PlainToolTip {
        visible: sectionHeader.hovered
        delay: 800
        text: sectionHeader.toggleHelp
    }
    onClicked: toggled()
    ListView.onPooled: {
        pooled = true;
        // Let go of the keys as a deleted header would.
        focus = false;
    }
    ListView.onReused: pooled = false

    background: Rectangle {
        radius: Theme.radiusMd
        color: sectionHeader.hovered ? Theme.hoverWash : "transparent"
    }
    contentItem: RowLayout {
        spacing: Theme.spacingSm

        SymbolIcon {
            name: "chevron.right"
            size: Theme.captionSize
            color: Theme.secondaryTextColor
            rotation: sectionHeader.collapsed ? 0 : 90
            Behavior on rotation {
                enabled: Theme.animationsEnabled && !sectionHeader.pooled
                NumberAnimation {
                    duration: Theme.quickDuration
                    easing.type: Easing.InOutQuad
                }
            }
        }
        Label {
            text: sectionHeader.title
            textFormat: Text.PlainText
            font.pixelSize: Theme.footnoteSize
            font.weight: Font.DemiBold
            color: sectionHeader.tint
        }
        SecondaryText {
            text: sectionHeader.count
            font.weight: Font.Medium
            opacity: 0.7
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
