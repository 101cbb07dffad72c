import QtQuick
import QtQuick.Controls
import Quorvale

// A drop-down choice in the theme's colours: a soft capsule showing the current entry and a
// chevron, opening a raised list that ticks the current entry.
ComboBox {
    id: control

    property string helpText
    // What a reader hears after the entry shown, such as the help of the row the box sits in.
    property string readerHelp

    implicitHeight: 26
    leftPadding: Theme.spacingXl
    rightPadding: Theme.spacingMd + indicator.width + Theme.spacingMd
    hoverEnabled: true
    // Named by what it sets, not by the entry it shows, which is its value.
    Accessible.name: helpText.length > 0 ? helpText : displayText
    Accessible.description: readerHelp.length > 0 ? displayText + ". " + readerHelp : displayText
    Accessible.onPressAction: popup.open()
    font.pixelSize: Theme.subheadlineSize
    PlainToolTip {
        visible: control.hovered && control.helpText.length > 0 && !control.popup.visible
        text: control.helpText
    }

    background: Rectangle {
        implicitWidth: 110
        radius: height / 2
        color: control.pressed || control.popup.visible ? Theme.strongWash
                   : control.hovered ? Theme.withAlpha(Theme.textColor, Theme.deepHoverOpacity) : Theme.hoverWash
        opacity: control.enabled ? 1 : 0.5
    }
    FocusRing {}
    contentItem: Label {
        text: control.displayText
        textFormat: Text.PlainText
        font: control.font
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: control.enabled ? Theme.textColor : Theme.secondaryTextColor
    }
    indicator: SymbolIcon {
        x: control.width - width - 10
        y: (control.height - height) / 2
        name: "chevron.down"
        size: Theme.symbolXs
        color: Theme.secondaryTextColor
    }
    delegate: ItemDelegate {
        id: entry

        required property int index

        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 28
        leftPadding: Theme.spacing7xl
        rightPadding: Theme.spacingXl
        text: control.textAt(index)
        font: control.font
        highlighted: control.highlightedIndex === index
        hoverEnabled: true

        indicator: SymbolIcon {
            x: 8
            y: (entry.height - height) / 2
            visible: entry.index === control.currentIndex
            name: "checkmark"
            size: Theme.symbolMd
            color: Theme.accentColor
        }
        contentItem: Label {
            text: entry.text
            textFormat: Text.PlainText
            font: entry.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: Theme.textColor
        }
        background: Rectangle {
            radius: Theme.radiusMd
            color: entry.highlighted || entry.hovered ? Theme.hoverWash : "transparent"
        }
    }
    popup: Popup {
        y: control.height + 4
        width: Math.max(control.width, 160)
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 320)
        padding: Theme.spacingXs

        contentItem: ListView {
            implicitHeight: contentHeight
            clip: true
            model: control.popup.visible ? control.delegateModel : null
            currentIndex: control.highlightedIndex
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        background: Rectangle {
            radius: Theme.radiusXl
            color: Theme.raisedColor
            border.color: Theme.separatorColor
        }
    }
}
