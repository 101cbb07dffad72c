import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One card of the stats strip: a 30-point badge beside a title and a value.
Rectangle {
    id: card

    property string title
    property string value
    property bool valueMuted: false
    // Orange text after the value, for the streak length.
    property string trailing
    property string help
    property string accessibilityLabel
    property Component badge

    implicitHeight: layout.implicitHeight + Theme.spacingLg * 2
    radius: Theme.radiusXl
    color: Theme.raisedColor
    border.width: 1
    border.color: Theme.borderColor
    Accessible.role: Accessible.Paragraph
    Accessible.name: accessibilityLabel
    PlainToolTip {
        visible: cardHover.hovered
        delay: 500
        text: card.help
    }

    HoverHandler {
        id: cardHover
    }

    RowLayout {
        id: layout

        anchors.fill: parent
        anchors.leftMargin: Theme.spacingXl
        anchors.rightMargin: Theme.spacingXl
        anchors.topMargin: Theme.spacingLg
        anchors.bottomMargin: Theme.spacingLg
        spacing: Theme.spacingXl

        Loader {
            Layout.preferredWidth: Theme.frameTile
            Layout.preferredHeight: Theme.frameTile
            sourceComponent: card.badge
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            spacing: 1

            // The card's name says its texts: a reader coming into the page read each value of
            // three words or more as a text of the page.
            SecondaryText {
                text: card.title
                font.weight: Font.DemiBold
                Accessible.ignored: true
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingXs

                Label {
                    Layout.fillWidth: true
                    objectName: "statValue"
                    text: card.value
                    textFormat: Text.PlainText
                    Accessible.ignored: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Theme.bodySize
                    font.weight: card.valueMuted ? Font.DemiBold : Font.Bold
                    color: card.valueMuted ? Theme.secondaryTextColor : Theme.textColor
                }
                Label {
                    visible: card.trailing !== ""
                    text: card.trailing
                    Accessible.ignored: true
                    font.pixelSize: Theme.footnoteSize
                    font.weight: Font.DemiBold
                    color: Theme.streakColor
                }
            }
        }
    }
}
