import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One row of a settings card: an accent symbol, the title and an optional subtitle, both wrapping,
// and the row's controls at the trailing edge, so rows with and without a symbol keep their
// controls aligned.
Control {
    id: row

    property string title
    property string subtitle
    // The footer of the section the row opens, which its controls explain too.
    property string sectionHelp
    // What a reader hears with the row's controls after their names. As loose text it was read
    // again, all of the page's at once, each time the keys came back from a menu or a dialog.
    readonly property string help: [subtitle, sectionHelp].filter(text => text.length > 0).join(" ")
    property string systemImage
    default property alias trailing: trailingSlot.data
    // Whether the row's control describes itself by `help` to a reader: the texts are then not
    // read on their own.
    property bool describesControls: trailingSlot.described

    Layout.fillWidth: true
    leftPadding: Theme.spacingXl
    rightPadding: Theme.spacingXl
    topPadding: Theme.spacingMd
    bottomPadding: Theme.spacingMd
    implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)
    Accessible.name: title
    Accessible.description: subtitle

    contentItem: RowLayout {
        spacing: Theme.spacingXl

        SymbolIcon {
            Layout.preferredWidth: 22
            visible: row.systemImage.length > 0
            name: row.systemImage
            size: Theme.calloutSize
            color: Theme.accentColor
            horizontalAlignment: Text.AlignHCenter
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing2xs

            BodyText {
                Layout.fillWidth: true
                text: row.title
                wrapMode: Text.Wrap
            }
            // The row's description, or its controls' help, says it.
            SecondaryText {
                Layout.fillWidth: true
                visible: row.subtitle.length > 0
                text: row.subtitle
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
        RowLayout {
            id: trailingSlot

            // What a control here reads after its name, which it marks as it takes it.
            readonly property string help: row.help
            property bool described: false

            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            spacing: Theme.spacingMd
        }
    }
}
