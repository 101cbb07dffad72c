import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Focus time per name, largest first, each with a bar against the largest.
GroveCard {
    id: card

    property string title
    property string icon
    property var slices: []
    property string emptyHint

    padding: Theme.spacing4xl

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacingXl
        Row {
            spacing: Theme.spacingSm
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: card.icon
                size: Theme.subheadlineSize
                color: Theme.accentColor
            }
            Label {
                text: card.title
                font.pixelSize: Theme.calloutSize
                font.weight: Font.DemiBold
            }
        }
        SecondaryText {
            visible: card.slices.length === 0
            Layout.fillWidth: true
            topPadding: Theme.spacingSm
            bottomPadding: Theme.spacingSm
            wrapMode: Text.WordWrap
            text: card.emptyHint
            font.pixelSize: Theme.subheadlineSize
        }
        // The rows stand in a positioner: a layout would keep freed rows until its next pass.
        Column {
            id: sliceRows

            Layout.fillWidth: true
            visible: sliceRepeater.count > 0
            spacing: Theme.spacingXl

            Repeater {
                id: sliceRepeater

                model: card.slices
                ColumnLayout {
                    required property var modelData
                    width: sliceRows.width
                    spacing: Theme.spacingXs
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.accessibleName
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.subheadlineSize
                        }
                        SecondaryText {
                            text: modelData.duration
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 6
                        radius: height / 2
                        color: Theme.faintWash
                        Rectangle {
                            width: Math.max(4, parent.width * modelData.fraction)
                            height: parent.height
                            radius: Theme.radiusSm
                            color: Theme.accentColor
                        }
                    }
                }
            }
        }
    }
}
