import QtQuick
import QtQuick.Controls
import Quorvale

// The items of a crowded stretch of a day column that found no lane, as "+N" in the last lane.
AbstractButton {
    id: more

    required property string toolTip

    objectName: "moreBlock"
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: toolTip

    background: Rectangle {
        radius: Theme.radiusMd
        color: Theme.withAlpha(Theme.secondaryTextColor, more.hovered ? Theme.hoveredTintOpacity : Theme.washOpacity)
        border.width: 1
        border.color: Theme.withAlpha(Theme.secondaryTextColor, Theme.softEdgeOpacity)
    }
    contentItem: Text {
        text: more.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        topPadding: Theme.spacingXs
        elide: Text.ElideRight
        font.pixelSize: Theme.captionSize
        font.weight: Font.DemiBold
        color: Theme.secondaryTextColor
    }

    FocusRing {}
    PlainToolTip {
        visible: more.hovered
        text: more.toolTip
    }
}
