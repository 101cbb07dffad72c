import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One entry of the settings rail: the tab's symbol and title, in the accent colour on an accent
// wash when it is the tab shown, on a soft wash while the pointer is over it. A tab to a screen
// reader: its role and checked state come from the button itself.
TabButton {
    id: item

    required property var choice
    // The rail has the keys and this is its current entry.
    property bool keyboardCurrent: false
    // The rail has the keys and this is its tab, ring or none: what a screen reader hears as focused.
    property bool readerCurrent: false

    // Room for the title in the weight it takes when chosen, so choosing a tab moves nothing.
    implicitWidth: symbol.Layout.preferredWidth + row.spacing + Math.ceil(chosenTitle.advanceWidth) + Theme.spacing2xs
                   + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    leftPadding: Theme.spacingLg
    rightPadding: Theme.spacingLg
    topPadding: Theme.spacingMd
    bottomPadding: Theme.spacingMd
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    text: choice.label
    // The sheet keeps the tab shown: a click asks for it and leaves the state to follow.
    autoExclusive: false
    checked: choice.isCurrent
    onToggled: checked = Qt.binding(() => item.choice.isCurrent)
    Accessible.name: choice.label
    Accessible.selectable: true
    Accessible.selected: choice.isCurrent
    // While the rail has the keys, a reader is told this tab has them, so it says which tab is on.
    Accessible.focusable: true
    Accessible.focused: readerCurrent
    AccessibleFocus.current: readerCurrent
    // A tab made while a screen reader runs gets no Press from the shared button hook on this Qt.
    Accessible.onPressAction: clicked()
    // The title in full, only where the rail cuts it.
    PlainToolTip {
        visible: item.hovered && titleLabel.truncated
        text: item.choice.label
    }

    TextMetrics {
        id: chosenTitle

        font.family: item.font.family
        font.pixelSize: Theme.bodySize
        font.weight: Font.DemiBold
        text: item.choice.label
    }

    contentItem: RowLayout {
        id: row

        spacing: Theme.spacingLg

        SymbolIcon {
            id: symbol

            Layout.preferredWidth: 18
            name: item.choice.symbol
            size: Theme.bodySize
            horizontalAlignment: Text.AlignHCenter
            color: item.choice.isCurrent ? Theme.accentColor : Theme.textColor
        }
        Label {
            id: titleLabel

            Layout.fillWidth: true
            text: item.choice.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.bodySize
            font.weight: item.choice.isCurrent ? Font.DemiBold : Font.Normal
            color: item.choice.isCurrent ? Theme.accentColor : Theme.textColor
        }
    }
    background: Rectangle {
        radius: Theme.radiusMd
        color: item.choice.isCurrent ? Theme.accentWash : item.hovered ? Theme.faintWash : "transparent"

        FocusRing {
            shown: item.keyboardCurrent
        }
    }
}
