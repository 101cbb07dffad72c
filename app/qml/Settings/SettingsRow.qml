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
    property string systemImage
    default property alias trailing: trailingSlot.data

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
            SecondaryText {
                Layout.fillWidth: true
                visible: row.subtitle.length > 0
                text: row.subtitle
                wrapMode: Text.Wrap
            }
        }
        RowLayout {
            id: trailingSlot

            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            spacing: Theme.spacingMd
        }
    }
}
