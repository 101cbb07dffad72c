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
    // The section's first row, when it is a settings row: a reader hears the footer with its
    // controls, rather than as loose text read again each time the keys come back to the sheet.
    property Item footerReader: null
    // Whether a control of the section reads the footer after its name: the first row's, or one
    // the tab gives the footer to when the section opens with other content.
    property bool footerDescribed: footerReader !== null && footerReader.describesControls

    Layout.fillWidth: true
    spacing: Theme.spacingMd
    Component.onCompleted: {
        const first = card.children[0];
        if (first && first.sectionHelp !== undefined) {
            first.sectionHelp = Qt.binding(() => section.footer);
            footerReader = first;
        }
    }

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
        id: footerText

        objectName: "sectionFooter"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacingXs
        Layout.rightMargin: Theme.spacingMd
        visible: section.footer.length > 0
        text: section.footer
        wrapMode: Text.Wrap
        // What a footer explains reaches a screen reader too: with a control that reads it, or
        // else as a paragraph of the page, which labels nothing and so is not read again with
        // the sheet's name each time the keys come back to it.
        Accessible.role: Accessible.Paragraph
        Accessible.name: text
        Accessible.ignored: section.footerDescribed
    }
}
