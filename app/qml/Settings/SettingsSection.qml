import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A card of settings rows with an optional title above it (always in capitals) and an optional
// footer below it that wraps. Rows fill the card's width; other content brings its own inset.
ColumnLayout {
    id: section

    property string title
    property string footer
    default property alias content: card.data

    Layout.fillWidth: true
    spacing: Theme.spacingMd

    SecondaryText {
        objectName: "sectionTitle"
        Layout.leftMargin: Theme.spacingXs
        visible: section.title.length > 0
        text: section.title
        font.capitalization: Font.AllUppercase
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight
        radius: Theme.radiusXl
        color: Theme.raisedColor
        border.width: 1
        border.color: Theme.borderColor

        ColumnLayout {
            id: card

            width: parent.width
            spacing: 0
        }
    }
    SecondaryText {
        objectName: "sectionFooter"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacingXs
        Layout.rightMargin: Theme.spacingMd
        visible: section.footer.length > 0
        text: section.footer
        wrapMode: Text.Wrap
        // What a footer explains reaches a screen reader too.
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
