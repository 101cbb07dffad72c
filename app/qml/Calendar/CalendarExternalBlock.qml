import QtQuick
import QtQuick.Controls
import Quorvale

// An imported event in a day column: provider, title and, when tall enough, its times. A click
// asks for the event's popover.
Item {
    id: block

    required property QtObject event
    required property color tint
    required property string title
    required property string symbol
    required property string timeText
    required property string toolTip
    required property bool showsTime
    required property int titleLines

    // A click, or the screen reader's Press: the column opens the event's popover beside it.
    signal openRequested()

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: openRequested()

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: Qt.alpha(Theme.windowColor, 0.4)
    }
    Rectangle {
        anchors.fill: parent
        radius: 5
        clip: true
        color: Qt.alpha(block.tint, hover.hovered ? 0.26 : 0.18)
        border.width: 1
        border.color: Qt.alpha(block.tint, 0.4)

        Rectangle {
            width: 3
            height: parent.height
            color: block.tint
        }
        Column {
            x: 7
            y: 3
            width: parent.width - x - Theme.spacingXs
            spacing: 1

            Row {
                width: parent.width
                spacing: 3

                SymbolIcon {
                    id: provider

                    y: Theme.spacing2xs
                    name: block.symbol
                    size: 8
                    color: block.tint
                }
                BodyText {
                    width: parent.width - provider.width - parent.spacing
                    text: block.title
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: block.titleLines
                    font.pixelSize: Theme.footnoteSize
                    font.weight: Font.Medium
                }
            }
            SecondaryText {
                width: parent.width
                visible: block.showsTime
                text: block.timeText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Theme.tinySize
            }
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: block.openRequested()
    }
    PlainToolTip {
        visible: hover.hovered
        delay: 600
        text: block.toolTip
    }
}
