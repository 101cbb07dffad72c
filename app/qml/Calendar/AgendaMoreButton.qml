import QtQuick
import QtQuick.Controls
import Quorvale

// "+N more" of a crowded agenda day: what it does not list yet, listed on a click.
AbstractButton {
    id: more

    // The row holds the list's keyboard cursor.
    property bool current

    objectName: "agendaMoreButton"
    hoverEnabled: true
    leftPadding: Theme.spacingLg
    rightPadding: Theme.spacingLg
    topPadding: Theme.spacingXs
    bottomPadding: Theme.spacingXs
    Accessible.name: text

    background: Rectangle {
        radius: height / 2
        color: Theme.withAlpha(Theme.secondaryTextColor, more.hovered ? Theme.hoveredTintOpacity : Theme.washOpacity)

        FocusRing {
            shown: more.current || more.activeFocus
            spacing: 0
        }
    }
    contentItem: Label {
        text: more.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: Theme.footnoteSize
        font.weight: Font.DemiBold
        color: Theme.secondaryTextColor
    }
}
