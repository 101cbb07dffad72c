import QtQuick
import QtQuick.Controls
import Quorvale

// An imported event in a day column: provider, title and, when tall enough, its times. A click
// asks for the event's popover.
Rectangle {
    id: block

    required property QtObject event
    required property color tint
    required property string title
    required property string symbol
    required property string timeText
    required property string toolTip
    required property bool showsTime
    required property int titleLines
    // Square until its column is first shown.
    required property bool rounded
    readonly property color veil: Theme.withAlpha(Theme.windowColor, Theme.veilOpacity)

    // A click, or the screen reader's Press: the column opens the event's popover beside it.
    signal openRequested()

    // What a click, the keys and the screen reader's Press do.
    function activate() {
        block.openRequested();
    }

    objectName: "eventBlock"
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: timeText
    Accessible.onPressAction: activate()
    // A Tab stop, as each of the week's items is: Return or Space opens it as a click does. Its
    // keys and focus ring are its column's.
    activeFocusOnTab: true

    // The block's tint over a veil of the window, computed as one fill: drawn once, not twice.
    radius: rounded ? Theme.radiusMd : 0
    clip: true
    color: Theme.over(Theme.withAlpha(tint, hover.hovered ? Theme.hoveredBlockOpacity : Theme.trackOpacity), veil)
    border.width: 1
    border.color: Theme.over(Theme.withAlpha(tint, Theme.veilOpacity), veil)

    Rectangle {
        width: 3
        height: parent.height
        color: block.tint
    }
    // As wide as its size, so that the title beside it is laid out once, at its final width.
    SymbolIcon {
        id: provider

        x: 7
        y: titleText.y + Theme.spacing2xs
        width: size
        name: block.symbol
        size: Theme.symbol2xs
        color: block.tint
    }
    BodyText {
        id: titleText

        x: provider.x + provider.width + 3
        y: 3
        width: block.width - x - Theme.spacingXs
        text: block.title
        // Between words only; the day's controller gives a title whose first word is wider than
        // the block one line, cut short, and its insets match the controller's.
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        maximumLineCount: block.titleLines
        font.pixelSize: Theme.footnoteSize
        font.weight: Font.Medium
    }
    SecondaryText {
        x: provider.x
        y: titleText.y + Math.max(titleText.height, provider.height) + 1
        width: block.width - x - Theme.spacingXs
        visible: block.showsTime
        // Not laid out while it is hidden: most blocks of a crowded day are too short for it.
        text: block.showsTime ? block.timeText : ""
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: Theme.tinySize
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: block.activate()
    }
    PlainToolTip {
        visible: hover.hovered
        text: block.toolTip
    }
}
