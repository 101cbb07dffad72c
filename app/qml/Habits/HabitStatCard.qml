import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One statistic of the detail panel: symbol and title, the big number, a caption.
Rectangle {
    id: statCard

    property var card: ({})
    property color tint

    implicitHeight: layout.implicitHeight + Theme.spacing3xl * 2
    radius: Theme.radius2xl
    color: Theme.raisedColor
    border.width: 1
    border.color: Theme.borderColor
    Accessible.role: Accessible.Paragraph
    Accessible.name: card.accessibilityLabel ?? ""

    ColumnLayout {
        id: layout

        anchors.fill: parent
        anchors.margins: Theme.spacing3xl
        spacing: Theme.spacingMd

        RowLayout {
            spacing: Theme.spacingSm

            SymbolIcon {
                name: statCard.card.icon ?? ""
                size: Theme.bodySize
                color: statCard.tint
            }
            SecondaryText {
                text: statCard.card.title ?? ""
                font.weight: Font.Medium
            }
        }
        BodyText {
            text: statCard.card.value ?? ""
            font.pixelSize: Theme.displaySize
            font.bold: true
        }
        CaptionText {
            Layout.fillWidth: true
            text: statCard.card.caption ?? ""
            elide: Text.ElideRight
            opacity: 0.8
        }
    }
}
